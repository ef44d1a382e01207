#include "exchange/hfcc_season.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/exchange/schedule_fixture.h"

namespace exchange {
namespace {

using kestrel_test::ExpectBadLines;
using kestrel_test::ExpectBroadcast;
using kestrel_test::HfccFixture;
using kestrel_test::HfccFixtureTables;

struct HfccCase {
  int line;
  double khz;
  int start, end;  // minutes
  std::uint8_t weekdays;
  ScheduleDate from, to;
  const char *station, *code, *language, *target, *country, *site;
  bool coordinates;
  double latitude, longitude, power;
  int azimuth;
  bool non_directional;
  Modulation modulation;
};

// Every broadcast line of the fixture season, named from its side tables:
// the published example line, one past midnight, one non-directional in
// DRM on Sundays and Saturdays from a broadcaster written in Latin-1, one of
// codes the tables lack in single sideband to 2400, one from a site code
// two administrations share.
TEST(HfccSeasonTest, EachLineGivesItsEntry) {
  const Schedule schedule = HfccFixture("hfcc/A26all00.TXT", HfccFixtureTables());
  const std::vector<HfccCase> cases = {
      {3,
       2485,
       600,
       1140,
       0x7F,
       {2024, 3, 31},
       {2024, 10, 27},
       "Vanuatu Broadcasting and Television Corp.",
       "VBT",
       "Bislama",
       "56,51",
       "Vanuatu",
       "Port Vila",
       true,
       -17.75,
       168.3,
       10,
       0,
       false,
       Modulation::kAm},
      {5,        9740,          1380,           60,
       0x7F,     {2026, 3, 29}, {2026, 10, 25}, "BBC World Service",
       "BBC",    "English",     "54,55",        "Singapore",
       "Kranji", true,          1 + 25 / 60.0,  103 + 43 / 60.0,
       250,      150,           false,          Modulation::kAm},
      {6,
       11750,
       480,
       540,
       0x60,
       {2026, 3, 29},
       {2026, 10, 25},
       "R\u00E1dio Nacional da Amaz\u00F4nia",
       "RNA",
       "Portuguese",
       "10,11,12",
       "Brazil",
       "Bras\u00EDlia",
       true,
       -(15 + 47 / 60.0),
       -(47 + 53 / 60.0),
       100,
       -1,
       true,
       Modulation::kDrm},
      {7,
       6150,
       720,
       1440,
       0x1F,
       {2026, 3, 29},
       {2026, 10, 25},
       "XXX",
       "XXX",
       "English, French",
       "1-5",
       "XYZ",
       "ZZZ",
       false,
       0,
       0,
       1,
       45,
       false,
       Modulation::kSsb},
      {11,      15120,        360,           420,
       0x7F,    {2026, 4, 1}, {2026, 9, 30}, "Deutsche Welle",
       "DWL",   "French",     "46,47",       "Germany",
       "Nauen", true,         52.65,         12.9,
       500,     200,          false,         Modulation::kAm},
  };
  ASSERT_EQ(schedule.entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const HfccCase& c = cases[i];
    const ScheduleEntry& e = schedule.entries[i];
    SCOPED_TRACE("line " + std::to_string(c.line));
    ExpectBroadcast(e, ScheduleSource::kHfcc, c);
    EXPECT_TRUE(e.day_rule.empty());
    EXPECT_EQ(e.start_date, c.from);
    EXPECT_EQ(e.stop_date, c.to);
    EXPECT_EQ(e.station_code, c.code);
    EXPECT_EQ(e.target, c.target);
    EXPECT_EQ(e.country, c.country);
    EXPECT_EQ(e.modulation, c.modulation);
  }
  EXPECT_EQ(schedule.entries[0].country_code, "VUT");
  EXPECT_EQ(schedule.entries[0].language_code, "Bis");
  EXPECT_EQ(schedule.entries[0].remarks, "NZL");
}

TEST(HfccSeasonTest, LinesThatBreakTheFormatAreKeptAsideWithTheirReasons) {
  const Schedule schedule = HfccFixture("hfcc/A26all00.TXT", HfccFixtureTables());
  ExpectBadLines(schedule, {
                               {4, "the frequency \"6\" is a band in MHz, not a frequency"},
                               {10, "the start \"2500\" is not a time HHMM"},
                               {12, "the days \"1239\" are not digits 1 (Sunday) to 7"},
                               {13, "the start date \"310226\" is not a day DDMMYY"},
                           });
}

// Without the side tables each code stands for its name, and no site has
// coordinates.
TEST(HfccSeasonTest, WithoutSideTablesTheCodesStandForTheNames) {
  const Schedule schedule = HfccFixture("hfcc/A26all00.TXT", HfccTables{});
  ASSERT_EQ(schedule.entries.size(), 5u);
  const ScheduleEntry& e = schedule.entries[0];
  EXPECT_EQ(e.station, "VBT");
  EXPECT_EQ(e.language, "Bis");
  EXPECT_EQ(e.country, "VUT");
  EXPECT_EQ(e.site, "PVL");
  EXPECT_FALSE(e.has_coordinates);
  EXPECT_EQ(schedule.entries[3].language, "E, F");
}

TEST(HfccSeasonTest, FieldForms) {
  const struct {
    const char* days;
    bool ok;
    std::uint8_t weekdays;
  } days[] = {
      {"1234567", true, 0x7F}, {"1", true, 0x40}, {"7", true, 0x20}, {"2", true, 0x01},
      {" 2 4 6 ", true, 0x15}, {"", true, 0x7F},  {"8", false, 0},   {"1-5", false, 0},
  };
  for (const auto& c : days) {
    std::uint8_t weekdays = 0;
    EXPECT_EQ(ParseHfccDays(c.days, weekdays), c.ok) << c.days;
    if (c.ok) {
      EXPECT_EQ(weekdays, c.weekdays) << c.days;
    }
  }
  const struct {
    const char* text;
    bool ok;
    ScheduleDate date;
  } dates[] = {
      {"290326", true, {2026, 3, 29}}, {"291024", true, {2024, 10, 29}},
      {"290224", true, {2024, 2, 29}}, {"", true, {}},
      {"290225", false, {}},           {"3103", false, {}},
      {"001226", false, {}},           {"311326", false, {}},
  };
  for (const auto& c : dates) {
    ScheduleDate date;
    EXPECT_EQ(ParseHfccDate(c.text, date), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(date, c.date) << c.text;
    }
  }
  const struct {
    const char* text;
    char positive, negative;
    bool ok;
    double degrees;
  } coordinates[] = {
      {"51N45", 'N', 'S', true, 51.75}, {"17S45", 'N', 'S', true, -17.75},
      {"006E15", 'E', 'W', true, 6.25}, {"047W53", 'E', 'W', true, -(47 + 53 / 60.0)},
      {"51N60", 'N', 'S', false, 0},    {"91N00", 'N', 'S', false, 0},
      {"51E45", 'N', 'S', false, 0},    {"", 'N', 'S', false, 0},
  };
  for (const auto& c : coordinates) {
    double degrees = 0;
    EXPECT_EQ(ParseHfccCoordinate(c.text, c.positive, c.negative, degrees), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(degrees, c.degrees, 1e-9) << c.text;
    }
  }
}

// A letter of two bytes in UTF-8 moves no column after it: the columns
// count characters, whichever way the line is written.
TEST(HfccSeasonTest, AUtf8NameInASideTableIsReadByCharacters) {
  const HfccTables tables = HfccFixtureTables();
  const HfccSite* site = FindHfccSite(tables, "SAO", "B");
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->name, "Bras\u00EDlia");
  EXPECT_EQ(site->admin, "B");
  EXPECT_TRUE(site->has_coordinates);
  EXPECT_EQ(tables.broadcasters.at("RNA"), "R\u00E1dio Nacional da Amaz\u00F4nia");
  // Two sites share a code: the administration's own is taken.
  EXPECT_EQ(FindHfccSite(tables, "NAU", "D")->name, "Nauen");
  EXPECT_EQ(FindHfccSite(tables, "NAU", "XYZ")->name, "Nauen (other)");
  EXPECT_EQ(FindHfccSite(tables, "NAU", "F")->name, "Nauen (other)");
  EXPECT_EQ(FindHfccSite(tables, "QQQ", "D"), nullptr);
}

}  // namespace
}  // namespace exchange

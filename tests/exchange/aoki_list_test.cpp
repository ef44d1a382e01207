#include "exchange/aoki_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/exchange/schedule_fixture.h"

namespace exchange {
namespace {

using kestrel_test::AokiFixture;
using kestrel_test::ExpectBadLines;
using kestrel_test::ExpectBroadcast;
using kestrel_test::FixtureText;

struct AokiCase {
  int line;
  double khz;
  int start, end;
  std::uint8_t weekdays;
  const char *station, *language, *site, *country;
  double power;
  int azimuth;
  bool non_directional, coordinates;
  double latitude, longitude;
  const char* season;
};

constexpr double Dms(int degrees, int minutes, int seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// The published example line; one past midnight on Sundays, non-directional,
// in the western hemisphere; one from Monday to Thursday written in Latin-1,
// south of the equator; one in UTF-8 to 2400 without azimuth or position;
// one after a rule and the header repeated with its columns moved.
TEST(AokiListTest, EachLineGivesItsEntry) {
  const Schedule schedule = AokiFixture("aoki_userlist.txt");
  const std::vector<AokiCase> cases = {
      {4, 5900, 1170, 1185, 0x7F, "BIBLE VOICE BCN Radio Dardasha7", "Arabic", "Kostinbrod(Sofia)",
       "BUL", 250, 126, false, true, Dms(42, 48, 33), Dms(23, 11, 13), "a26"},
      {5, 6000, 1410, 30, 0x40, "Radio Havana Cuba", "Spanish", "Bauta", "CUB", 100, -1, true, true,
       Dms(22, 57, 6), -Dms(82, 31, 8), "a26"},
      {6, 4885, 480, 540, 0x0F, "R\u00E1dio Clube do Par\u00E1", "Portuguese", "Bel\u00E9m", "B", 5,
       -1, true, true, -Dms(1, 27, 0), -Dms(48, 29, 0), "a26"},
      {7, 9665, 1320, 1440, 0x7F, "R\u00E1dio Voz Mission\u00E1ria", "Portuguese", "Cambori\u00FA",
       "B", 10, -1, false, false, 0, 0, "b25"},
      {13, 7490, 1380, 180, 0x60, "WBCQ The Planet Radio Station", "English", "Monticello ME",
       "USA", 50, 245, false, true, Dms(46, 19, 58), -Dms(67, 57, 48), "a26"},
  };
  ASSERT_EQ(schedule.entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const AokiCase& c = cases[i];
    const ScheduleEntry& e = schedule.entries[i];
    SCOPED_TRACE("line " + std::to_string(c.line));
    ExpectBroadcast(e, ScheduleSource::kAoki, c);
    EXPECT_EQ(e.country_code, c.country);
    EXPECT_EQ(e.season, c.season);
    EXPECT_FALSE(e.start_date.Given());
  }
  EXPECT_EQ(schedule.entries[0].remarks, "BVBN a26 MBR");
  EXPECT_EQ(schedule.encoding, SourceEncoding::kLatin1);
}

TEST(AokiListTest, LinesThatBreakTheFormatAreKeptAsideWithTheirReasons) {
  const Schedule schedule = AokiFixture("aoki_userlist.txt");
  ExpectBadLines(schedule,
                 {
                     {8, "the time \"2500-0100\" is not a span HHMM-HHMM"},
                     {10, "the days \"12.4567x\" are not seven days from Sunday (\"1......\")"},
                 });
}

// The columns are measured from the header, wherever it puts them; without
// a header they are where the list is published with them.
TEST(AokiListTest, ColumnsAreMeasuredFromTheHeader) {
  for (const char* name : {"aoki_wide_header.txt", "aoki_no_header.txt"}) {
    SCOPED_TRACE(name);
    const Schedule schedule = AokiFixture(name);
    ASSERT_EQ(schedule.entries.size(), 1u);
    EXPECT_TRUE(schedule.bad_lines.empty());
    const ScheduleEntry& e = schedule.entries[0];
    EXPECT_EQ(e.start_minute, 1170);
    EXPECT_EQ(e.language, "Arabic");
    EXPECT_EQ(e.power_kw, 250);
    EXPECT_EQ(e.azimuth, 126);
    EXPECT_EQ(e.site, "Kostinbrod(Sofia)");
    EXPECT_EQ(e.country_code, "BUL");
    EXPECT_TRUE(e.has_coordinates);
    EXPECT_EQ(e.season, "a26");
  }
  EXPECT_EQ(AokiFixture("aoki_wide_header.txt").entries[0].station,
            "BIBLE VOICE BCN Radio Dardasha7 XY");
}

TEST(AokiListTest, ATextWithoutTitleOrHeaderIsNoList) {
  Schedule schedule;
  std::string why;
  const std::string line =
      FixtureText("aoki_no_header.txt").substr(FixtureText("aoki_no_header.txt").find('\n') + 1);
  EXPECT_FALSE(ParseAokiList(line, schedule, why));
  EXPECT_EQ(why,
            "this is not an Aoki list: no title \"... Shortwave Frequency List ...\" nor "
            "header \"FRE STATION UTC ...\" comes before line 1");
  EXPECT_TRUE(schedule.entries.empty());
}

TEST(AokiListTest, Positions) {
  const struct {
    const char* text;
    bool ok;
    double latitude, longitude;
  } cases[] = {
      {"424833N0231113E", true, Dms(42, 48, 33), Dms(23, 11, 13)},
      {"012700S0482900W", true, -Dms(1, 27, 0), -Dms(48, 29, 0)},
      {"000000N1800000E", true, 0, 180},
      {"424833N023111E", false, 0, 0},
      {"426033N0231113E", false, 0, 0},
      {"424833X0231113E", false, 0, 0},
      {"424833N0231113N", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    double latitude = 0, longitude = 0;
    EXPECT_EQ(ParseAokiPosition(c.text, latitude, longitude), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_NEAR(latitude, c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(longitude, c.longitude, 1e-9) << c.text;
  }
}

}  // namespace
}  // namespace exchange

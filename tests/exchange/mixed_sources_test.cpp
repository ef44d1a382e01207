// Schedules of different sources asked as one: each line says its sources,
// one broadcast that two sources give alike is one line listing both (its
// names matched folded for case and accents, or by the broadcaster's code),
// different stations on one frequency stay apart, and the listener's
// distance keeps only the sites within it. EiBi's entries are asked as
// entry records with the same answers as their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/eibi_entries.h"
#include "exchange/on_air.h"
#include "exchange/reception_station.h"
#include "exchange/schedule_on_air.h"
#include "exchange/schedule_rule.h"
#include "stations/day_number.h"
#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

const stations::DayNumber kSunday = stations::DayNumberOf(7, 6, 2026);

ScheduleEntry Entry(ScheduleSource source, double khz, std::string station, std::string code = "") {
  ScheduleEntry entry;
  entry.source = source;
  entry.khz = khz;
  entry.start_minute = 22 * 60;
  entry.end_minute = 24 * 60;
  entry.station = std::move(station);
  entry.station_code = std::move(code);
  return entry;
}

// The lines of 23 UTC on a Sunday, each "kHz station sources", the maybe
// ones marked "?".
std::vector<std::string> AskedAsOne(const std::vector<std::vector<ScheduleEntry>>& schedules,
                                    const OnAirFilter& filter = {}) {
  std::vector<ScheduleEntriesOnAir> each;
  each.reserve(schedules.size());
  SchedulesOnAir several;
  for (const auto& entries : schedules) several.Add(each.emplace_back(entries));
  std::vector<std::string> lines;
  for (const OnAirLine& line : OnAirFrom(several, {kSunday, 23}, 0, filter)) {
    lines.push_back(std::to_string(static_cast<int>(line.khz)) + " " + std::string(line.station) +
                    " " + SourcesText(line.sources) + (line.maybe ? " ?" : ""));
  }
  return lines;
}

TEST(MixedSourcesTest, OneBroadcastFromTwoSourcesIsOneLineListingBoth) {
  using S = ScheduleSource;
  const struct {
    const char* what;
    std::vector<std::vector<ScheduleEntry>> schedules;
    std::vector<std::string> lines;
  } cases[] = {
      {"the same name in two sources",
       {{Entry(S::kEibi, 9740, "BBC World Service")}, {Entry(S::kHfcc, 9740, "BBC World Service")}},
       {"9740 BBC World Service EiBi+HFCC"}},
      {"case and accents folded, blanks and points passed over",
       {{Entry(S::kEibi, 9665, "Rádio Voz Missionária")},
        {Entry(S::kAoki, 9665, "RADIO VOZ MISSIONARIA")}},
       {"9665 RADIO VOZ MISSIONARIA EiBi+Aoki"}},
      {"one name the start of the other",
       {{Entry(S::kEibi, 7490, "WBCQ")}, {Entry(S::kAoki, 7490, "WBCQ The Planet")}},
       {"7490 WBCQ EiBi+Aoki"}},
      {"the HFCC broadcaster's code as the other's name",
       {{Entry(S::kHfcc, 9410, "British Broadcasting Corp.", "BBC")},
        {Entry(S::kEibi, 9410, "BBC")}},
       {"9410 BBC EiBi+HFCC"}},
      {"all three sources",
       {{Entry(S::kEibi, 6000, "Radio Havana Cuba")},
        {Entry(S::kHfcc, 6000, "Radio Havana Cuba", "RHC")},
        {Entry(S::kAoki, 6000, "Radio Havana Cuba")}},
       {"6000 Radio Havana Cuba EiBi+HFCC+Aoki"}},
      {"different stations on one frequency",
       {{Entry(S::kEibi, 9740, "BBC World Service")}, {Entry(S::kHfcc, 9740, "Radio Thailand")}},
       {"9740 BBC World Service EiBi", "9740 Radio Thailand HFCC"}},
      {"the same station on another frequency",
       {{Entry(S::kEibi, 9740, "BBC")}, {Entry(S::kHfcc, 9745, "BBC")}},
       {"9740 BBC EiBi", "9745 BBC HFCC"}},
      {"a short name is no start of another",
       {{Entry(S::kEibi, 5000, "WW")}, {Entry(S::kAoki, 5000, "WWV")}},
       {"5000 WW EiBi", "5000 WWV Aoki"}},
      {"two sites of one source stay two lines",
       {{Entry(S::kHfcc, 11750, "Deutsche Welle", "DWL"),
         Entry(S::kHfcc, 11750, "Deutsche Welle Relay", "DWL")}},
       {"11750 Deutsche Welle HFCC", "11750 Deutsche Welle Relay HFCC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AskedAsOne(c.schedules), c.lines);
  }
}

TEST(MixedSourcesTest, AMaybeAndACertainAnswerAreOneCertainLineAndMaybeLinesComeLast) {
  ScheduleEntry irregular = Entry(ScheduleSource::kEibi, 5800, "Pirate Relay");
  irregular.day_rule = "irr";
  ScheduleEntry certain = Entry(ScheduleSource::kAoki, 5800, "PIRATE RELAY");
  ScheduleEntry alone = Entry(ScheduleSource::kEibi, 3900, "Hit Radio");
  alone.day_rule = "tent";
  EXPECT_EQ(AskedAsOne({{irregular, alone}, {certain}}),
            (std::vector<std::string>{"5800 PIRATE RELAY EiBi+Aoki", "3900 Hit Radio EiBi ?"}));
  OnAirFilter maybe_only;
  maybe_only.maybe_only = true;
  EXPECT_EQ(AskedAsOne({{irregular, alone}, {certain}}, maybe_only),
            (std::vector<std::string>{"3900 Hit Radio EiBi ?", "5800 Pirate Relay EiBi ?"}));
}

TEST(MixedSourcesTest, TheMergedLineTakesTheSiteAndTextsItLacks) {
  ScheduleEntry eibi = Entry(ScheduleSource::kEibi, 6000, "Radio Havana Cuba");
  eibi.language = "S";
  ScheduleEntry aoki = Entry(ScheduleSource::kAoki, 6000, "Radio Havana Cuba");
  aoki.language = "Spanish";
  aoki.site = "Bauta";
  aoki.has_coordinates = true;
  aoki.latitude = 22.95;
  aoki.longitude = -82.52;
  const std::vector<ScheduleEntry> eibis{eibi}, aokis{aoki};
  const ScheduleEntriesOnAir a(eibis), b(aokis);
  SchedulesOnAir several;
  several.Add(a);
  several.Add(b);
  const std::vector<OnAirLine> lines = OnAirFrom(several, {kSunday, 23}, 0, {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].language, "S");
  EXPECT_EQ(lines[0].site, "Bauta");
  EXPECT_TRUE(lines[0].has_coordinates);
  EXPECT_DOUBLE_EQ(lines[0].latitude, 22.95);
  EXPECT_EQ(lines[0].sources, kFromEibi | kFromAoki);
}

// Sites at known distances from Berlin (52.52 N, 13.40 E): Nauen 36 km,
// Kostinbrod (Sofia) 1 314 km, Bauta (Cuba) 8 500 km; a site without
// coordinates is left out whatever the distance.
TEST(MixedSourcesTest, WithinKeepsOnlyTheSitesThatNear) {
  const struct {
    const char* station;
    bool has_coordinates;
    double latitude, longitude;
  } sites[] = {
      {"Nauen", true, 52.648, 12.909},
      {"Kostinbrod", true, 42.809, 23.187},
      {"Bauta", true, 22.952, -82.519},
      {"Nowhere", false, 0, 0},
  };
  std::vector<ScheduleEntry> entries;
  for (const auto& s : sites) {
    ScheduleEntry e = Entry(ScheduleSource::kAoki, 6000 + entries.size(), s.station);
    e.has_coordinates = s.has_coordinates;
    e.latitude = s.latitude;
    e.longitude = s.longitude;
    entries.push_back(e);
  }
  const struct {
    double km;
    std::vector<std::string> lines;
  } cases[] = {
      {-1, {"6000 Nauen Aoki", "6001 Kostinbrod Aoki", "6002 Bauta Aoki", "6003 Nowhere Aoki"}},
      {0, {}},
      {30, {}},
      {40, {"6000 Nauen Aoki"}},
      {1300, {"6000 Nauen Aoki"}},
      {1330, {"6000 Nauen Aoki", "6001 Kostinbrod Aoki"}},
      {20000, {"6000 Nauen Aoki", "6001 Kostinbrod Aoki", "6002 Bauta Aoki"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.km);
    OnAirFilter filter;
    filter.within_km = c.km;
    filter.listener = {52.52, 13.40};
    EXPECT_EQ(AskedAsOne({entries}, filter), c.lines);
  }
}

// Every entry of the EiBi fixtures with every day code, asked as an entry
// record, has its own answer at every hour of a year.
TEST(MixedSourcesTest, EibiEntriesAsEntryRecordsAnswerAsTheirOwnEveryHourOfAYear) {
  for (const char* name : {"every_day_code.csv", "real_lines.csv", "days_and_dates.csv"}) {
    SCOPED_TRACE(name);
    const EibiSchedule eibi = kestrel_test::Parsed(kestrel_test::FixtureText(name));
    const Schedule schedule = ScheduleOf(eibi);
    ASSERT_EQ(schedule.entries.size(), eibi.entries.size());
    ASSERT_FALSE(eibi.entries.empty());
    const stations::DayNumber first = stations::DayNumberOf(1, 1, 2026);
    for (std::size_t i = 0; i < eibi.entries.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(eibi.entries[i].line));
      EXPECT_EQ(schedule.entries[i].source, ScheduleSource::kEibi);
      const AirRule own = AirRuleOf(eibi.entries[i]);
      const AirRule record = AirRuleOf(schedule.entries[i]);
      int differing = 0;
      for (int hour = 0; hour < 366 * 24; ++hour) {
        const stations::DayNumber day = first + hour / 24;
        if (HourAnswer(own, day, hour % 24) != HourAnswer(record, day, hour % 24)) ++differing;
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

}  // namespace
}  // namespace exchange

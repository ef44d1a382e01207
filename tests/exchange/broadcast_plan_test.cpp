#include "exchange/broadcast_plan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "exchange/on_air.h"
#include "stations/station_list.h"
#include "tests/exchange/eibi_fixture.h"
#include "tests/exchange/schedule_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;
using stations::DayNumberOf;

// "YYYY-MM-DD HHMM-HHMM kHz station" for each broadcast, "?" after a maybe.
std::vector<std::string> Texts(const std::vector<Broadcast>& plan) {
  std::vector<std::string> texts;
  for (const Broadcast& b : plan) {
    stations::CalendarDate date;
    stations::DateOf(b.start.day, date);
    char text[128];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d%02d-%02d%02d %.2f %s%s", date.year,
                  date.month, date.day, b.start.minute / 60, b.start.minute % 60, b.end_minute / 60,
                  b.end_minute % 60, b.khz, b.station.c_str(), b.maybe ? "?" : "");
    texts.push_back(text);
  }
  return texts;
}

// Monday 21 December 2026, 10:00 UTC.
constexpr int kMonday = 21;

PlanQuestion Asked(const std::string& station, int day, int minute, int days) {
  return {{station}, {DayNumberOf(day, 12, 2026), minute}, days};
}

std::vector<Broadcast> EibiPlan(const std::string& lines, const PlanQuestion& question) {
  const EibiSchedule schedule = Parsed(std::string(kEibiHeader) + lines);
  EXPECT_TRUE(schedule.bad_lines.empty());
  std::vector<Broadcast> plan;
  PlanEibi(schedule.entries, question, "sked.csv", plan);
  SortPlan(plan);
  return plan;
}

TEST(BroadcastPlanTest, AnEibiEntryIsListedOnTheDaysItBegins) {
  struct Case {
    const char* what;
    std::string line;
    PlanQuestion question;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"past midnight: on the Monday it begins, not on the Tuesday it ends",
       "6010;2300-0100;Mo;G;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday - 1, 0, 9),
       {"2026-12-21 2300-0100 6010.00 Alpha", "2026-12-28 2300-0100 6010.00 Alpha"}},
      {"past midnight, asked after midnight: the broadcast begun is no coming one",
       "6010;2300-0100;Mo;G;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday + 1, 0, 6),
       {}},
      {"Mo-Fr, across a weekend",
       "9410;0800-0900;Mo-Fr;USA;Alpha;E;NAm;;;;\n",
       Asked("alpha", kMonday + 4, 9 * 60, 4),
       {"2026-12-28 0800-0900 9410.00 Alpha", "2026-12-29 0800-0900 9410.00 Alpha"}},
      {"Mo-Fr, the start at the time asked is in, at its end out",
       "9410;0800-0900;Mo-Fr;USA;Alpha;E;NAm;;;;\n",
       Asked("alpha", kMonday, 8 * 60, 1),
       {"2026-12-21 0800-0900 9410.00 Alpha"}},
      {"a digit mask, 1 Monday",
       "9420;1200-1230;135;USA;Alpha;S;CAm;;;;\n",
       Asked("alpha", kMonday, 0, 7),
       {"2026-12-21 1200-1230 9420.00 Alpha", "2026-12-23 1200-1230 9420.00 Alpha",
        "2026-12-25 1200-1230 9420.00 Alpha"}},
      {"a date",
       "7300;1800-1900;24Dec;USA;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday, 0, 7),
       {"2026-12-24 1800-1900 7300.00 Alpha"}},
      {"a run of dates across the new year",
       "7300;1800-1900;30Dec-02Jan;USA;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday + 7, 19 * 60, 7),
       {"2026-12-30 1800-1900 7300.00 Alpha", "2026-12-31 1800-1900 7300.00 Alpha",
        "2027-01-01 1800-1900 7300.00 Alpha", "2027-01-02 1800-1900 7300.00 Alpha"}},
      {"start and stop dates",
       "7320;2000-2100;;USA;Alpha;E;Eu;;;2312;2512\n",
       Asked("alpha", kMonday, 0, 7),
       {"2026-12-23 2000-2100 7320.00 Alpha", "2026-12-24 2000-2100 7320.00 Alpha",
        "2026-12-25 2000-2100 7320.00 Alpha"}},
      {"inactive: never",
       "7311;1900-2000;;USA;Alpha;E;Eu;;8;;\n",
       Asked("alpha", kMonday, 0, 7),
       {}},
      {"irregular: maybe, every day",
       "7310;1900-2000;irr;USA;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday, 0, 2),
       {"2026-12-21 1900-2000 7310.00 Alpha?", "2026-12-22 1900-2000 7310.00 Alpha?"}},
      {"on the first Saturday of the month",
       "7320;1000-1100;1.Sa;USA;Alpha;E;Eu;;;;\n",
       Asked("alpha", kMonday, 0, 20),
       {"2027-01-02 1000-1100 7320.00 Alpha"}},
      {"winter season only, asked in winter",
       "7330;1000-1100;Su;USA;Alpha;E;Eu;;4;;\n",
       Asked("alpha", kMonday, 0, 7),
       {"2026-12-27 1000-1100 7330.00 Alpha"}},
      {"the northern clocks' hours, before the weeks the clocks may differ",
       "7350;0800-0900;;USA;Alpha;E;NAm;;2;;\n",
       {{"alpha"}, {DayNumberOf(12, 3, 2027), 0}, 1},
       {"2027-03-12 0800-0900 7350.00 Alpha"}},
      {"the northern clocks' hours, in those weeks: maybe an hour off",
       "7350;0800-0900;;USA;Alpha;E;NAm;;2;;\n",
       {{"alpha"}, {DayNumberOf(16, 3, 2027), 0}, 1},
       {"2027-03-16 0800-0900 7350.00 Alpha?"}},
      {"summer season only, asked in winter",
       "7340;1000-1100;Su;USA;Alpha;E;Eu;;5;;\n",
       Asked("alpha", kMonday, 0, 7),
       {}},
      {"the station's name in part, any case; others not",
       "5000;0000-2400;Su;USA;Radio ALPHA;E;Eu;;;;\n5010;0000-2400;Su;USA;Beta;E;Eu;;;;\n",
       Asked("alpha", kMonday, 0, 7),
       {"2026-12-27 0000-2400 5000.00 Radio ALPHA"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(EibiPlan(c.line, c.question)), c.expected) << c.what;
  }
}

TEST(BroadcastPlanTest, WeeklyOnlyWhereEveryWeekIsTheSame) {
  struct Case {
    const char* line;
    std::uint8_t weekly;
  };
  const Case cases[] = {
      {"9410;0800-0900;Mo-Fr;USA;Alpha;E;NAm;;;;\n", 0x1F},
      {"9410;0800-0900;;USA;Alpha;E;NAm;;;;\n", 0x7F},
      {"9410;2300-0100;Sa,Su;USA;Alpha;E;NAm;;;;\n", 0x60},
      {"9410;0800-0900;Mo-Fr;USA;Alpha;E;NAm;;;;0101\n", 0},  // it stops
      {"9410;0800-0900;24Dec;USA;Alpha;E;NAm;;;;\n", 0},
  };
  for (const Case& c : cases) {
    const std::vector<Broadcast> plan = EibiPlan(c.line, Asked("alpha", kMonday, 0, 7));
    ASSERT_FALSE(plan.empty()) << c.line;
    for (const Broadcast& b : plan) EXPECT_EQ(b.weekly, c.weekly) << c.line;
    EXPECT_EQ(plan.front().source, "sked.csv:2");
  }
}

stations::Station* StationWith(const std::string& name, std::initializer_list<int> hours,
                               double khz, int slot = 1) {
  auto* s = new stations::Station;
  s->Name.SetText(name);
  s->Country.SetText("Utopia");
  for (int hour : hours) s->Grid.At(hour, slot) = stations::Real6::FromDouble(khz);
  return s;
}

TEST(BroadcastPlanTest, AStationFilesHoursAreDailyRuns) {
  stations::StationListType list;
  // 22 to 00 on one frequency, in two slots; 14 and 16 apart; the primaries never.
  stations::Station* owl = StationWith("Night Owl", {22, 23, 0}, 5995.25);
  owl->Grid.At(23, 2) = stations::Real6::FromDouble(7300);
  owl->Grid.At(14, 1) = stations::Real6::FromDouble(9415);
  owl->Grid.At(16, 1) = stations::Real6::FromDouble(9415);
  owl->Grid.At(stations::PrimariesRow, 1) = stations::Real6::FromDouble(6175);
  list.Append(owl);
  list.Append(StationWith("Always On", {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                        12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
                          6000));
  list.Append(StationWith("Other", {10}, 6100));
  std::vector<Broadcast> plan;
  PlanStations(list, Asked("n", kMonday, 13 * 60, 1), "ST.STM", plan);
  SortPlan(plan);
  EXPECT_EQ(Texts(plan), (std::vector<std::string>{
                             "2026-12-21 1400-1500 9415.00 Night Owl",
                             "2026-12-21 1600-1700 9415.00 Night Owl",
                             "2026-12-21 2200-0100 5995.25 Night Owl",
                             "2026-12-21 2300-2400 7300.00 Night Owl",
                             "2026-12-22 0000-2400 6000.00 Always On",
                         }));
  for (const Broadcast& b : plan) {
    EXPECT_EQ(b.weekly, 0x7F);
    EXPECT_EQ(b.country, "Utopia");
  }
}

// An EiBi schedule and an HFCC season together: a broadcast both give (the
// same kHz, times that overlap, names that match) is planned once with both
// sources; another station on the frequency stays apart; a plan from one
// source says that source alone.
TEST(BroadcastPlanTest, OneBroadcastFromTwoSourcesIsPlannedOnce) {
  const EibiSchedule eibi = Parsed(kestrel_test::FixtureText("mixed_sources.csv"));
  const Schedule hfcc =
      kestrel_test::HfccFixture("hfcc/A26all00.TXT", kestrel_test::HfccFixtureTables());
  struct Case {
    const char* what;
    std::vector<std::string> stations;
    bool with_hfcc;
    std::vector<std::string> expected;  // each broadcast and its sources
  };
  const Case cases[] = {
      {"one name in both",
       {"bbc"},
       true,
       {"2026-06-01 2300-0100 9740.00 BBC World Service EiBi+HFCC"}},
      {"two stations on one kHz",
       {"bbc", "thailand"},
       true,
       {"2026-06-01 2300-0100 9740.00 BBC World Service EiBi+HFCC",
        "2026-06-01 2300-2400 9740.00 Radio Thailand EiBi"}},
      {"the names written differently",
       {"deutsche"},
       true,
       {"2026-06-01 0600-0700 15120.00 DEUTSCHE WELLE EiBi+HFCC"}},
      {"EiBi alone", {"bbc"}, false, {"2026-06-01 2300-0100 9740.00 BBC World Service EiBi"}},
  };
  for (const Case& c : cases) {
    const PlanQuestion question{c.stations, {DayNumberOf(1, 6, 2026), 0}, 1};
    std::vector<Broadcast> plan;
    PlanEibi(eibi.entries, question, "sked.csv", plan);
    if (c.with_hfcc) PlanSchedule(hfcc.entries, question, "A26all00.TXT", plan);
    SortPlan(plan);
    std::vector<std::string> texts = Texts(plan);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts[i].append(" ").append(SourcesText(plan[i].sources));
    }
    EXPECT_EQ(texts, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace exchange

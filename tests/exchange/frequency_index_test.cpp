// What follow answers for a frequency at a time, from a station file, an
// EiBi schedule and another schedule's broadcasts held as one index: at the edges of the hours and
// across midnight, two stations on one frequency, the edges of the tolerance, the certain before
// the maybe, and what comes next that day.
#include "exchange/frequency_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"
#include "tests/exchange/schedule_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;
using Texts = std::vector<std::string>;

class FrequencyIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tuesday 5 January 2027.
    eibi = Parsed(std::string(kEibiHeader) +
                  "9410;0500-0700;;G;BBC World Service;E;Eu;;;;\n"
                  "9410;0600-0630;;G;BBC World Service;E;Eu;;;;\n"  // the same again
                  "9415;0530-0600;;D;Edge High;D;Eu;;;;\n"
                  "9405;0600-0700;;D;Edge Low;D;Eu;;;;\n"
                  "9415.5;0500-0700;;D;Past The Edge;D;Eu;;;;\n"
                  "9411;0500-0700;irr;D;Irregular;D;Eu;;;;\n"
                  "9410;1400-1500;;G;BBC Afternoon;E;Af;;;;\n"
                  "9410;1200-1300;;D;Inactive;D;Eu;;;8;\n"
                  "6000;2330-0030;Tu;D;Late Tuesday;D;Eu;;;;\n"
                  "7300;0600-0700;;RUS;Радио России;R;Eu;;;;\n");
    for (const EibiEntry& entry : eibi.entries) index.AddEibi(entry);
    stations::Station alpha;
    alpha.Name.SetText("Radio Alpha");
    alpha.Grid.At(6, 1) = stations::Real6::FromDouble(9410);
    alpha.Grid.At(7, 2) = stations::Real6::FromDouble(9410);
    for (int hour : {22, 23, 0}) alpha.Grid.At(hour, 1) = stations::Real6::FromDouble(6000);
    index.AddStation(alpha);
    stations::Station zurich;  // a name in code page 437
    zurich.Name.SetText("Radio Z\x81rich");
    zurich.Grid.At(18, 3) = stations::Real6::FromDouble(7300);
    index.AddStation(zurich);
    // A broadcast of an HFCC season or an Aoki list: on Tuesdays only.
    ScheduleEntry greece;
    greece.source = ScheduleSource::kAoki;
    greece.khz = 9420;
    greece.start_minute = 6 * 60;
    greece.end_minute = 7 * 60;
    greece.weekdays = 1 << 1;
    greece.station = "Voice of Greece";
    greece.language = "Greek";
    greece.target = "Eu";
    index.AddBroadcast(greece);
    index.Finish();
  }

  std::string Line(const FollowLine& line, bool next) {
    const BroadcastTexts& t = index.TextsOf(*line.entry);
    std::string text = KhzOf(line.entry->Khz()) + " " + t.station;
    if (!t.language.empty()) text += " " + t.language + " " + t.target;
    text += " ";
    text += index.Hours(*line.entry);
    if (next) {
      text += " from ";
      text += std::to_string(line.from_hour);
    }
    if (line.maybe) text += " maybe";
    return text;
  }
  static std::string KhzOf(double khz) { return std::to_string(static_cast<int>(khz * 10)); }

  FollowAnswer Ask(double khz, double tolerance, int day, int hour) {
    return Follow(index, khz, tolerance, {stations::DayNumberOf(day, 1, 2027), hour});
  }

  EibiSchedule eibi;
  FrequencyIndex index;
};

TEST_F(FrequencyIndexTest, OnTheAirNearestFirstMaybeLast) {
  struct Case {
    double khz, tolerance;
    int day, hour;
    Texts now;
  };
  const Case cases[] = {
      // Before the hour, from its start, in its last hour, after it.
      {9410, 0, 5, 4, {}},
      {9410, 0, 5, 5, {"94100 BBC World Service E Eu 0500-0700"}},
      // Two stations on one frequency (a station file's and the schedule's,
      // the one given twice once), by name.
      {9410, 0, 5, 6, {"94100 BBC World Service E Eu 0500-0700", "94100 Radio Alpha 0600-0800"}},
      {9410, 0, 5, 7, {"94100 Radio Alpha 0600-0800"}},
      {9410, 0, 5, 8, {}},
      // The tolerance's edges are included, a hundredth past them is not;
      // the nearest first, the maybe after every certain one.
      {9410,
       5,
       5,
       5,
       {"94100 BBC World Service E Eu 0500-0700", "94150 Edge High D Eu 0530-0600",
        "94110 Irregular D Eu 0500-0700 maybe"}},
      {9410,
       5,
       5,
       6,
       {"94100 BBC World Service E Eu 0500-0700", "94100 Radio Alpha 0600-0800",
        "94050 Edge Low D Eu 0600-0700", "94110 Irregular D Eu 0500-0700 maybe"}},
      {9410.5,
       5,
       5,
       5,
       {"94100 BBC World Service E Eu 0500-0700", "94150 Edge High D Eu 0530-0600",
        "94155 Past The Edge D Eu 0500-0700", "94110 Irregular D Eu 0500-0700 maybe"}},
      // An inactive entry is never on the air.
      {9410, 0, 5, 12, {}},
      // Across midnight: Tuesday's broadcast goes on into Wednesday, the
      // station file's hours every day.
      {6000, 0, 5, 23, {"60000 Late Tuesday D Eu 2330-0030", "60000 Radio Alpha 2200-0100"}},
      {6000, 0, 6, 0, {"60000 Late Tuesday D Eu 2330-0030", "60000 Radio Alpha 2200-0100"}},
      {6000, 0, 5, 0, {"60000 Radio Alpha 2200-0100"}},
      {6000, 0, 6, 1, {}},
      // A third kind of schedule beside the two, on its day only.
      {9420,
       10,
       5,
       6,
       {"94200 Voice of Greece Greek Eu 0600-0700", "94155 Past The Edge D Eu 0500-0700",
        "94100 BBC World Service E Eu 0500-0700", "94100 Radio Alpha 0600-0800",
        "94110 Irregular D Eu 0500-0700 maybe"}},
      {9420, 0, 6, 6, {}},
      // Texts in UTF-8 from both kinds of file.
      {7300, 0, 5, 6, {"73000 Радио России R Eu 0600-0700"}},
      {7300, 0, 5, 18, {"73000 Radio Zürich 1800-1900"}},
  };
  for (const Case& c : cases) {
    Texts now;
    for (const FollowLine& line : Ask(c.khz, c.tolerance, c.day, c.hour).now) {
      now.push_back(Line(line, false));
    }
    EXPECT_EQ(now, c.now) << c.khz << " +-" << c.tolerance << " on the " << c.day << " at "
                          << c.hour;
  }
}

TEST_F(FrequencyIndexTest, WhatComesNextThatDay) {
  struct Case {
    double khz, tolerance;
    int day, hour;
    Texts next;
  };
  const Case cases[] = {
      {9410,
       0,
       5,
       4,
       {"94100 BBC World Service E Eu 0500-0700 from 5", "94100 Radio Alpha 0600-0800 from 6",
        "94100 BBC Afternoon E Af 1400-1500 from 14"}},
      // What is on the air now is not next, though another entry gives it later.
      {9410, 0, 5, 6, {"94100 BBC Afternoon E Af 1400-1500 from 14"}},
      {9410, 0, 5, 14, {}},
      // Only that UTC day: Tuesday's late broadcast, not Wednesday's hours.
      {6000,
       0,
       5,
       1,
       {"60000 Radio Alpha 2200-0100 from 22", "60000 Late Tuesday D Eu 2330-0030 from 23"}},
      {6000, 0, 6, 1, {"60000 Radio Alpha 2200-0100 from 22"}},
  };
  for (const Case& c : cases) {
    Texts next;
    for (const FollowLine& line : Ask(c.khz, c.tolerance, c.day, c.hour).next) {
      next.push_back(Line(line, true));
    }
    EXPECT_EQ(next, c.next) << c.khz << " on the " << c.day << " at " << c.hour;
  }
}

// An EiBi schedule and an HFCC season of the same broadcasts in one index:
// one broadcast from both is one line listing both sources, two stations on
// one frequency stay two lines.
TEST(FrequencyIndexSources, OneBroadcastFromTwoSourcesIsOneLine) {
  const EibiSchedule eibi = Parsed(kestrel_test::FixtureText("mixed_sources.csv"));
  const Schedule hfcc =
      kestrel_test::HfccFixture("hfcc/A26all00.TXT", kestrel_test::HfccFixtureTables());
  FrequencyIndex index;
  for (const EibiEntry& entry : eibi.entries) index.AddEibi(entry);
  for (const ScheduleEntry& entry : hfcc.entries) index.AddBroadcast(entry);
  index.Finish();
  EXPECT_EQ(index.Sources(), kFromEibi | kFromHfcc);
  auto lines = [&](const std::vector<FollowLine>& answer) {
    Texts texts;
    for (const FollowLine& line : answer) {
      texts.push_back(std::to_string(static_cast<int>(line.entry->Khz())) + " " +
                      index.TextsOf(*line.entry).station + " " + index.Hours(*line.entry) + " " +
                      SourcesText(line.sources) + (line.maybe ? " maybe" : ""));
    }
    return texts;
  };
  struct Case {
    double khz;
    int hour;
    Texts now, next;
  };
  // Sunday 7 June 2026, within the dates of both.
  const Case cases[] = {
      // The same name from both, and another station on the frequency.
      {9740,
       23,
       {"9740 BBC World Service 2300-0100 EiBi+HFCC", "9740 Radio Thailand 2300-2400 EiBi"},
       {}},
      // Coming on in the same hour: one line next.
      {9740,
       22,
       {},
       {"9740 BBC World Service 2300-0100 EiBi+HFCC", "9740 Radio Thailand 2300-2400 EiBi"}},
      // The names as each writes them ("DEUTSCHE WELLE", "Deutsche Welle").
      {15120, 6, {"15120 DEUTSCHE WELLE 0600-0700 EiBi+HFCC"}, {}},
      // HFCC alone.
      {11750, 8, {"11750 Rádio Nacional da Amazônia 0800-0900 HFCC"}, {}},
  };
  const stations::DayNumber sunday = stations::DayNumberOf(7, 6, 2026);
  for (const Case& c : cases) {
    const FollowAnswer answer = Follow(index, c.khz, 0, {sunday, c.hour});
    EXPECT_EQ(lines(answer.now), c.now) << c.khz << " at " << c.hour;
    EXPECT_EQ(lines(answer.next), c.next) << c.khz << " at " << c.hour;
  }
}

TEST(FrequencyEntryHours, SpansOfAStationFilesHours) {
  struct Case {
    std::vector<int> hours;
    std::string text;
  };
  const Case cases[] = {
      {{6}, "0600-0700"},
      {{6, 7, 8, 18, 19}, "0600-0900,1800-2000"},
      {{22, 23, 0, 1}, "2200-0200"},
      {{0, 23}, "2300-0100"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::uint32_t hours = 0;
    for (int h : c.hours) hours |= std::uint32_t{1} << h;
    EXPECT_EQ(HourSpans(hours), c.text);
  }
  EXPECT_EQ(HourSpans((std::uint32_t{1} << 24) - 1), "0000-2400");
}

}  // namespace
}  // namespace exchange

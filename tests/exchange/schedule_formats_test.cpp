// The same broadcast written in the HFCC season's columns and in the Aoki
// list's gives the same entry: the frequency, the hours, and the days, which
// both count from Sunday where the entry's mask starts on Monday; and
// written in those two and in an EiBi schedule, the same answer to "is it
// on the air?" in every hour of a week, and asked as one, one line that
// lists the three sources.
#include <gtest/gtest.h>

#include <string>

#include "exchange/aoki_list.h"
#include "exchange/eibi_csv.h"
#include "exchange/eibi_entries.h"
#include "exchange/hfcc_season.h"
#include "exchange/on_air.h"
#include "exchange/reception_station.h"
#include "exchange/schedule_on_air.h"
#include "exchange/schedule_rule.h"
#include "stations/day_number.h"
#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

// `text` put at column `first` (0-indexed) of `line`, widened with blanks.
void Put(std::string& line, std::size_t first, const std::string& text) {
  if (line.size() < first + text.size()) line.resize(first + text.size(), ' ');
  line.replace(first, text.size(), text);
}

// The HFCC line of the broadcast; `days` digits with 1 = Sunday.
std::string HfccLine(const std::string& khz, const std::string& start, const std::string& stop,
                     const std::string& days, const std::string& dates = "290326 251026") {
  std::string line;
  Put(line, 0, std::string(5 - khz.size(), ' ') + khz);
  Put(line, 6, start);
  Put(line, 11, stop);
  Put(line, 16, "27,28");
  Put(line, 47, "NAU  250 90");
  Put(line, 72, days);
  Put(line, 80, dates);
  Put(line, 94, "D");
  Put(line, 102, "E");
  Put(line, 113, "D   DWL");
  return line + "\n";
}

// The Aoki line of the broadcast: each digit of `days` in its place.
std::string AokiLine(const std::string& khz, const std::string& start, const std::string& stop,
                     const std::string& days) {
  std::string places = ".......";
  for (char d : days) places[static_cast<std::size_t>(d - '1')] = d;
  std::string line;
  Put(line, 0, std::string(5 - khz.size(), ' ') + khz);
  Put(line, 6, "Deutsche Welle");
  Put(line, 38, start + "-" + stop);
  Put(line, 48, places);
  Put(line, 56, "English");
  Put(line, 77, "250 90  Nauen                   D   523900N0125400E a26");
  return "A26 Shortwave Frequecy List   Day 1 = Sunday\n" + line + "\n";
}

TEST(ScheduleFormatsTest, TheSameBroadcastInBothFormatsIsTheSameEntry) {
  const struct {
    const char *khz, *start, *stop, *days;  // days: 1 = Sunday
    int start_minute, end_minute;
    std::uint8_t weekdays;  // bit 0 Monday
  } cases[] = {
      {"6075", "0000", "2400", "1234567", 0, 1440, 0x7F},
      {"9545", "2300", "0100", "1", 1380, 60, 0x40},
      {"9545", "2300", "0100", "7", 1380, 60, 0x20},
      {"11795", "0600", "0630", "2", 360, 390, 0x01},
      {"15275", "1200", "1300", "23456", 720, 780, 0x1F},
      {"17800", "1815", "1900", "17", 1095, 1140, 0x60},
      {"3995", "2330", "0000", "135", 1410, 1440, 0x4A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.khz) + " " + c.start + "-" + c.stop + " " + c.days);
    Schedule hfcc, aoki;
    ParseHfccSeason(HfccLine(c.khz, c.start, c.stop, c.days), HfccTables{}, hfcc);
    std::string why;
    ASSERT_TRUE(ParseAokiList(AokiLine(c.khz, c.start, c.stop, c.days), aoki, why)) << why;
    ASSERT_EQ(hfcc.entries.size(), 1u);
    ASSERT_EQ(aoki.entries.size(), 1u);
    for (const ScheduleEntry* e : {&hfcc.entries[0], &aoki.entries[0]}) {
      EXPECT_EQ(e->khz, std::stod(c.khz));
      EXPECT_EQ(e->start_minute, c.start_minute);
      EXPECT_EQ(e->end_minute, c.end_minute);
      EXPECT_EQ(e->weekdays, c.weekdays);
      EXPECT_EQ(e->power_kw, 250);
      EXPECT_EQ(e->azimuth, 90);
    }
  }
}

const char* AnswerName(OnAir answer) {
  switch (answer) {
    case OnAir::kYes:
      return "yes";
    case OnAir::kMaybe:
      return "maybe";
    case OnAir::kNo:
      break;
  }
  return "no";
}

// Each broadcast in the three formats, asked every hour of a week of the
// summer season: the three answers agree, and the hours on the air are the
// ones written. A week after the season's stop date, the HFCC entry and
// the EiBi entry, which carry the dates, are off the air together.
TEST(ScheduleFormatsTest, TheSameBroadcastInEachFormatIsOnTheAirInTheSameHoursOfAWeek) {
  const struct {
    const char *eibi_days, *hfcc_days;  // the Aoki list's days are the HFCC digits in place
    const char *start, *stop;
    int hours_a_week;
  } cases[] = {
      {"", "1234567", "0000", "2400", 7 * 24}, {"Su", "1", "2300", "0100", 2},
      {"Mo-Fr", "23456", "1200", "1300", 5},   {"SaSu", "17", "1815", "1900", 2},
      {"Mo,We,Fr", "246", "2330", "0030", 6},  {"Sa", "7", "0000", "0100", 1},
  };
  const stations::DayNumber june = stations::DayNumberOf(1, 6, 2026);       // a Monday
  const stations::DayNumber november = stations::DayNumberOf(2, 11, 2026);  // a Monday
  ASSERT_EQ(WeekdayOf(june), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.eibi_days) + " " + c.start + "-" + c.stop);
    const EibiSchedule eibi = kestrel_test::Parsed(
        std::string(kestrel_test::kEibiHeader) + "9545;" + c.start + "-" + c.stop + ";" +
        c.eibi_days + ";D;Deutsche Welle;E;Eu;Nauen;1;2903;2510\n");
    Schedule hfcc, aoki;
    ParseHfccSeason(HfccLine("9545", c.start, c.stop, c.hfcc_days), HfccTables{}, hfcc);
    std::string why;
    ASSERT_TRUE(ParseAokiList(AokiLine("9545", c.start, c.stop, c.hfcc_days), aoki, why)) << why;
    ASSERT_EQ(eibi.entries.size(), 1u);
    ASSERT_EQ(hfcc.entries.size(), 1u);
    ASSERT_EQ(aoki.entries.size(), 1u);
    const AirRule eibi_rule = AirRuleOf(eibi.entries[0]);
    const AirRule hfcc_rule = AirRuleOf(hfcc.entries[0]);
    const AirRule aoki_rule = AirRuleOf(aoki.entries[0]);
    int on_air = 0;
    for (int hour = 0; hour < 7 * 24; ++hour) {
      const stations::DayNumber day = june + hour / 24;
      const OnAir answer = HourAnswer(eibi_rule, day, hour % 24);
      SCOPED_TRACE("June, day " + std::to_string(hour / 24) + " hour " + std::to_string(hour % 24));
      EXPECT_NE(answer, OnAir::kMaybe);
      EXPECT_STREQ(AnswerName(HourAnswer(hfcc_rule, day, hour % 24)), AnswerName(answer));
      EXPECT_STREQ(AnswerName(HourAnswer(aoki_rule, day, hour % 24)), AnswerName(answer));
      if (answer == OnAir::kYes) ++on_air;
      const stations::DayNumber later = november + hour / 24;
      EXPECT_EQ(HourAnswer(eibi_rule, later, hour % 24), OnAir::kNo);
      EXPECT_EQ(HourAnswer(hfcc_rule, later, hour % 24), OnAir::kNo);
    }
    EXPECT_EQ(on_air, c.hours_a_week);
  }
}

// The three schedules asked as one, as `now` asks several files: in every
// hour of a week the broadcast is one line that all three sources give, or
// none.
TEST(ScheduleFormatsTest, TheSameBroadcastInTheThreeFormatsAskedAsOneIsOneLineOfAllThree) {
  const struct {
    const char *eibi_days, *hfcc_days;
    const char *start, *stop;
    int hours_a_week;
  } cases[] = {
      {"", "1234567", "0000", "2400", 7 * 24}, {"Su", "1", "2300", "0100", 2},
      {"Mo-Fr", "23456", "1200", "1300", 5},   {"Sa-Mo", "127", "1815", "1900", 3},
      {"Mo,We,Fr", "246", "2330", "0030", 6},  {"Sa", "7", "0000", "0100", 1},
  };
  HfccTables tables;
  tables.broadcasters["DWL"] = "Deutsche Welle";
  const stations::DayNumber june = stations::DayNumberOf(1, 6, 2026);  // a Monday
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.eibi_days) + " " + c.start + "-" + c.stop);
    const Schedule eibi = ScheduleOf(kestrel_test::Parsed(
        std::string(kestrel_test::kEibiHeader) + "9545;" + c.start + "-" + c.stop + ";" +
        c.eibi_days + ";D;Deutsche Welle;E;Eu;Nauen;1;2903;2510\n"));
    Schedule hfcc, aoki;
    ParseHfccSeason(HfccLine("9545", c.start, c.stop, c.hfcc_days), tables, hfcc);
    std::string why;
    ASSERT_TRUE(ParseAokiList(AokiLine("9545", c.start, c.stop, c.hfcc_days), aoki, why)) << why;
    const ScheduleEntriesOnAir from_eibi(eibi.entries), from_hfcc(hfcc.entries),
        from_aoki(aoki.entries);
    SchedulesOnAir all;
    all.Add(from_eibi);
    all.Add(from_hfcc);
    all.Add(from_aoki);
    int on_air = 0;
    for (int hour = 0; hour < 7 * 24; ++hour) {
      SCOPED_TRACE("June, day " + std::to_string(hour / 24) + " hour " + std::to_string(hour % 24));
      const std::vector<OnAirLine> lines = OnAirFrom(all, {june + hour / 24, hour % 24}, 0, {});
      ASSERT_LE(lines.size(), 1u);
      if (lines.empty()) continue;
      ++on_air;
      EXPECT_EQ(SourcesText(lines[0].sources), "EiBi+HFCC+Aoki");
      EXPECT_FALSE(lines[0].maybe);
      EXPECT_TRUE(lines[0].has_coordinates);  // the Aoki list's
    }
    EXPECT_EQ(on_air, c.hours_a_week);
  }
}

}  // namespace
}  // namespace exchange

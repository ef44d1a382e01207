#include "exchange/on_air_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/eibi_csv.h"
#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::ParsedFixture;
using stations::DayNumberOf;

constexpr OnAir kYes = OnAir::kYes, kNo = OnAir::kNo, kMaybe = OnAir::kMaybe;

const char* Word(OnAir answer) {
  return answer == kYes ? "yes" : answer == kNo ? "no" : "maybe";
}

const EibiEntry* EntryOf(const EibiSchedule& schedule, const std::string& station) {
  for (const EibiEntry& entry : schedule.entries) {
    if (entry.station == station) return &entry;
  }
  ADD_FAILURE() << "no entry " << station;
  return nullptr;
}

struct Case {
  const char* station;
  int day, month, year, hour;
  OnAir answer;
};

void ExpectAnswers(const EibiSchedule& schedule, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const EibiEntry* entry = EntryOf(schedule, c.station);
    if (entry == nullptr) continue;
    const OnAir answer = HourAnswer(AirRuleOf(*entry), DayNumberOf(c.day, c.month, c.year), c.hour);
    EXPECT_EQ(Word(answer), std::string(Word(c.answer)))
        << c.station << " on " << c.year << "-" << c.month << "-" << c.day << " at " << c.hour;
  }
}

// Every day code, persistence and odd time of EiBi, one entry each, from
// 10:00 to 11:00 UTC unless named otherwise. December 2026 begins on a
// Tuesday; the summer season of 2026 runs from 29 March to 25 October.
TEST(OnAirRuleTest, EveryEibiCodeIsAnsweredOverTheDaysOfAMonthAndAYear) {
  const EibiSchedule schedule = ParsedFixture("every_day_code.csv");
  EXPECT_TRUE(schedule.bad_lines.empty());
  ExpectAnswers(
      schedule,
      {
          // Ranges round the week, and runs without separators.
          {"Sa-Th", 26, 12, 2026, 10, kYes},
          {"Sa-Th", 24, 12, 2026, 10, kYes},
          {"Sa-Th", 25, 12, 2026, 10, kNo},
          {"Sa-Th", 26, 12, 2026, 11, kNo},
          {"Th-Tu", 27, 12, 2026, 10, kYes},
          {"Th-Tu", 22, 12, 2026, 10, kYes},
          {"Th-Tu", 23, 12, 2026, 10, kNo},
          {"SaSu", 26, 12, 2026, 10, kYes},
          {"SaSu", 28, 12, 2026, 10, kNo},
          {"MoWeFr", 23, 12, 2026, 10, kYes},
          {"MoWeFr", 25, 12, 2026, 10, kYes},
          {"MoWeFr", 22, 12, 2026, 10, kNo},
          // The nth weekday of the month, the last one, and the days after it.
          {"1.Sa", 5, 12, 2026, 10, kYes},
          {"1.Sa", 12, 12, 2026, 10, kNo},
          {"1.Sa", 4, 12, 2026, 10, kNo},
          {"2.Mo", 14, 12, 2026, 10, kYes},
          {"2.Mo", 7, 12, 2026, 10, kNo},
          {"2.Mo", 9, 11, 2026, 10, kYes},
          {"Last7", 27, 12, 2026, 10, kYes},
          {"Last7", 20, 12, 2026, 10, kNo},
          {"Last7", 29, 11, 2026, 10, kYes},
          {"LastFr", 25, 12, 2026, 10, kYes},
          {"LastFr", 18, 12, 2026, 10, kNo},
          {"LastFr", 30, 10, 2026, 10, kYes},
          {"1WeFr", 2, 12, 2026, 10, kYes},
          {"1WeFr", 4, 12, 2026, 10, kYes},
          {"1WeFr", 3, 12, 2026, 10, kNo},
          {"1WeFr", 9, 12, 2026, 10, kNo},
          {"1WeFr", 11, 12, 2026, 10, kNo},
          {"1WeFr", 1, 1, 2027, 10, kNo},  // a Friday before January's first Wednesday
          {"1WeFr", 8, 1, 2027, 10, kYes},
          // Days of the month.
          {"MF-15", 14, 12, 2026, 10, kYes},
          {"MF-15", 15, 12, 2026, 10, kYes},
          {"MF-15", 16, 12, 2026, 10, kNo},
          {"MF-15", 12, 12, 2026, 10, kNo},
          {"05th", 5, 12, 2026, 10, kYes},
          {"05th", 6, 12, 2026, 10, kNo},
          {"05th", 5, 1, 2027, 10, kYes},
          // Dates.
          {"24Dec", 24, 12, 2026, 10, kYes},
          {"24Dec", 25, 12, 2026, 10, kNo},
          {"15Sep", 15, 9, 2026, 10, kYes},
          {"15Sep", 16, 9, 2026, 10, kNo},
          {"24Oct-27Oct", 24, 10, 2026, 10, kYes},
          {"24Oct-27Oct", 27, 10, 2026, 10, kYes},
          {"24Oct-27Oct", 23, 10, 2026, 10, kNo},
          {"24Oct-27Oct", 28, 10, 2026, 10, kNo},
          // Irregular and occasional: maybe in their hours, never certainly;
          // altFr only on Fridays.
          {"alt", 23, 12, 2026, 10, kMaybe},
          {"altFr", 25, 12, 2026, 10, kMaybe},
          {"altFr", 24, 12, 2026, 10, kNo},
          {"harm", 23, 12, 2026, 10, kMaybe},
          {"imod", 23, 12, 2026, 10, kMaybe},
          {"irr", 23, 12, 2026, 10, kMaybe},
          {"irr", 23, 12, 2026, 12, kNo},
          {"tent", 23, 12, 2026, 10, kMaybe},
          {"test", 23, 12, 2026, 10, kMaybe},
          {"Ram", 23, 12, 2026, 10, kMaybe},
          {"Haj", 23, 12, 2026, 10, kMaybe},
          // A code not known is kept, maybe on the air in its hours.
          {"Xy", 23, 12, 2026, 10, kMaybe},
          {"Xy", 23, 12, 2026, 9, kNo},
          // Persistence.
          {"P0", 23, 12, 2026, 10, kYes},
          {"P1", 23, 12, 2026, 10, kYes},
          {"P2", 23, 12, 2026, 10, kYes},
          {"P2", 15, 3, 2026, 10, kMaybe},  // North America's clocks have changed, the season not
          {"P2", 15, 3, 2026, 9, kMaybe},
          {"P2", 15, 3, 2026, 11, kMaybe},
          {"P2", 15, 3, 2026, 8, kNo},
          {"P2", 15, 3, 2026, 12, kNo},
          {"P2", 28, 10, 2026, 10, kMaybe},
          {"P2", 2, 11, 2026, 10, kYes},
          {"P2", 7, 3, 2026, 9, kNo},
          {"P3", 23, 12, 2026, 10, kYes},
          {"P3", 15, 6, 2026, 10, kYes},
          {"P3", 15, 6, 2026, 9, kNo},
          {"P3", 1, 4, 2026, 10, kMaybe},  // southern clocks go back in early April
          {"P3", 1, 4, 2026, 11, kMaybe},
          {"P3", 5, 4, 2026, 10, kYes},
          {"P3", 15, 9, 2026, 9, kMaybe},  // and forward in September
          {"P3", 15, 9, 2026, 12, kNo},
          {"P4", 23, 12, 2026, 10, kYes},
          {"P4", 25, 10, 2026, 10, kYes},
          {"P4", 24, 10, 2026, 10, kNo},
          {"P4", 15, 7, 2026, 10, kNo},
          {"P5", 15, 7, 2026, 10, kYes},
          {"P5", 29, 3, 2026, 10, kYes},
          {"P5", 28, 3, 2026, 10, kNo},
          {"P5", 23, 12, 2026, 10, kNo},
          {"P6", 23, 12, 2026, 10, kYes},
          {"P6", 23, 11, 2026, 10, kNo},
          {"P8", 23, 12, 2026, 10, kNo},
          {"P90", 23, 12, 2026, 10, kYes},
          {"P94", 23, 12, 2026, 10, kYes},
          {"P94", 15, 7, 2026, 10, kNo},
          {"P98", 23, 12, 2026, 10, kNo},
          {"P7", 23, 12, 2026, 10, kMaybe},  // a persistence not known
          {"P7", 23, 12, 2026, 11, kNo},
          // A moment, a decimal frequency, and runs past midnight counted on the
          // day they began (21 December 2026 is a Monday).
          {"zero length", 23, 12, 2026, 12, kYes},
          {"zero length", 23, 12, 2026, 11, kNo},
          {"zero length", 23, 12, 2026, 13, kNo},
          {"decimal kHz", 23, 12, 2026, 10, kYes},
          {"past midnight", 21, 12, 2026, 23, kYes},
          {"past midnight", 22, 12, 2026, 0, kYes},
          {"past midnight", 21, 12, 2026, 0, kNo},
          {"past midnight", 22, 12, 2026, 23, kNo},
          {"irr past midnight", 22, 12, 2026, 0, kMaybe},
          {"irr past midnight", 22, 12, 2026, 1, kNo},
      });
  const EibiEntry* decimal = EntryOf(schedule, "decimal kHz");
  ASSERT_NE(decimal, nullptr);
  EXPECT_DOUBLE_EQ(decimal->khz, 6150.2);
}

// Lines as a published schedule writes them: utility stations, a bare
// last-heard stop "[1025]", dates day first, "1.Fr", "05th", a moment.
TEST(OnAirRuleTest, TenRealLinesAreAllReadAndAnswered) {
  const EibiSchedule schedule = ParsedFixture("real_lines.csv");
  EXPECT_TRUE(schedule.bad_lines.empty());
  EXPECT_EQ(schedule.entries.size(), 10u);
  ExpectAnswers(schedule, {
                              {"WWV", 23, 12, 2026, 3, kYes},
                              {"CHU", 15, 7, 2026, 23, kYes},
                              {"Pirate Relay", 26, 12, 2026, 22, kYes},
                              {"Pirate Relay", 27, 12, 2026, 22, kNo},
                              {"CKZN St. John's", 25, 12, 2026, 10, kYes},
                              {"WRMI Radio Fr", 4, 12, 2026, 16, kYes},
                              {"WRMI Radio Fr", 11, 12, 2026, 16, kNo},
                              {"WRMI The Fifth", 5, 12, 2026, 1, kYes},
                              {"WRMI The Fifth", 4, 12, 2026, 1, kNo},
                              {"ERA Voice of Greece", 23, 12, 2026, 17, kYes},
                              {"ERA Voice of Greece", 24, 10, 2026, 17, kNo},
                              {"ERA Voice of Greece", 29, 3, 2027, 17, kYes},
                              {"ERA Voice of Greece", 30, 3, 2027, 17, kNo},
                              {"Radio Prague Signal", 23, 12, 2026, 12, kYes},
                              {"WRMI Special", 23, 12, 2026, 14, kMaybe},
                              {"IRRS Shortwave", 8, 2, 2027, 19, kYes},
                              {"IRRS Shortwave", 15, 2, 2027, 19, kNo},
                              {"IRRS Shortwave", 12, 4, 2027, 19,
                               kNo},  // a second Monday after its stop date
                          });
}

// The rule other readers feed: weekday masks counted from Sunday and dates
// with their year.
TEST(OnAirRuleTest, DatesWithTheirYearBoundTheDays) {
  EXPECT_EQ(WeekdaysFromSundayFirst(0x7F), 0x7F);
  EXPECT_EQ(WeekdaysFromSundayFirst(0x01), 1 << 6);  // Sunday
  EXPECT_EQ(WeekdaysFromSundayFirst(0x3E), 0x1F);    // Monday to Friday
  EXPECT_EQ(WeekdaysFromSundayFirst(0x40), 1 << 5);  // Saturday
  AirRule rule;
  rule.start_minute = 600;
  rule.end_minute = 660;
  rule.days.weekdays = WeekdaysFromSundayFirst(0x01);  // Sundays
  rule.first_day = DayNumberOf(1, 11, 2026);
  rule.last_day = DayNumberOf(27, 12, 2026);
  const struct {
    int day, month, year;
    OnAir answer;
  } cases[] = {
      {1, 11, 2026, kYes}, {27, 12, 2026, kYes}, {25, 10, 2026, kNo},
      {3, 1, 2027, kNo},   {28, 12, 2026, kNo},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HourAnswer(rule, DayNumberOf(c.day, c.month, c.year), 10), c.answer)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace exchange

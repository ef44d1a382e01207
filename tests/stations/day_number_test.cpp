/*
 * Checks the day count in both directions: dates to numbers by table, then each number of the
 * range to a date and back, with a calendar date stepped alongside. The tables pin the origin and
 * the year rules, and the walk covers what lies between them. The last two tests take numbers that
 * have no date and the number of the installed clock's date.
 */
#include "stations/day_number.h"

#include <gtest/gtest.h>

#include "platform/calendar.h"
#include "tests/stations/station_fixture.h"

namespace stations {
namespace {

struct DateCase {
  int day, month, year;
  DayNumber expected;
};

TEST(DayNumberTest, DaysCountFromTheFirstOf1600WithLeapDaysAndTwoDigitYears) {
  // A year of two digits counts from 1900, so 31.12.91 gives the same 143174 as 31.12.1991. In
  // 1600, 29 February is 31 + 28 = 59 days after the first of January.
  const DateCase cases[] = {
      {1, 1, 1600, 0},      {31, 1, 1600, 30},     {1, 2, 1600, 31},       {29, 2, 1600, 59},
      {1, 3, 1600, 60},     {1, 1, 1900, 109573},  {1, 1, 1980, 138792},   {31, 12, 1991, 143174},
      {1, 1, 2000, 146097}, {29, 2, 2000, 146156}, {1, 3, 2000, 146157},   {31, 12, 91, 143174},
      {1, 1, 0, 109573},    {1, 1, 99, 145732},    {31, 12, 3999, 876581},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(DayNumberOf(c.day, c.month, c.year), c.expected)
        << c.day << "." << c.month << "." << c.year;
  }
}

TEST(DayNumberTest, InvalidDatesGiveMinusOne) {
  const DateCase cases[] = {
      {29, 2, 1900, kNoDate},  // a century that is not a leap year
      {29, 2, 2100, kNoDate}, {29, 2, 1991, kNoDate},  {31, 4, 1991, kNoDate},
      {31, 6, 1991, kNoDate}, {31, 9, 1991, kNoDate},  {31, 11, 1991, kNoDate},
      {32, 1, 1991, kNoDate}, {0, 1, 1991, kNoDate},   {1, 0, 1991, kNoDate},
      {1, 13, 1991, kNoDate}, {31, 12, 1599, kNoDate}, {1, 1, 4000, kNoDate},
      {1, 1, 100, kNoDate},   {1, 1, -1, kNoDate},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(DayNumberOf(c.day, c.month, c.year), c.expected)
        << c.day << "." << c.month << "." << c.year;
  }
  EXPECT_EQ(DayNumberOf(29, 2, 1996), DayNumberOf(28, 2, 1996) + 1);
}

TEST(DayNumberTest, EveryDayConvertsBackAndFollowsTheCalendar) {
  CalendarDate previous;
  ASSERT_TRUE(DateOf(0, previous));
  EXPECT_EQ(previous, (CalendarDate{1600, 1, 1}));
  const DayNumber last = DayNumberOf(31, 12, 3999);
  // ASSERT ends the walk at the first wrong day, since each later step builds on `previous`.
  for (DayNumber n = 1; n <= last; ++n) {
    CalendarDate date;
    ASSERT_TRUE(DateOf(n, date)) << n;
    ASSERT_EQ(DayNumberOf(date.day, date.month, date.year), n) << n;
    // The day after `previous`.
    CalendarDate next = previous;
    if (++next.day > platform::DaysInMonth(next.year, next.month)) {
      next.day = 1;
      if (++next.month > 12) {
        next.month = 1;
        ++next.year;
      }
    }
    ASSERT_EQ(date, next) << n;
    previous = date;
  }
  EXPECT_EQ(previous, (CalendarDate{3999, 12, 31}));
}

TEST(DayNumberTest, DaysOutsideTheRangeHaveNoDate) {
  for (DayNumber n : {kNoDate, -2, DayNumberOf(31, 12, 3999) + 1, 2'000'000'000}) {
    // An arbitrary date, which a failed DateOf must leave as it was.
    CalendarDate date{1234, 5, 6};
    EXPECT_FALSE(DateOf(n, date)) << n;
    EXPECT_EQ(date, (CalendarDate{1234, 5, 6}));
  }
}

TEST(DayNumberTest, TodayIsTheClocksDate) {
  kestrel_test::FixedClock clock;
  platform::Pc pc;
  pc.clock = &clock;
  platform::InstallPc(pc);
  // The last moment of the year still belongs to 31 December.
  clock.now = {1991, 12, 31, 23, 59, 59, 99};
  EXPECT_EQ(Today(), 143174);
  clock.now = {2000, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(Today(), 146097);
  // `clock` ends with this test, so a fresh Pc replaces the one that points to it.
  platform::InstallPc(platform::Pc{});
}

}  // namespace
}  // namespace stations

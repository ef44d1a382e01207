/*
 * Checks the leap-year rule and the month lengths against tables of known answers.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

TEST(CalendarTest, LeapYears) {
  // Centuries are leap years only when 400 divides them: 1900 is not, 2000 is.
  const std::pair<int, bool> cases[] = {{1600, true}, {1700, false}, {1900, false}, {1991, false},
                                        {1992, true}, {2000, true},  {2100, false}, {2400, true}};
  for (const auto& [year, leap] : cases) EXPECT_EQ(IsLeapYear(year), leap) << year;
}

TEST(CalendarTest, FebruaryHasTwentyNineDaysOnlyInALeapYear) {
  struct Case {
    int year, month, days;
  };
  // February 1900 catches a month length that tests only for division by 4.
  const Case cases[] = {
      {1991, 1, 31}, {1991, 2, 28}, {1992, 2, 29}, {1900, 2, 28},  {2000, 2, 29},  {1991, 3, 31},
      {1991, 4, 30}, {1991, 6, 30}, {1991, 9, 30}, {1991, 11, 30}, {1991, 12, 31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.month << "/" << c.year;
  }
}

}  // namespace
}  // namespace platform

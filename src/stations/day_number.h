// Dates as day numbers: days in the Gregorian calendar counted from
// 1 January 1600 (day 0) to 31 December 3999.
#pragma once

#include <cstdint>

namespace stations {

using DayNumber = std::int32_t;

// The day number of no valid date.
inline constexpr DayNumber kNoDate = -1;

struct CalendarDate {
  int year = 1600, month = 1, day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The day number of `day`.`month`.`year`; a year below 100 is taken as 1900 + year.
// kNoDate when the three do not form a date from 1600 to 3999.
DayNumber DayNumberOf(int day, int month, int year);
// The calendar date of day `n`; false (and `date` untouched) when `n` is outside
// 1 January 1600 to 31 December 3999.
bool DateOf(DayNumber n, CalendarDate& date);

// The day number of the date the clock shows.
DayNumber Today();

}  // namespace stations

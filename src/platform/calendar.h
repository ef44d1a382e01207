// The Gregorian calendar's rules, for every part of the program that checks or
// counts dates: the day-number arithmetic of the station file and the date
// entry fields. Pure functions; nothing to set up and nothing to read after.
#pragma once

namespace platform {

// Every fourth year, except the centuries not divisible by 400.
constexpr bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The days of `month` (1 to 12) in `year`.
constexpr int DaysInMonth(int year, int month) {
  switch (month) {
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

}  // namespace platform

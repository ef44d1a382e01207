#include "stations/day_number.h"

#include "platform/calendar.h"
#include "platform/pc.h"

namespace stations {
namespace {

constexpr int kFirstYear = 1600;
constexpr int kLastYear = 3999;
constexpr DayNumber kDaysInFourCenturies = 146097;
constexpr DayNumber kDaysInFourYears = 1461;
// Days from 1 January to 1 March 1600 (a leap year).
constexpr DayNumber kFirstMarch1600 = 60;

}  // namespace

DayNumber DayNumberOf(int day, int month, int year) {
  if (year >= 0 && year < 100) year += 1900;
  if (month < 1 || month > 12 || year < kFirstYear || year > kLastYear) return kNoDate;
  if (day < 1 || day > platform::DaysInMonth(year, month)) return kNoDate;
  if (year == kFirstYear && month == 1) return day - 1;
  if (year == kFirstYear && month == 2) return day + 30;

  // Count from 1 March 1600 so that the leap day closes each year.
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    year -= 1;
  }
  year -= kFirstYear;
  return ((year % 100) * kDaysInFourYears) / 4 + ((year / 100) * kDaysInFourCenturies) / 4 +
         (153 * month + 2) / 5 + day + 59;
}

bool DateOf(DayNumber n, CalendarDate& date) {
  if (n < 0 || n > DayNumberOf(31, 12, kLastYear)) return false;
  if (n < kFirstMarch1600) {
    date = n < 31 ? CalendarDate{kFirstYear, 1, n + 1} : CalendarDate{kFirstYear, 2, n - 30};
    return true;
  }
  // Days since 1 March 1600, taken apart into centuries, years in the century,
  // months from March and days, as the forward conversion put them together.
  DayNumber days = n - kFirstMarch1600;
  const DayNumber century = (4 * days + 3) / kDaysInFourCenturies;
  days -= (century * kDaysInFourCenturies) / 4;
  const DayNumber year_in_century = (4 * days + 3) / kDaysInFourYears;
  days -= (year_in_century * kDaysInFourYears) / 4;
  const DayNumber month_from_march = (5 * days + 2) / 153;
  const DayNumber day = days - (153 * month_from_march + 2) / 5 + 1;

  int year = kFirstYear + 100 * century + year_in_century;
  int month = month_from_march + 3;
  if (month > 12) {
    month -= 12;
    year += 1;
  }
  date = CalendarDate{year, month, day};
  return true;
}

DayNumber Today() {
  const platform::DateTime now = platform::LocalNow();
  return DayNumberOf(now.day, now.month, now.year);
}

}  // namespace stations

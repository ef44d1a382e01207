#include "stations/day_number.h"

#include "platform/calendar.h"
#include "platform/pc.h"

namespace stations {
namespace {

constexpr int kFirstYear = 1600;
constexpr int kLastYear = 3999;
// Day 0, counted as the calendar counts.
constexpr std::int64_t kDayZero = platform::DaysFromCivil(kFirstYear, 1, 1);
constexpr DayNumber kLastDay =
    static_cast<DayNumber>(platform::DaysFromCivil(kLastYear, 12, 31) - kDayZero);

}  // namespace

DayNumber DayNumberOf(int day, int month, int year) {
  if (year >= 0 && year < 100) year += 1900;
  if (month < 1 || month > 12 || year < kFirstYear || year > kLastYear) return kNoDate;
  if (day < 1 || day > platform::DaysInMonth(year, month)) return kNoDate;
  return static_cast<DayNumber>(platform::DaysFromCivil(year, month, day) - kDayZero);
}

bool DateOf(DayNumber n, CalendarDate& date) {
  if (n < 0 || n > kLastDay) return false;
  CalendarDate found;
  platform::CivilFromDays(kDayZero + n, found.year, found.month, found.day);
  date = found;
  return true;
}

DayNumber Today() {
  const platform::DateTime now = platform::LocalNow();
  return DayNumberOf(now.day, now.month, now.year);
}

}  // namespace stations

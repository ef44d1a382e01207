#include "exchange/on_air_rule.h"

#include <algorithm>

#include "platform/calendar.h"

namespace exchange {
namespace {

constexpr int kDay = 24 * 60;
constexpr int kSunday = 6;

int MonthDayOf(stations::DayNumber day) {
  stations::CalendarDate date;
  if (!stations::DateOf(day, date)) return 0;
  return date.month * 100 + date.day;
}

// The `nth` `weekday` (0 Monday) of `month` in `year`, -1 for the last;
// kNoDate when the month has no such day (a fifth Monday).
stations::DayNumber NthWeekday(int nth, int weekday, int month, int year) {
  if (nth < 0) {
    const stations::DayNumber last =
        stations::DayNumberOf(platform::DaysInMonth(year, month), month, year);
    if (last == stations::kNoDate) return last;
    return last - (WeekdayOf(last) - weekday + 7) % 7;
  }
  const stations::DayNumber first = stations::DayNumberOf(1, month, year);
  if (first == stations::kNoDate) return first;
  const stations::DayNumber day = first + (weekday - WeekdayOf(first) + 7) % 7 + 7 * (nth - 1);
  return day - first < platform::DaysInMonth(year, month) ? day : stations::kNoDate;
}

stations::DayNumber LastSunday(int month, int year) {
  return NthWeekday(-1, kSunday, month, year);
}

// Schedules are made for a season: a start or a stop date alone is read in
// the season of the day asked, `md` ordered from 1 January in summer and
// from 1 July in winter (so that a stop date of 29 March is after 15
// December, and a start date of 15 January after it).
int SeasonOrder(int md, stations::DayNumber day) {
  if (InSummerSeason(day)) return md;
  return md >= 701 ? md - 600 : md + 600;
}

// `md` lies in the run from `first` to `last`, which may cross the new year.
bool InRun(int first, int last, int md) {
  if (first <= last) return md >= first && md <= last;
  return md >= first || md <= last;
}

// The persistence without the utility mark: 0 to 89.
int Persistence(int persistence) {
  return persistence >= 90 ? persistence - 90 : persistence;
}

// The clocks the broadcast follows may have changed in the weeks around the
// season's edges, so its hours may be one off (on_air_rule.h).
bool ClocksMayDiffer(int persistence, stations::DayNumber day) {
  if (persistence != 2 && persistence != 3) return false;
  stations::CalendarDate date;
  if (!stations::DateOf(day, date)) return false;
  const int y = date.year;
  if (persistence == 2) {
    return (day >= NthWeekday(2, kSunday, 3, y) && day < LastSunday(3, y)) ||
           (day >= LastSunday(10, y) && day < NthWeekday(1, kSunday, 11, y));
  }
  return (day >= LastSunday(3, y) && day < NthWeekday(1, kSunday, 4, y)) ||
         (day >= NthWeekday(1, kSunday, 9, y) && day < LastSunday(10, y));
}

// Whether the broadcast moved by `shift` minutes is on the air for part of
// `hour` of `day`: the best answer of the days it may have begun on.
OnAir Covered(const AirRule& rule, int shift, stations::DayNumber day, int hour) {
  const int length = rule.end_minute > rule.start_minute
                         ? rule.end_minute - rule.start_minute
                         : rule.end_minute + kDay - rule.start_minute;
  const int from = hour * 60, to = from + 60;
  OnAir best = OnAir::kNo;
  for (int days = -1; days <= 1 && best != OnAir::kYes; ++days) {
    const int start = days * kDay + rule.start_minute + shift;
    if (start < to && start + length > from) best = std::max(best, DayAnswer(rule, day + days));
  }
  return best;
}

}  // namespace

int WeekdayOf(stations::DayNumber day) {
  return (day % 7 + 5) % 7;  // 1 January 1600, day 0, was a Saturday
}

std::uint8_t WeekdaysFromSundayFirst(std::uint8_t sunday_first) {
  return static_cast<std::uint8_t>((sunday_first >> 1 & 0x3F) | (sunday_first & 1) << 6);
}

bool InSummerSeason(stations::DayNumber day) {
  stations::CalendarDate date;
  if (!stations::DateOf(day, date)) return false;
  return day >= LastSunday(3, date.year) && day < LastSunday(10, date.year);
}

bool IsInactive(int persistence) {
  return Persistence(persistence) == 8;
}

bool WithinStartStop(int start, int stop, stations::DayNumber day) {
  if (start == 0 && stop == 0) return true;
  const int md = MonthDayOf(day);
  if (start != 0 && stop != 0) return InRun(start, stop, md);
  if (start != 0) return SeasonOrder(md, day) >= SeasonOrder(start, day);
  return SeasonOrder(md, day) <= SeasonOrder(stop, day);
}

OnAir DaysAnswer(const DayRule& days, stations::DayNumber day) {
  const bool weekday = (days.weekdays >> WeekdayOf(day) & 1) != 0;
  switch (days.kind) {
    case DayRule::Kind::kWeekdays: {
      if (!weekday) return OnAir::kNo;
      if (days.month_days == kEveryDayOfMonth) return OnAir::kYes;
      return (days.month_days >> (MonthDayOf(day) % 100) & 1) != 0 ? OnAir::kYes : OnAir::kNo;
    }
    case DayRule::Kind::kNthWeekday: {
      if (!weekday) return OnAir::kNo;
      stations::CalendarDate date;
      if (!stations::DateOf(day, date)) return OnAir::kNo;
      // The week from the nth day of this month, or of the month before
      // when that week runs into this one.
      for (int back = 0; back <= 1; ++back) {
        int month = date.month - back, year = date.year;
        if (month == 0) month = 12, --year;
        const stations::DayNumber from = NthWeekday(days.nth, days.anchor, month, year);
        if (from != stations::kNoDate && day >= from && day < from + 7) return OnAir::kYes;
      }
      return OnAir::kNo;
    }
    case DayRule::Kind::kDates:
      return InRun(days.first, days.last, MonthDayOf(day)) ? OnAir::kYes : OnAir::kNo;
    case DayRule::Kind::kIrregular:
      return weekday ? OnAir::kMaybe : OnAir::kNo;
    case DayRule::Kind::kUnknown:
      return OnAir::kMaybe;
  }
  return OnAir::kMaybe;
}

OnAir DayAnswer(const AirRule& rule, stations::DayNumber day) {
  const int persistence = Persistence(rule.persistence);
  if (persistence == 8) return OnAir::kNo;
  if ((persistence == 4 && InSummerSeason(day)) || (persistence == 5 && !InSummerSeason(day))) {
    return OnAir::kNo;
  }
  if ((rule.first_day != stations::kNoDate && day < rule.first_day) ||
      (rule.last_day != stations::kNoDate && day > rule.last_day) ||
      !WithinStartStop(rule.start_date, rule.stop_date, day)) {
    return OnAir::kNo;
  }
  const OnAir answer = DaysAnswer(rule.days, day);
  const bool known = persistence >= 0 && persistence <= 6;
  return answer == OnAir::kYes && !known ? OnAir::kMaybe : answer;
}

OnAir HourAnswer(const AirRule& rule, stations::DayNumber day, int hour) {
  const OnAir written = Covered(rule, 0, day, hour);
  if (!ClocksMayDiffer(Persistence(rule.persistence), day)) return written;
  const OnAir earlier = Covered(rule, -60, day, hour);
  const OnAir later = Covered(rule, 60, day, hour);
  if (written == OnAir::kYes && earlier == OnAir::kYes && later == OnAir::kYes) return OnAir::kYes;
  if (written == OnAir::kNo && earlier == OnAir::kNo && later == OnAir::kNo) return OnAir::kNo;
  return OnAir::kMaybe;
}

}  // namespace exchange

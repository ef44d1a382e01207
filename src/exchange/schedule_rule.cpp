#include "exchange/schedule_rule.h"

#include "exchange/eibi_days.h"
#include "stations/day_number.h"

namespace exchange {
namespace {

int MonthDay(const ScheduleDate& date) {
  return date.Given() ? date.month * 100 + date.day : 0;
}

stations::DayNumber DayOf(const ScheduleDate& date) {
  return date.Given() && date.year != 0 ? stations::DayNumberOf(date.day, date.month, date.year)
                                        : stations::kNoDate;
}

}  // namespace

AirRule AirRuleOf(const ScheduleEntry& entry) {
  AirRule rule;
  rule.start_minute = entry.start_minute;
  rule.end_minute = entry.end_minute;
  rule.days.weekdays = entry.weekdays;
  // A form not known leaves the days unknown: maybe on any day.
  if (!entry.day_rule.empty()) ParseDays(entry.day_rule, rule.days);
  rule.persistence = entry.persistence;
  // A date with its year is a day of the calendar; one without is a day of
  // every year.
  if (entry.start_date.year != 0 || entry.stop_date.year != 0) {
    rule.first_day = DayOf(entry.start_date);
    rule.last_day = DayOf(entry.stop_date);
  } else {
    rule.start_date = MonthDay(entry.start_date);
    rule.stop_date = MonthDay(entry.stop_date);
  }
  return rule;
}

}  // namespace exchange

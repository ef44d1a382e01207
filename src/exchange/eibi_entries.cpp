#include "exchange/eibi_entries.h"

namespace exchange {
namespace {

ScheduleDate DateOf(int month_day) {
  if (month_day == 0) return {};
  return {.year = 0, .month = month_day / 100, .day = month_day % 100};
}

}  // namespace

ScheduleEntry ScheduleEntryOf(const EibiEntry& entry) {
  ScheduleEntry out;
  out.source = ScheduleSource::kEibi;
  out.line = entry.line;
  out.khz = entry.khz;
  out.start_minute = entry.start_minute;
  out.end_minute = entry.end_minute;
  out.weekdays = entry.days.weekdays;
  out.day_rule = entry.days_text;
  out.start_date = DateOf(entry.start_date);
  out.stop_date = DateOf(entry.stop_date);
  out.persistence = entry.persistence;
  out.station = entry.station_text;
  out.language = entry.language_text;
  out.language_code = entry.language_text;
  out.target = entry.target_text;
  out.country = entry.itu_text;
  out.country_code = entry.itu_text;
  out.remarks = entry.remarks_text;
  return out;
}

Schedule ScheduleOf(const EibiSchedule& eibi) {
  Schedule schedule;
  schedule.entries.reserve(eibi.entries.size());
  for (const EibiEntry& entry : eibi.entries) schedule.entries.push_back(ScheduleEntryOf(entry));
  for (const EibiBadLine& bad : eibi.bad_lines) schedule.bad_lines.push_back({bad.line, bad.why});
  schedule.encoding = eibi.encoding;
  return schedule;
}

}  // namespace exchange

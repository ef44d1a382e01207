// Feeds any text to the EiBi schedule reader, then asks the schedule what is
// on the air and builds stations from it. Checks that a text is read as a
// schedule exactly when it opens with the header; that every line after the
// header is an entry or a skipped line with its reason, once, in order; that
// every entry holds what the format allows (a frequency above 0 and at most
// the highest a station holds, a time span within the day, dates that are
// days of the year, a station) with code page 437 texts free of control
// bytes and UTF-8 texts well-formed; that what is on the air in every hour
// of a day, and near an entry's frequency, lies in the hours and
// frequencies asked; and that the stations built have distinct names that
// fit, one report line each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "exchange/eibi_csv.h"
#include "exchange/on_air.h"
#include "exchange/station_builder.h"
#include "stations/day_number.h"
#include "stations/station.h"
#include "stations/station_list.h"
#include "tests/fuzz/support/schedule_checks.h"

namespace {

using kestrel_test::Check;
using kestrel_test::IsUtf8;

bool IsShownCp437(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0xFF) return false;
  }
  return true;
}

bool IsDate(int month_day) {
  return month_day == 0 ||
         (month_day / 100 >= 1 && month_day / 100 <= 12 && month_day % 100 >= 1 &&
          month_day % 100 <= 31);
}

void CheckEntry(const exchange::EibiEntry& e) {
  Check(e.khz > 0 && e.khz <= stations::kHighestCellKhz);
  Check(e.start_minute >= 0 && e.start_minute < 1440);
  Check(e.end_minute >= 1 && e.end_minute <= 1440 && e.end_minute != e.start_minute);
  Check(e.persistence >= 0 && e.persistence <= 99);
  Check(IsDate(e.start_date) && IsDate(e.stop_date));
  if (e.days.kind == exchange::DayRule::Kind::kDates) Check(IsDate(e.days.first) && IsDate(e.days.last));
  Check(!e.station.empty() && !e.station_text.empty());
  for (const std::string* text : {&e.itu, &e.station, &e.language, &e.target, &e.remarks}) {
    Check(IsShownCp437(*text));
  }
  for (const std::string* text : {&e.itu_text, &e.station_text, &e.language_text, &e.target_text}) {
    Check(IsUtf8(*text));
  }
}

void CheckLines(const std::vector<exchange::OnAirLine>& lines, double low, double high) {
  for (const exchange::OnAirLine& line : lines) {
    Check(line.slot.hour >= 0 && line.slot.hour < 24);
    Check(line.khz >= low - 0.01 && line.khz <= high + 0.01);
    Check(IsUtf8(line.station) && IsUtf8(line.country));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  exchange::EibiSchedule schedule;
  std::string why;
  const bool parsed = exchange::ParseEibiSchedule(text, schedule, why);
  Check(parsed == exchange::StartsAsEibiSchedule(text));
  if (!parsed) {
    Check(!why.empty() && schedule.entries.empty() && schedule.bad_lines.empty());
    return 0;
  }
  // Each line is an entry or a skipped line, never both, in rising order.
  std::set<int> lines;
  int last = 1;
  for (const exchange::EibiEntry& e : schedule.entries) {
    Check(e.line > last);
    last = e.line;
    Check(lines.insert(e.line).second);
    CheckEntry(e);
  }
  last = 1;
  for (const exchange::EibiBadLine& bad : schedule.bad_lines) {
    Check(bad.line > last && !bad.why.empty());
    last = bad.line;
    Check(lines.insert(bad.line).second);
  }

  // A day that moves with the input across four years, a leap day among them.
  const stations::DayNumber day = stations::DayNumberOf(1, 1, 2028) + static_cast<int>(size % 1461);
  const exchange::EibiOnAir on_air(schedule.entries);
  CheckLines(exchange::OnAirFrom(on_air, {day, static_cast<int>(size % 24)}, 23, {}), 0,
             stations::kHighestCellKhz);
  if (!schedule.entries.empty()) {
    const double khz = schedule.entries[size % schedule.entries.size()].khz;
    const exchange::WhatsOnAnswer answer = exchange::WhatsOn(on_air, khz, 5, {day, 12}, {});
    CheckLines(answer.lines, khz - 5, khz + 5);
    for (const exchange::OnAirLine& line : answer.lines) {
      Check(line.hours_away >= -12 && line.hours_away <= 12);
    }
  }

  stations::StationListType list;
  exchange::BuildReport report;
  exchange::BuildStations(schedule.entries, day, list, report);
  kestrel_test::CheckBuiltStations(report, static_cast<int>(schedule.entries.size()), list);
  return 0;
}

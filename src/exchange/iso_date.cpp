/*
 * Converts between YYYY-MM-DD text and day numbers, checking the shape and the digits here and
 * leaving the calendar to the stations functions.
 */
#include "exchange/iso_date.h"

#include <cstddef>
#include <cstdio>

namespace exchange {

stations::DayNumber ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return stations::kNoDate;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (char c : text.substr(starts[i], lengths[i])) {
      if (c < '0' || c > '9') return stations::kNoDate;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  if (parts[0] < 1600) return stations::kNoDate;
  // The parts were read year first, but DayNumberOf takes the day first.
  return stations::DayNumberOf(parts[2], parts[1], parts[0]);
}

std::string IsoDateText(stations::DayNumber n) {
  stations::CalendarDate date;
  // Without a date to print, the number itself is shown, so -1 comes out as "-1".
  if (!stations::DateOf(n, date)) return std::to_string(n);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace exchange

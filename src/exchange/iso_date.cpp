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

namespace {

// `digits` digits of `text` from `at` as a number no more than `high`.
bool ReadPart(std::string_view text, std::size_t at, std::size_t digits, int high, int& value) {
  value = 0;
  for (char c : text.substr(at, digits)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= high;
}

}  // namespace

bool ParseIsoUtcTime(std::string_view text, platform::DateTime& utc) {
  if (text.ends_with('Z')) text.remove_suffix(1);
  if ((text.size() != 16 && text.size() != 19) || text[10] != 'T' || text[13] != ':' ||
      (text.size() == 19 && text[16] != ':')) {
    return false;
  }
  const stations::DayNumber day = ParseIsoDate(text.substr(0, 10));
  stations::CalendarDate date;
  if (day == stations::kNoDate || !stations::DateOf(day, date)) return false;
  platform::DateTime read;
  read.year = date.year;
  read.month = date.month;
  read.day = date.day;
  if (!ReadPart(text, 11, 2, 23, read.hour) || !ReadPart(text, 14, 2, 59, read.minute) ||
      (text.size() == 19 && !ReadPart(text, 17, 2, 59, read.second))) {
    return false;
  }
  utc = read;
  return true;
}

std::string IsoUtcTimeText(const platform::DateTime& utc) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
  return text;
}

}  // namespace exchange

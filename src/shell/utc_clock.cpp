/*
 * Turns local time into UTC by adding whole hours, so minutes and seconds pass through unchanged.
 */
#include "shell/utc_clock.h"

#include "platform/calendar.h"
#include "platform/pc.h"

namespace shell {

namespace {
std::int32_t SecondsSinceMidnight(const platform::DateTime& t) {
  return t.hour * 3600 + t.minute * 60 + t.second;
}
}  // namespace

std::int32_t CurrentUtcHour() {
  // At 23:30 with offset 5 this is (84600 + 18000) / 3600 = 28.
  return (SecondsSinceMidnight(platform::LocalNow()) + UtcOffsetHours * 3600) / 3600;
}

std::string UtcClockText(const platform::DateTime& local, std::uint8_t offset_hours) {
  const platform::DateTime utc = UtcDateTime(local, offset_hours);
  std::string text = "00:00";
  text[0] = static_cast<char>('0' + utc.hour / 10);
  text[1] = static_cast<char>('0' + utc.hour % 10);
  text[3] = static_cast<char>('0' + utc.minute / 10);
  text[4] = static_cast<char>('0' + utc.minute % 10);
  return text;
}

platform::DateTime UtcDateTime(const platform::DateTime& local, std::uint8_t offset_hours) {
  platform::DateTime utc = local;
  // An offset of at most 23 gives at most hour 46, so one carry is enough. 31 December 22:15 with
  // offset 3 gives hour 25, then 01:15 on day 32, which becomes 1 January of the next year.
  utc.hour += offset_hours;
  if (utc.hour < 24) return utc;
  utc.hour -= 24;
  if (++utc.day <= platform::DaysInMonth(utc.year, utc.month)) return utc;
  utc.day = 1;
  if (++utc.month <= 12) return utc;
  utc.month = 1;
  ++utc.year;
  return utc;
}

}  // namespace shell

#include "station_screens/schedule_hours.h"

#include <cstdio>

namespace stations {

std::array<int, 24> HoursFrom(int utc_hour) {
  std::array<int, 24> hours{};
  int start = utc_hour;
  for (int i = 0; i < 24; ++i) {
    if (start + i > 23) start -= 24;
    hours[i] = start + i;
  }
  return hours;
}

std::string HourText(int hour) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", hour);
  return text;
}

}  // namespace stations

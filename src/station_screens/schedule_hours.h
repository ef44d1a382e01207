// The hours of the two schedule views: the routine the shell gives them for
// the current UTC hour, the 24 hours a view offers from it, and an hour as
// the schedules show it. Pure helpers; nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace stations {

// The routine the shell gives the schedule views for the current UTC hour:
// 0 to 46, not reduced (the shell's CurrentUtcHour). A view asks it each
// time it starts its hours, so a view left open sees the clock move on.
using UtcHourRoutine = std::int32_t (*)();

// The 24 hours from `utc_hour` on, wrapping from 23 to 0: the current UTC
// hour the shell gives (0 to 46) may lie beyond 23 (a UTC offset taking local
// time past midnight), and every hour given lies in 0 to 23.
std::array<int, 24> HoursFrom(int utc_hour);

// An hour (0 to 23) as the schedules show it: two digits, "07".
std::string HourText(int hour);

}  // namespace stations

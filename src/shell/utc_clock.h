// The UTC clock of the shell: the offset from the PC's local time given on
// the command line, the current UTC hour the shell hands to the schedule
// views, the "hh:mm" text the status bar shows, and the UTC date and time of
// the tuning log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/time.h"

namespace shell {

// Hours added to the PC's local time to get UTC, 0 to 23; a field of
// ShellState (shell/shell_state.h).
extern std::uint8_t& UtcOffsetHours;

// (seconds since local midnight + offset) div 3600: 0 to 46, not reduced.
std::int32_t CurrentUtcHour();

// "hh:mm" of UTC for a local time: seconds dropped, not rounded; past
// midnight it wraps to the next day's hours.
std::string UtcClockText(const platform::DateTime& local, std::uint8_t offset_hours);

// The UTC date and time of a local time: `offset_hours` later, on the next
// day (month, year) when that passes midnight.
platform::DateTime UtcDateTime(const platform::DateTime& local, std::uint8_t offset_hours);

}  // namespace shell

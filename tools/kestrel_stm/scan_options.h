// The options that scan alone takes: how long it waits on each frequency
// (--settle, --dwell, in milliseconds) and the level it stops at
// (--stop-above, in S-units as a listener reads them: "S7", "S9+10"), with
// the checks of their values for the command table. Pure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel_stm {

// The most a wait may be: a minute.
inline constexpr int kMostMilliseconds = 60000;

// A whole number of milliseconds 0 to kMostMilliseconds, or none.
std::optional<int> MillisecondsOf(std::string_view text);
// The level "S0" to "S9" or "S9+1" to "S9+60" names, in dB relative to S9
// (S7 is -12 dB, S9+10 is 10 dB), in any case; none for another text.
std::optional<int> SLevelDbOf(std::string_view text);

// Why `text` is not what the option takes, or "" when it is.
std::string NotMilliseconds(std::string_view text);  // --settle, --dwell
std::string NotAnSLevel(std::string_view text);      // --stop-above

}  // namespace kestrel_stm

// The checks of the values that log and receptions take, for the command
// table: each says why a value is not what its option takes, or "" when it
// is, so a value that passed always reads.
#pragma once

#include <string>
#include <string_view>

namespace kestrel_stm {

std::string NotASinpoCode(std::string_view text);      // --sinpo: five figures 1 to 5
std::string NotASioCode(std::string_view text);        // --sio: three figures 1 to 5
std::string NotAKhz(std::string_view text);            // --khz: a frequency
std::string NotAMode(std::string_view text);           // --mode: AM, USB, ...
std::string NotAReceptionTime(std::string_view text);  // --at: YYYY-MM-DDTHH:MM[:SS]

}  // namespace kestrel_stm

// The two command-line parameters: the serial port and the UTC offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// 1 to 12; a field of ShellState (shell/shell_state.h), as is the offset.
extern std::uint16_t& PortNumber;

// Sets PortNumber and the UTC offset from the first two parameters, or shows
// the usage screen and ends the program. Further parameters are ignored.
void ParseCommandLine(const std::vector<std::string>& parameters);

// The usage screen, which is also the program's help; ends with exit code 0.
[[noreturn]] void ShowUsage();

}  // namespace shell

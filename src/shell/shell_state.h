// The shell's program-wide state in one record, the one place it is
// declared and given its start values: ResetShellState assigns a new record
// at every start of the program, so nothing is left from an earlier run in
// the same process and nothing can be forgotten. The program uses each
// field by its own name, declared where it belongs: PortNumber in
// command_line.h, UtcOffsetHours in utc_clock.h, QuitRequested in startup.h.
// The two windows that live from start-up to shutdown are not state of this
// kind: CloseMainWindows closes them, also at every start.
#pragma once

#include <cstdint>

namespace shell {

struct ShellState {
  // The command line's serial port, 1 to 12, and the hours added to the
  // PC's local time to get UTC, 0 to 23.
  std::uint16_t PortNumber = 1;
  std::uint8_t UtcOffsetHours = 0;
  // Exit was chosen: the command loop ends.
  bool QuitRequested = false;

  bool operator==(const ShellState&) const = default;
};

void ResetShellState();

}  // namespace shell

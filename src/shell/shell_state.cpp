/*
 * Keeps the one ShellState record and binds the program-wide names to its fields; a reset assigns
 * into it, so the references stay valid.
 */
#include "shell/shell_state.h"

#include "shell/command_line.h"
#include "shell/startup.h"
#include "shell/utc_clock.h"

namespace shell {

namespace {
ShellState state;
}  // namespace

std::uint16_t& PortNumber = state.PortNumber;
std::uint8_t& UtcOffsetHours = state.UtcOffsetHours;
bool& QuitRequested = state.QuitRequested;

void ResetShellState() {
  state = ShellState{};
}

}  // namespace shell

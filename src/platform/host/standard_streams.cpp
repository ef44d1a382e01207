/*
 * Asks isatty afresh on each call; TerminalOutput falls back to standard input without testing it.
 */
#include "platform/host/standard_streams.h"

#include <unistd.h>

namespace platform {

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

int TerminalInput() {
  return STDIN_FILENO;
}

int TerminalOutput() {
  return isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : STDIN_FILENO;
}

}  // namespace platform

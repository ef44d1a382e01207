// The terminal the program runs in, as the host's standard streams give it:
// keys come from standard input, and the screen goes to standard output when
// that is the terminal too, else back to standard input's terminal (so
// `kestrel 1 0 2>log >out` still draws on the terminal).
#pragma once

namespace platform {

bool StandardInputIsTerminal();
int TerminalInput();
int TerminalOutput();

}  // namespace platform

// The host's signals. Requests to stop (SIGINT, SIGTERM, SIGHUP, SIGUSR1,
// SIGUSR2, SIGALRM, SIGVTALRM), window size changes (SIGWINCH) and job
// control (SIGTSTP, SIGCONT) only write their number to a pipe; the event
// loop reads it and acts outside the handler: a request to stop ends the
// program through its exit routines with 128 + the signal's number, SIGTSTP
// gives the terminal back while the program is stopped. A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU) puts the terminal and every claimed serial tty back
// as it was, from inside the handler, and then lets the signal end the program. SIGPIPE and SIGXFSZ
// are ignored: a terminal or line that went away, or a file grown past its limit, shows as a failed
// write.
#pragma once

namespace platform {

// The terminal the crash path puts right: its settings now (taken from
// `input_fd` before the display changes them; -1 for none) and where the
// sequence that switches the display's modes off is written.
void SetEmergencyTerminal(int input_fd, int output_fd);

// Creates the pipe and installs the handlers; false if the pipe cannot be made.
bool InstallSignalHandlers();
// Puts back the handlers that were there before and closes the pipe.
void UninstallSignalHandlers();

// The descriptor that becomes readable when a signal arrived; -1 when the
// handlers are not installed.
int SignalDescriptor();
// The next signal that arrived, or 0 when none is waiting.
int TakeSignal();

}  // namespace platform

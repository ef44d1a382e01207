// Ctrl-C and SIGTERM as requests that a long command of a tool ends
// cleanly: while caught, SIGINT and SIGTERM only note their number, which
// the command reads between its steps and acts on (putting things back as
// they were) before it ends. The first one is taken so; the handler is then
// the system's again, so a second Ctrl-C ends the tool at once. Beside the
// program's own signals (signals.h), which run through its event loop.
#pragma once

namespace platform {

// Installs the handlers; the previous ones are kept.
void CatchStopRequests();
// Puts the previous handlers back.
void ReleaseStopRequests();
// The signal that asked to stop (SIGINT, SIGTERM), or 0 when none did.
int StopRequest();

// Whether standard error is a terminal, for a tool's progress line.
bool StandardErrorIsTerminal();

}  // namespace platform

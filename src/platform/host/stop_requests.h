// Ctrl-C and SIGTERM as requests that a long command of a tool ends
// cleanly. While caught, SIGINT and SIGTERM are blocked (in every thread
// made after, as a rig's library may make them), so that they interrupt no
// call in flight (a rig's answer read with select() would fail with EINTR),
// and wait until the command asks for them between its steps, or waits for
// one. The first one taken is the request; the signals are then unblocked,
// so a second Ctrl-C ends the tool at once. Beside the program's own
// signals (signals.h), which run through its event loop.
#pragma once

#include "platform/time.h"

namespace platform {

// Blocks the signals; the mask before is kept.
void CatchStopRequests();
// Takes a signal still waiting, then puts the mask back.
void ReleaseStopRequests();
// The signal that asked to stop (SIGINT, SIGTERM), or 0 when none did.
int StopRequest();
// Waits up to `most` for a request; its signal, or 0 when none came.
int WaitForStopRequest(Ticks most);

// Whether standard error is a terminal, for a tool's progress line.
bool StandardErrorIsTerminal();

}  // namespace platform

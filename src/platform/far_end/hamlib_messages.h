// Where Hamlib's own messages go: never to the terminal, which the program's
// screen owns. Without a file they go nowhere, except that the first error
// Hamlib reports on a thread is kept there, so that a rig that cannot be
// opened is reported with Hamlib's own reason ("serial_open: Unable to open
// /dev/ttyUSB0 - No such file or directory"). With a file every message of
// every level is appended to it, for a user who needs to see what Hamlib
// did (KESTREL_HAMLIB_DEBUG names the file).
#pragma once

#include <string>

namespace platform {

// Routes Hamlib's messages to the file at `path`, or nowhere for an empty
// path; the last call holds, for the whole program.
void RouteHamlibMessages(const std::string& path);
// Routes them as KESTREL_HAMLIB_DEBUG says, unless they have been routed already.
void RouteHamlibMessagesOnce();

// The first error Hamlib reported on this thread since the last forgetting,
// without its line end; empty when none.
std::string FirstHamlibError();
void ForgetHamlibErrors();

}  // namespace platform

// A tool's long command asked to stop by Ctrl-C or SIGTERM, as the host
// takes them (platform/host/stop_requests.h), for the commands above the
// host.
#pragma once

#include "platform/host/host_clock.h"
#include "platform/host/stop_requests.h"

namespace tools {

// Caught from here until ReleaseStopRequests.
inline void CatchStopRequests() {
  platform::CatchStopRequests();
}
inline void ReleaseStopRequests() {
  platform::ReleaseStopRequests();
}
// The signal's number, or 0.
inline int StopRequest() {
  return platform::StopRequest();
}
// Waits up to `most` microseconds for one.
inline int WaitForStopRequest(long long most) {
  return platform::WaitForStopRequest(most);
}
inline bool StandardErrorIsTerminal() {
  return platform::StandardErrorIsTerminal();
}
// The host's monotonic clock, in microseconds.
inline long long MonotonicMicroseconds() {
  return platform::HostMonotonic();
}

}  // namespace tools

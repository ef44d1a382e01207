#include "platform/host/stop_requests.h"

#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

volatile std::sig_atomic_t requested = 0;
struct sigaction previous[2]{};
bool caught = false;

void Note(int signal_number) {
  if (requested == 0) requested = signal_number;
}

}  // namespace

void CatchStopRequests() {
  if (caught) return;
  requested = 0;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // Restarted: a rig's call in flight finishes, and the request is read
  // after it. Reset: a second signal has the system's action.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &action, &previous[i]);
  caught = true;
}

void ReleaseStopRequests() {
  if (!caught) return;
  for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
  caught = false;
}

int StopRequest() {
  return requested;
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

}  // namespace platform

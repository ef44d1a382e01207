#include "platform/host/stop_requests.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

sigset_t stop_signals;
sigset_t mask_before;
bool blocked = false;
int requested = 0;

// A request taken: the mask is put back, so the next one has the system's
// action.
int Taken(int signal_number) {
  if (signal_number <= 0) return 0;
  requested = signal_number;
  if (blocked) {
    sigprocmask(SIG_SETMASK, &mask_before, nullptr);
    blocked = false;
  }
  return requested;
}

// errno is left as it was: a wait that times out sets EAGAIN, and Hamlib's
// reader, which looks at errno after a read that went well, then sleeps
// 5 ms after every byte of the rig's answers.
int TakeWithin(const timespec& wait) {
  const int saved_errno = errno;
  int got = -1;
  do {
    got = sigtimedwait(&stop_signals, nullptr, &wait);
  } while (got < 0 && errno == EINTR);
  errno = saved_errno;
  return Taken(got);
}

}  // namespace

void CatchStopRequests() {
  if (blocked) return;
  requested = 0;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop_signals, &mask_before);
  blocked = true;
}

void ReleaseStopRequests() {
  if (!blocked) return;
  if (requested == 0) TakeWithin(timespec{});
  if (blocked) {
    sigprocmask(SIG_SETMASK, &mask_before, nullptr);
    blocked = false;
  }
}

int StopRequest() {
  if (requested != 0 || !blocked) return requested;
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGINT) != 1 && sigismember(&pending, SIGTERM) != 1) return 0;
  return TakeWithin(timespec{});
}

int WaitForStopRequest(Ticks most) {
  if (requested != 0 || !blocked) return requested;
  if (most <= 0) return StopRequest();
  const timespec wait{static_cast<time_t>(most / kSecond),
                      static_cast<long>(most % kSecond * 1000)};
  return TakeWithin(wait);
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

}  // namespace platform

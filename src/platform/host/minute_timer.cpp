#include "platform/host/minute_timer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#if __has_include(<sys/timerfd.h>)
#include <sys/timerfd.h>
#define KESTREL_HAS_TIMERFD 1
#endif

namespace platform {

MinuteTimer::MinuteTimer() {
#ifdef KESTREL_HAS_TIMERFD
  fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
#endif
}

MinuteTimer::~MinuteTimer() {
  if (fd_ >= 0) close(fd_);
}

bool MinuteTimer::ArmAt(const timespec& at) {
#ifdef KESTREL_HAS_TIMERFD
  if (fd_ < 0) return false;
  itimerspec when{};
  when.it_value = at;
  // A time already past fires at once; a setting of the clock after this
  // call cancels the wait, whichever way it went.
  armed_ = timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
  return armed_;
#else
  (void)at;
  return false;
#endif
}

void MinuteTimer::Disarm() {
#ifdef KESTREL_HAS_TIMERFD
  if (!armed_) return;
  armed_ = false;
  const itimerspec none{};
  timerfd_settime(fd_, 0, &none, nullptr);
#endif
}

bool MinuteTimer::ReadEndsWait(ssize_t got, int error) {
  if (got == static_cast<ssize_t>(sizeof(std::uint64_t))) return true;
  return got < 0 && error == ECANCELED;
}

void MinuteTimer::AddWaits(std::vector<pollfd>& waits) {
  if (armed_) waits.push_back({fd_, POLLIN, 0});
}

void MinuteTimer::AfterWait(const pollfd* waits, std::size_t count) {
  if (count == 0 || waits[0].revents == 0) return;
  std::uint64_t firings = 0;
  const ssize_t got = read(fd_, &firings, sizeof firings);
  const int error = errno;
  if (ReadEndsWait(got, error)) {
    ++arrivals_;
    return;
  }
  // Nothing after all (another read took it): wait on. Anything else would
  // report the descriptor ready for ever: the caller's own deadline is left.
  if (got < 0 && (error == EAGAIN || error == EINTR)) return;
  Disarm();
}

}  // namespace platform

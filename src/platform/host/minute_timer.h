// The wall clock's next minute as a descriptor in the event loop's wait: a
// timerfd on CLOCK_REALTIME, armed for an absolute time of the wall clock,
// so that it fires when the wall clock reaches that time even if the machine
// was suspended meanwhile, and cancelled by the system when the clock is set
// (NTP stepping it, the date set by hand), forward or backward. Its firing
// and its cancelling each count as one arrival, which ends the idle wait.
//
// It is in the wait only while armed, and a disarmed timer reports nothing,
// so it adds no wake-up of its own. Without timerfd (or when it cannot be
// made) Usable() is false, arming fails and the caller keeps its own deadline.
#pragma once

#include <sys/types.h>

#include <ctime>

#include "platform/host/event_loop.h"

namespace platform {

class MinuteTimer : public HostWaitSource {
 public:
  MinuteTimer();
  MinuteTimer(const MinuteTimer&) = delete;
  MinuteTimer& operator=(const MinuteTimer&) = delete;
  ~MinuteTimer() override;

  bool Usable() const { return fd_ >= 0; }
  bool Armed() const { return armed_; }
  // Arms the timer for the wall clock's `at` (CLOCK_REALTIME), replacing
  // any earlier time and forgetting a firing not yet read; false when the
  // timer is not usable or the system refused.
  bool ArmAt(const timespec& at);
  // Takes the timer out of the wait; a firing not yet read is forgotten.
  void Disarm();

  // What one read of the timer means: `got` is read()'s result, `error` its
  // errno. True when the timer fired (its count of firings was read) or was
  // cancelled because the clock was set (ECANCELED).
  static bool ReadEndsWait(ssize_t got, int error);

  // HostWaitSource.
  void AddWaits(std::vector<pollfd>& waits) override;
  void AfterWait(const pollfd* waits, std::size_t count) override;
  unsigned long Arrivals() const override { return arrivals_; }

 private:
  int fd_ = -1;
  bool armed_ = false;
  unsigned long arrivals_ = 0;
};

}  // namespace platform

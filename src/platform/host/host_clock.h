// The host's clock: local time from the system, a monotonic clock, and the
// waits, which all block in the event loop so that the serial lines keep
// moving, keys typed meanwhile stay buffered and an idle program takes no CPU.
// The idle wait ends at the wall clock's next minute: a timer on the wall
// clock (platform/host/minute_timer.h) fires then even across a suspend, and
// when the clock is set (NTP stepping it after boot) it ends the wait at once,
// so the clock on the screen is never a minute stale. Where no such timer can
// be had, the wait ends at a deadline on the monotonic clock, which a suspend
// or a setting of the clock leaves up to a minute late or early.
#pragma once

#include "platform/host/minute_timer.h"
#include "platform/time.h"
#include "platform/video.h"

namespace platform {

class HostEvents;

// Microseconds of the host's monotonic clock.
Ticks HostMonotonic();
// The host's local date and time now, to the hundredth (a leap second reads
// as :59); the one reading of local time, for the program and the tools.
DateTime HostLocalNow();
// The same in UTC, whatever the local time zone.
DateTime HostUtcNow();
// poll()'s timeout for a wait until `deadline` (kNever: -1, no end), in whole
// milliseconds rounded up, so that the wait never ends just short of the
// deadline and spins until it.
int PollTimeout(Ticks deadline, Ticks now);

class HostClock : public Clock {
 public:
  // `display` is shown before every wait; it may be null.
  HostClock(HostEvents& events, Display* display);
  ~HostClock() override;

  DateTime LocalNow() override { return HostLocalNow(); }
  Ticks Monotonic() override { return HostMonotonic(); }
  void Delay(unsigned milliseconds) override;
  // Returns on terminal input, on a remote client's request, when the
  // local minute changes or when the system's clock is set; the serial lines
  // move on meanwhile and signals are acted on.
  void Idle() override;
  void WaitForLine(Ticks most) override;

  // How long from now until the local clock shows the next minute.
  static Ticks UntilNextMinute();
  // The same, with the wall clock's time of that minute in `at`.
  static Ticks UntilNextMinute(timespec& at);

 private:
  void Show();
  HostEvents& events_;
  Display* display_;
  MinuteTimer minute_timer_;
};

}  // namespace platform

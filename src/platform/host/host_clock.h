// The host's clock: local time from the system, a monotonic clock, and the
// waits, which all block in the event loop so that the serial lines keep
// moving, keys typed meanwhile stay buffered and an idle program takes no CPU.
#pragma once

#include "platform/time.h"
#include "platform/video.h"

namespace platform {

class HostEvents;

// Microseconds of the host's monotonic clock.
Ticks HostMonotonic();
// The host's local date and time now, to the hundredth (a leap second reads
// as :59); the one reading of local time, for the program and the tools.
DateTime HostLocalNow();
// poll()'s timeout for a wait until `deadline` (kNever: -1, no end), in whole
// milliseconds rounded up, so that the wait never ends just short of the
// deadline and spins until it.
int PollTimeout(Ticks deadline, Ticks now);

class HostClock : public Clock {
 public:
  // `display` is shown before every wait; it may be null.
  HostClock(HostEvents& events, Display* display) : events_(events), display_(display) {}

  DateTime LocalNow() override { return HostLocalNow(); }
  Ticks Monotonic() override { return HostMonotonic(); }
  void Delay(unsigned milliseconds) override;
  // Returns on terminal input, on a remote client's request or when the
  // local minute changes; the serial lines move on meanwhile and signals are
  // acted on.
  void Idle() override;
  void WaitForLine(Ticks most) override;

  // How long from now until the local clock shows the next minute.
  static Ticks UntilNextMinute();

 private:
  void Show();
  HostEvents& events_;
  Display* display_;
};

}  // namespace platform

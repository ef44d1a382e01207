// Date and time of day, the millisecond delay and the idle call.
#pragma once

#include <cstdint>

namespace platform {

// Microseconds on a clock that only moves forward.
using Ticks = std::int64_t;
inline constexpr Ticks kNever = INT64_MAX;
inline constexpr Ticks kMillisecond = 1000;
inline constexpr Ticks kSecond = 1000 * kMillisecond;

struct DateTime {
  int year = 1980, month = 1, day = 1;  // the local date
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime LocalNow() = 0;
  virtual Ticks Monotonic() = 0;
  // Waits `milliseconds`; serial interrupts keep being delivered meanwhile and
  // keys typed meanwhile stay in the keyboard buffer.
  virtual void Delay(unsigned milliseconds) = 0;
  // The idle call of a program waiting for input: returns when input may be
  // waiting, when the minute of the clock may have changed, or after a short
  // while; serial interrupts are delivered meanwhile.
  virtual void Idle() = 0;
  // A short wait for the serial line (a program waiting for a full transmit
  // ring to drain): returns when the line may have moved on.
  virtual void WaitForLine(Ticks most) = 0;
};

}  // namespace platform

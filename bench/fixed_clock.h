// A clock for benchmarks: always the last noon of 1991, and waits that
// return at once.
#pragma once

#include "platform/time.h"

namespace bench {

class FixedClock : public platform::Clock {
 public:
  platform::DateTime LocalNow() override { return {1991, 12, 31, 12, 0, 0, 0}; }
  platform::Ticks Monotonic() override { return 0; }
  void Delay(unsigned) override {}
  void Idle() override {}
  void WaitForLine(platform::Ticks) override {}
};

}  // namespace bench

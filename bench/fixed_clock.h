// The benchmarks' clock: one fixed local time, and waits that return at once.
#pragma once

#include "platform/time.h"

namespace bench {

class FixedClock : public platform::Clock {
 public:
  explicit FixedClock(const platform::DateTime& now) : now_(now) {}
  platform::DateTime LocalNow() override { return now_; }
  platform::Ticks Monotonic() override { return 0; }
  void Delay(unsigned) override {}
  void Idle() override {}
  void WaitForLine(platform::Ticks) override {}

 private:
  platform::DateTime now_;
};

}  // namespace bench

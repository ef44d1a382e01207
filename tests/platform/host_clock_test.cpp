#include "platform/host/host_clock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host/event_loop.h"
#include "platform/keys.h"
#include "platform/virtual/virtual_pc.h"

namespace platform {
namespace {

TEST(HostClock, DelayRunsItsFullTimeAndKeepsKeysTypedMeanwhile) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  HostEvents events(ends[0], nullptr);
  VirtualDisplay display;
  HostClock clock(events, &display);

  // The key is on the terminal line when the delay begins, so the wait wakes
  // for it whatever the machine's load: the delay must take it in, keep it
  // and still wait its full time.
  ASSERT_EQ(write(ends[1], "k", 1), 1);
  EXPECT_FALSE(events.KeyWaiting());
  const Ticks start = clock.Monotonic();
  clock.Delay(8);
  const Ticks waited = clock.Monotonic() - start;

  EXPECT_GE(waited, 8 * kMillisecond);
  EXPECT_GE(display.presents, 1u);  // the screen is shown before the wait
  ASSERT_TRUE(events.KeyWaiting());
  EXPECT_EQ(events.TakeKey(), KeyOfChar('k'));
  EXPECT_FALSE(events.KeyWaiting());
  close(ends[0]);
  close(ends[1]);
}

TEST(HostClock, NextMinuteIsNeverMoreThanAMinuteAway) {
  const Ticks left = HostClock::UntilNextMinute();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 60 * kSecond + kMillisecond);
}

}  // namespace
}  // namespace platform

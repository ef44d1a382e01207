#include "platform/host/host_clock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <vector>

#include "platform/host/event_loop.h"
#include "platform/keys.h"
#include "platform/virtual/virtual_pc.h"
#include "tests/platform/timer_info.h"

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

// A wait source that notes each timer in the wait with what the system says
// of it, and ends the wait at once: its entry is a pipe with room to write.
class TimerProbe : public HostWaitSource {
 public:
  struct Seen {
    int fd;
    kestrel_test::TimerInfo info;
  };
  TimerProbe() { ok_ = pipe2(ends_, O_CLOEXEC) == 0; }
  ~TimerProbe() override {
    if (ok_) {
      close(ends_[0]);
      close(ends_[1]);
    }
  }
  bool ok() const { return ok_; }
  const std::vector<Seen>& timers() const { return timers_; }

  void AddWaits(std::vector<pollfd>& waits) override {
    for (const pollfd& wait : waits) {
      kestrel_test::TimerInfo info;
      if (kestrel_test::ReadTimerInfo(wait.fd, info)) timers_.push_back({wait.fd, info});
    }
    waits.push_back({ends_[1], POLLOUT, 0});
  }
  void AfterWait(const pollfd* waits, std::size_t count) override {
    if (count == 1 && (waits[0].revents & POLLOUT) != 0) ++arrivals_;
  }
  unsigned long Arrivals() const override { return arrivals_; }

 private:
  int ends_[2] = {-1, -1};
  bool ok_ = false;
  std::vector<Seen> timers_;
  unsigned long arrivals_ = 0;
};

// The idle wait holds the wall clock's timer, armed for the next minute at
// most a minute away, for that time of the wall clock and to be cancelled
// when the clock is set; after the wait it is disarmed.
TEST(HostClock, TheIdleWaitHoldsTheWallClocksTimerForTheNextMinute) {
  HostEvents events(-1, nullptr);
  VirtualDisplay display;
  HostClock clock(events, &display);
  TimerProbe probe;
  ASSERT_TRUE(probe.ok());
  events.AddSource(&probe);
  clock.Idle();
  events.RemoveSource(&probe);

  ASSERT_EQ(probe.timers().size(), 1u);
  const kestrel_test::TimerInfo& info = probe.timers()[0].info;
  EXPECT_EQ(info.clock, CLOCK_REALTIME);
  EXPECT_EQ(info.settime_flags, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
  EXPECT_TRUE(info.Armed());
  EXPECT_LE(info.left_seconds, 60);
  kestrel_test::TimerInfo after;
  ASSERT_TRUE(kestrel_test::ReadTimerInfo(probe.timers()[0].fd, after));
  EXPECT_FALSE(after.Armed());
}

TEST(HostClock, NextMinuteIsNeverMoreThanAMinuteAway) {
  const Ticks left = HostClock::UntilNextMinute();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 60 * kSecond + kMillisecond);
}

}  // namespace
}  // namespace platform

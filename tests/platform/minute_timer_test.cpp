#include "platform/host/minute_timer.h"

#include <gtest/gtest.h>
#include <sys/timerfd.h>

#include <cerrno>
#include <ctime>

#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "tests/platform/timer_info.h"

namespace platform {
namespace {

// The wall clock `milliseconds` from now.
timespec WallClockIn(long milliseconds) {
  timespec at{};
  clock_gettime(CLOCK_REALTIME, &at);
  at.tv_nsec += milliseconds * 1000000L;
  at.tv_sec += at.tv_nsec / 1000000000L;
  at.tv_nsec %= 1000000000L;
  return at;
}

bool WallClockPast(const timespec& at) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec > at.tv_sec || (now.tv_sec == at.tv_sec && now.tv_nsec > at.tv_nsec);
}

std::size_t EntriesInWait(MinuteTimer& timer) {
  std::vector<pollfd> waits;
  timer.AddWaits(waits);
  return waits.size();
}

// The descriptor the timer is waited on by; -1 while it is not armed.
int DescriptorOf(MinuteTimer& timer) {
  std::vector<pollfd> waits;
  timer.AddWaits(waits);
  return waits.empty() ? -1 : waits[0].fd;
}

// Pumps until the timer reports something or `done` holds, for at most 30 s.
template <typename Done>
void PumpUntil(HostEvents& events, const MinuteTimer& timer, Done done) {
  const Ticks limit = HostMonotonic() + 30 * kSecond;
  while (timer.Arrivals() == 0 && !done() && HostMonotonic() < limit) {
    events.Pump(20 * kMillisecond);
  }
}

TEST(MinuteTimer, FiresAtTheWallClockTimeItWasArmedFor) {
  HostEvents events(-1, nullptr);
  MinuteTimer timer;
  events.AddSource(&timer);
  ASSERT_TRUE(timer.Usable());
  EXPECT_EQ(EntriesInWait(timer), 0u);

  const timespec at = WallClockIn(30);
  ASSERT_TRUE(timer.ArmAt(at));
  EXPECT_EQ(EntriesInWait(timer), 1u);
  PumpUntil(events, timer, [] { return false; });
  EXPECT_EQ(timer.Arrivals(), 1u);
  EXPECT_TRUE(WallClockPast(at));
  EXPECT_EQ(events.source_arrivals(), 1u);

  // One firing is one arrival: the timer does not go on reporting it.
  events.Pump(0);
  EXPECT_EQ(timer.Arrivals(), 1u);
  timer.Disarm();
  EXPECT_EQ(EntriesInWait(timer), 0u);
}

// As the system has it: on the wall clock, for an absolute time of it, and
// cancelled when the clock is set; disarmed, it has no time left to run.
TEST(MinuteTimer, IsArmedForATimeOfTheWallClockAndCancelledWhenTheClockIsSet) {
  MinuteTimer timer;
  ASSERT_TRUE(timer.Usable());
  ASSERT_TRUE(timer.ArmAt(WallClockIn(3600 * 1000L)));
  const int fd = DescriptorOf(timer);
  ASSERT_GE(fd, 0);
  kestrel_test::TimerInfo info;
  ASSERT_TRUE(kestrel_test::ReadTimerInfo(fd, info));
  EXPECT_EQ(info.clock, CLOCK_REALTIME);
  EXPECT_EQ(info.settime_flags, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET);
  EXPECT_TRUE(info.Armed());
  EXPECT_GE(info.left_seconds, 3500);
  EXPECT_LT(info.left_seconds, 3600);

  timer.Disarm();
  ASSERT_TRUE(kestrel_test::ReadTimerInfo(fd, info));
  EXPECT_FALSE(info.Armed());
}

TEST(MinuteTimer, DisarmedOrArmedAgainForLaterItReportsNothingAtTheFirstTime) {
  HostEvents events(-1, nullptr);
  MinuteTimer timer;
  events.AddSource(&timer);
  ASSERT_TRUE(timer.Usable());

  // Disarmed before its time: out of the wait, and silent past that time.
  const timespec first = WallClockIn(30);
  ASSERT_TRUE(timer.ArmAt(first));
  timer.Disarm();
  EXPECT_FALSE(timer.Armed());
  EXPECT_EQ(EntriesInWait(timer), 0u);
  PumpUntil(events, timer, [&] { return WallClockPast(first); });
  events.Pump(50 * kMillisecond);
  EXPECT_EQ(timer.Arrivals(), 0u);

  // Armed for an hour on, after being armed for a moment on: the later time
  // replaces the earlier, which passes unreported while the timer is waited on.
  const timespec soon = WallClockIn(30);
  ASSERT_TRUE(timer.ArmAt(soon));
  ASSERT_TRUE(timer.ArmAt(WallClockIn(3600 * 1000L)));
  EXPECT_EQ(EntriesInWait(timer), 1u);
  PumpUntil(events, timer, [&] { return WallClockPast(soon); });
  events.Pump(50 * kMillisecond);
  EXPECT_EQ(timer.Arrivals(), 0u);
  timer.Disarm();
}

TEST(MinuteTimer, AReadEndsTheWaitWhenTheTimerFiredOrTheClockWasSet) {
  struct Case {
    const char* what;
    ssize_t got;
    int error;
    bool ends;
  };
  const Case cases[] = {
      {"the count of firings", 8, 0, true},
      {"the clock was set", -1, ECANCELED, true},
      {"nothing yet", -1, EAGAIN, false},
      {"interrupted", -1, EINTR, false},
      {"a broken descriptor", -1, EBADF, false},
      {"a short read", 4, 0, false},
      {"end of file", 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinuteTimer::ReadEndsWait(c.got, c.error), c.ends) << c.what;
  }
}

TEST(MinuteTimer, TheNextMinuteOnTheWallClockIsTheOneTheIdleWaitCountsTo) {
  timespec before{};
  clock_gettime(CLOCK_REALTIME, &before);
  timespec at{};
  const Ticks left = HostClock::UntilNextMinute(at);
  timespec after{};
  clock_gettime(CLOCK_REALTIME, &after);
  std::tm local{};
  localtime_r(&at.tv_sec, &local);
  // A millisecond into the local clock's next minute, within the minute ahead.
  EXPECT_EQ(local.tm_sec, 0);
  EXPECT_EQ(at.tv_nsec, 1000000L);
  EXPECT_GT(at.tv_sec, before.tv_sec);
  EXPECT_LE(at.tv_sec, after.tv_sec + 60);
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 60 * kSecond + kMillisecond);
}

}  // namespace
}  // namespace platform

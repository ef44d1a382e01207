// A tool's stop requests: Ctrl-C and SIGTERM, while caught, end nothing and
// interrupt no call; they wait until asked for, the first one taken puts the
// signals' mask back, and a wait for one leaves errno as it was (Hamlib's
// reader sleeps after every byte when it finds EAGAIN left there). The
// signals are raised on the test's own thread, where they are blocked.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "platform/host/stop_requests.h"

namespace {

bool Blocked(int signal_number) {
  sigset_t mask;
  sigprocmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, signal_number) == 1;
}

TEST(HostStopRequests, ASignalWaitsUntilAskedForAndTheFirstTakenUnblocksThem) {
  const struct {
    int signal;
    bool asked_by_waiting;
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGINT, true}, {SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    platform::CatchStopRequests();
    EXPECT_TRUE(Blocked(SIGINT));
    EXPECT_TRUE(Blocked(SIGTERM));
    EXPECT_EQ(platform::StopRequest(), 0);
    raise(c.signal);  // pending: the process goes on
    // A wait for one ends at once when one is there.
    const int taken = c.asked_by_waiting ? platform::WaitForStopRequest(60 * platform::kSecond)
                                         : platform::StopRequest();
    EXPECT_EQ(taken, c.signal);
    EXPECT_EQ(platform::StopRequest(), c.signal);
    EXPECT_FALSE(Blocked(c.signal));  // a second one has the system's action
    platform::ReleaseStopRequests();
    EXPECT_FALSE(Blocked(SIGINT));
    EXPECT_FALSE(Blocked(SIGTERM));
  }
}

TEST(HostStopRequests, AWaitThatTimesOutLeavesErrnoAsItWas) {
  platform::CatchStopRequests();
  errno = ENOENT;
  EXPECT_EQ(platform::WaitForStopRequest(platform::kMillisecond), 0);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_EQ(platform::StopRequest(), 0);
  EXPECT_EQ(errno, 0);
  // One raised after the last look is taken, not delivered, when released.
  raise(SIGTERM);
  platform::ReleaseStopRequests();
  EXPECT_EQ(platform::StopRequest(), SIGTERM);
  EXPECT_FALSE(Blocked(SIGTERM));
}

}  // namespace

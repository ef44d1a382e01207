// The headless harness keeps its word: a check of the script that the
// program never reached fails the test instead of passing unseen, and a
// harness without directories of its own runs nothing rather than run the
// program somewhere shared; a wait up to a moment of the virtual clock ends
// there.
#include "tests/support/program_harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_directory.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;

// On the usage screen any key ends the program: a check after that key
// would look at nothing.
TEST(ProgramHarnessTest, ACheckTheProgramNeverReachedFailsTheTest) {
  ProgramHarness harness;
  bool before = false, after = false;
  harness.pc.Check([&] { before = true; });
  harness.pc.Key(platform::KeyOfChar('q'));
  harness.pc.Check([&] { after = true; });
  ProgramRun run;
  EXPECT_NONFATAL_FAILURE(run = harness.Run({}), "this check never ran");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
}

// Every check reached: nothing is reported.
TEST(ProgramHarnessTest, ChecksThatRanReportNothing) {
  ProgramHarness harness;
  int ran = 0;
  harness.pc.Check([&] { ++ran; });
  harness.pc.Key(platform::KeyOfChar('q'));
  EXPECT_EQ(harness.Run({}).exit_code, 0);
  EXPECT_EQ(ran, 1);
}

// A wait up to a moment of the virtual clock ends at that moment exactly,
// whatever the program spent before it (a tuning waits 500 ms for the
// receiver), and a moment already past lets no time pass.
TEST(ProgramHarnessTest, AWaitUntilAMomentEndsThere) {
  ProgramHarness harness;
  harness.pc.clock.SetLocalTime(platform::DateTime{2028, 2, 29, 23, 58, 0, 0});
  std::vector<platform::Ticks> at;
  std::vector<std::string> clock;
  const auto note = [&] {
    at.push_back(harness.pc.clock.Monotonic());
    clock.push_back(kestrel_test::RowText(platform::Video(), 24, 74, 78));
  };
  harness.pc.Key(platform::KeyOfChar('f'));
  harness.pc.Type("9410");
  harness.pc.Key(platform::key::kCtrlEnter);
  harness.pc.WaitUntil(60 * platform::kSecond - 1);
  harness.pc.Check(note);
  harness.pc.WaitUntil(120 * platform::kSecond);
  harness.pc.Check(note);
  harness.pc.WaitUntil(30 * platform::kSecond);
  harness.pc.Check(note);
  harness.Run({"2", "0"});
  EXPECT_EQ(at, (std::vector<platform::Ticks>{60 * platform::kSecond - 1, 120 * platform::kSecond,
                                              120 * platform::kSecond}));
  EXPECT_EQ(clock, (std::vector<std::string>{"23:58", "00:00", "00:00"}));
}

// A temporary directory that cannot be made fails the test, and the
// program is not run at all.
TEST(ProgramHarnessTest, NoTemporaryDirectoryFailsInsteadOfRunningElsewhere) {
  const kestrel_test::ScopedEnvironment tmpdir("TMPDIR", "/nonexistent/kestrel-tmp");
  EXPECT_TRUE(kestrel_test::TemporaryDirectory("kestrel-none").path().empty());
  bool ran = false;
  EXPECT_NONFATAL_FAILURE(
      {
        ProgramHarness harness;
        harness.pc.Check([&] { ran = true; });
        harness.pc.Key(platform::KeyOfChar('q'));
        harness.Run({});
      },
      "temporary directories");
  EXPECT_FALSE(ran);
}

}  // namespace

// kestrel-stm tune, the built tool against Hamlib's real rigctld on its dummy
// rig (a constant S-meter): it tunes, reads back and says what the rig is
// on; $KESTREL_RIG and --rig choose the rig; each way it can fail has its
// exit code and one line naming the binding; a rig that takes a frequency
// and stays put fails; and a tool whose Hamlib module is not installed says
// so, while its file commands still work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/far_end/rigctl_peers.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Quoted;
using kestrel_test::Rigctl;
using kestrel_test::ToolRun;

class KestrelStmTune : public kestrel_test::ToolTest {
 protected:
  KestrelStmTune() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    if (IsSkipped()) return;
    if (const char* value = std::getenv("KESTREL_RIG")) saved_ = value;
    unsetenv("KESTREL_RIG");
  }
  void TearDown() override {
    if (saved_) {
      setenv("KESTREL_RIG", saved_->c_str(), 1);
    } else {
      unsetenv("KESTREL_RIG");
    }
    ToolTest::TearDown();
  }
  ToolRun Tune(const std::string& arguments) {
    return kestrel_test::RunTool(tool, "tune " + arguments, dir);
  }
  // A real rigctld on the dummy rig with its constant S-meter, or a skip.
  bool StartRigctld() {
    if (!kestrel_test::HaveRigctld()) return false;
    rigctld_.emplace("static_data=1");
    return rigctld_->running();
  }
  std::string Rig() { return "rigctld:" + rigctld_->Address(); }

  std::optional<kestrel_test::Rigctld> rigctld_;

 private:
  std::optional<std::string> saved_;
};

TEST_F(KestrelStmTune, TunesARealRigctldAndSaysWhatItReadsBack) {
  if (!StartRigctld()) GTEST_SKIP() << "rigctld is not installed";
  const ToolRun run = Tune("9420 --mode am --bandwidth narr --rig " + Rig());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "9420.000 kHz  AM  Narr 2400 Hz  S7 ███████░░░░░░░░\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Rigctl(rigctld_->Address(), "f"), "9420000");
  EXPECT_EQ(Rigctl(rigctld_->Address(), "m"), "AM\n2400");

  // A frequency alone leaves the mode and passband as they are.
  const ToolRun again = Tune("5005.5 --rig " + Rig());
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, "5005.500 kHz  AM  Narr 2400 Hz  S7 ███████░░░░░░░░\n");
  // A mode alone gets its normal passband.
  const ToolRun usb = Tune("7120 --mode USB --rig " + Rig());
  EXPECT_EQ(usb.out, "7120.000 kHz  USB  Inter 2400 Hz  S7 ███████░░░░░░░░\n");
}

TEST_F(KestrelStmTune, KestrelRigNamesTheRigAndTheRigOptionWins) {
  if (!StartRigctld()) GTEST_SKIP() << "rigctld is not installed";
  setenv("KESTREL_RIG", Rig().c_str(), 1);
  ToolRun run = Tune("6070");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Rigctl(rigctld_->Address(), "f"), "6070000");
  const std::string nobody = "127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());
  run = Tune("6080 --rig rigctld:" + nobody);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(Rigctl(rigctld_->Address(), "f"), "6070000");
}

TEST_F(KestrelStmTune, EachFailureHasItsCodeAndOneLineNamingTheBinding) {
  if (!StartRigctld()) GTEST_SKIP() << "rigctld is not installed";
  const std::string rig = Rig();
  const std::string nobody =
      "rigctld:127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());
  const struct {
    const char* variable;  // $KESTREL_RIG, or null
    std::string arguments;
    int exit_code;
    std::string first_line;  // of stderr; the start of it where it ends in Hamlib's words
  } cases[] = {
      {nullptr, "9420 --mode fax --rig " + rig, 1,
       "kestrel-stm: " + rig + ": the rig has no FAX mode"},
      {nullptr, "9420 --mode fm --bandwidth wide --rig " + rig, 1,
       "kestrel-stm: " + rig + ": the rig has no Wide passband in FM"},
      {nullptr, "9420 --rig " + nobody, 1,
       "kestrel-stm: " + nobody +
           ": the rig cannot be reached: IO error (network_open: failed to "
           "connect to " +
           nobody.substr(8)},
      {nobody.c_str(), "9420", 1, "kestrel-stm: " + nobody + ": the rig cannot be reached: "},
      {nullptr, "9420 --rig localhost:4532", 2,
       "kestrel-stm: --rig: \"localhost:4532\" is not rigctld:HOST[:PORT] or "
       "hamlib:MODEL:DEVICE[:SPEED]"},
      {"rigctld:", "9420", 2,
       "kestrel-stm: KESTREL_RIG=rigctld:: not rigctld:HOST[:PORT] or hamlib:MODEL:DEVICE[:SPEED]"},
      {nullptr, "0 --rig " + rig, 2, "kestrel-stm: 0: is not above 0 kHz"},
      {nullptr, "9420 --mode SAM --rig " + rig, 2,
       "kestrel-stm: --mode: \"SAM\" is not AM, USB, LSB, CW, FM, RTTY or FAX"},
      {nullptr, "9420 --bandwidth aux --rig " + rig, 2,
       "kestrel-stm: --bandwidth: \"aux\" is not wide, inter or narr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    if (c.variable != nullptr) {
      setenv("KESTREL_RIG", c.variable, 1);
    } else {
      unsetenv("KESTREL_RIG");
    }
    const ToolRun run = Tune(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.substr(0, c.first_line.size()), c.first_line) << run.err;
    // A rig's problem is the one line; wrong usage has the usage after it.
    if (c.exit_code == 1) {
      EXPECT_EQ(run.err, first + "\n");
    } else {
      EXPECT_NE(run.err.find("\nusage: kestrel-stm"), std::string::npos);
    }
  }
}

// A rig that takes the frequency and stays where it was; it has no S-meter.
TEST_F(KestrelStmTune, ARigThatDoesNotReadBackTheFrequencyFails) {
  kestrel_test::RestrictedRigctl peer;
  peer.stays_put = true;
  const std::string rig = "rigctld:" + peer.Address();
  const ToolRun run = Tune("9420 --rig " + rig);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out.substr(0, 18), "7000.000 kHz  AM  ") << run.out;
  EXPECT_EQ(run.out.find(" S"), std::string::npos) << run.out;
  EXPECT_EQ(run.err,
            "kestrel-stm: " + rig + ": the rig reads back 7000.000 kHz, not 9420.000 kHz\n");
}

// The tool alone in a directory, without the Hamlib module beside it or
// where it is installed: tune says so and the file commands work.
TEST_F(KestrelStmTune, WithoutTheHamlibModuleTuneSaysSoAndTheFileCommandsWork) {
  const std::string alone = dir + "/bin/kestrel-stm";
  std::filesystem::create_directories(dir + "/bin");
  std::filesystem::copy_file(tool, alone);
  ToolRun run = kestrel_test::RunTool(alone, "tune 9420", dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  const std::string expected =
      "kestrel-stm: rigctld:localhost:4532: Hamlib support is not installed (kestrel-hamlib.so is "
      "in neither " +
      dir + "/bin nor ";
  EXPECT_EQ(run.err.substr(0, expected.size()), expected) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;

  kestrel_test::WriteBytes(path, kestrel_test::RadioAlphaFile());
  run = kestrel_test::RunTool(alone, "check " + Quoted(path), dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
}

}  // namespace

// A tool's rig through libhamlib: against Hamlib's dummy rig in process
// (each mode and passband set by the program's mapping and read back, its
// S-meter, what it lacks refused with the rig left open), and through the
// network model against a real rigctld that is stopped under it (the rig is
// lost, and opens again when the daemon is back) and one nobody serves.
#include "platform/far_end/hamlib_tool_rig.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <memory>
#include <string>

#include "tests/platform/far_end/rigctl_peers.h"

namespace platform {
namespace {

constexpr int kUnknown = RigMode::kUnknown;

RigBinding Binding(int model, std::string device) {
  RigBinding binding;
  binding.model = model;
  binding.device = std::move(device);
  return binding;
}

class DummyToolRig : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(rig_.Open(reason)) << reason;
  }
  HamlibToolRig rig_{Binding(RIG_MODEL_DUMMY, "/dev/null")};
};

TEST_F(DummyToolRig, TunesAndReadsBackInHertz) {
  std::string reason;
  for (const std::int64_t hertz : {7120000LL, 9420500LL, 15000001LL}) {
    ASSERT_EQ(rig_.SetFrequency(hertz, reason), RigCall::kDone) << reason;
    std::int64_t read = 0;
    ASSERT_EQ(rig_.ReadFrequency(read, reason), RigCall::kDone) << reason;
    EXPECT_EQ(read, hertz);
  }
}

TEST_F(DummyToolRig, ModesAndPassbandsByTheProgramsMapping) {
  // The dummy's passbands (Hamlib 4.5): AM 10000/8000/2400 Hz wide, normal
  // and narrow; USB 3000/2400/1800; CW 2400/500/50.
  const struct {
    int mode;
    int bandwidth;
    const char* name;
    long passband_hz;
    int read_bandwidth;
  } cases[] = {
      {4, 0, "AM", 10000, 0},       {4, 1, "AM", 8000, 1},      {4, 2, "AM", 2400, 2},
      {4, kUnknown, "AM", 8000, 1}, {2, 2, "USB", 1800, 2},     {3, 0, "LSB", 3000, 0},
      {1, kUnknown, "CW", 500, 1},  {kUnknown, 2, "CW", 50, 2},  // the mode kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bandwidth));
    std::string reason;
    ASSERT_EQ(rig_.SetMode(c.mode, c.bandwidth, reason), RigCall::kDone) << reason;
    RigMode mode;
    ASSERT_EQ(rig_.ReadMode(mode, reason), RigCall::kDone) << reason;
    EXPECT_EQ(mode.name, c.name);
    EXPECT_EQ(mode.passband_hz, c.passband_hz);
    EXPECT_EQ(mode.bandwidth, c.read_bandwidth);
    if (c.mode != kUnknown) {
      EXPECT_EQ(mode.mode, c.mode);
    }
  }
}

TEST_F(DummyToolRig, WhatTheRigLacksIsRefusedAndTheRigStaysOpen) {
  std::string reason;
  EXPECT_EQ(rig_.SetMode(6, kUnknown, reason), RigCall::kRefused);
  EXPECT_EQ(reason, "the rig has no FAX mode");
  EXPECT_EQ(rig_.SetMode(5, 0, reason), RigCall::kRefused);
  EXPECT_EQ(reason, "the rig has no Wide passband in FM");

  ASSERT_TRUE(rig_.HasStrength());
  int db = 1000;
  ASSERT_EQ(rig_.ReadStrength(db, reason), RigCall::kDone) << reason;
  EXPECT_GE(db, -60);
  EXPECT_LE(db, 60);
  rig_.rig()->state.has_get_level &= ~RIG_LEVEL_STRENGTH;
  EXPECT_FALSE(rig_.HasStrength());
  EXPECT_EQ(rig_.ReadStrength(db, reason), RigCall::kRefused);

  std::int64_t hertz = 0;
  EXPECT_EQ(rig_.ReadFrequency(hertz, reason), RigCall::kDone) << reason;
}

TEST(NetworkToolRig, ARigctldStoppedUnderTheRigLosesItUntilItIsBack) {
  if (!kestrel_test::HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
  kestrel_test::Rigctld rigctld("static_data=1");
  ASSERT_TRUE(rigctld.running());
  HamlibToolRig rig(Binding(RIG_MODEL_NETRIGCTL, rigctld.Address()));
  std::string reason;
  ASSERT_TRUE(rig.Open(reason)) << reason;
  ASSERT_EQ(rig.SetFrequency(5005000, reason), RigCall::kDone) << reason;
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "f"), "5005000");
  // The daemon tells the network model that the dummy has an S-meter.
  ASSERT_TRUE(rig.HasStrength());
  int db = 0;
  ASSERT_EQ(rig.ReadStrength(db, reason), RigCall::kDone) << reason;
  EXPECT_EQ(db, -12);  // the dummy's constant level (S7)

  rigctld.Stop();
  std::int64_t hertz = 0;
  EXPECT_EQ(rig.ReadFrequency(hertz, reason), RigCall::kLost);
  EXPECT_EQ(rig.rig(), nullptr);
  ASSERT_TRUE(rigctld.Start());
  ASSERT_TRUE(rig.Open(reason)) << reason;
  ASSERT_EQ(rig.ReadFrequency(hertz, reason), RigCall::kDone) << reason;
}

TEST(NetworkToolRig, ADaemonThatCannotBeReachedSaysSoInHamlibsWords) {
  const std::string address = "127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());
  HamlibToolRig rig(Binding(RIG_MODEL_NETRIGCTL, address));
  std::string reason;
  EXPECT_FALSE(rig.Open(reason));
  EXPECT_EQ(reason.rfind("IO error (network_open: failed to connect to " + address, 0), 0u)
      << reason;
}

}  // namespace
}  // namespace platform

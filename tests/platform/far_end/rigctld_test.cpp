// A rig behind Hamlib's network model (KESTREL_COMn=rigctld:HOST:PORT), as the
// program's UART drives it: against a real rigctld on Hamlib's dummy rig,
// checked with Hamlib's own client, stopped and started again under the line;
// and against a rig that lacks things, and one that stops answering.
#include <gtest/gtest.h>
#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/hamlib_rig.h"
#include "platform/far_end/rig_device.h"
#include "tests/platform/far_end/rigctl_peers.h"

namespace platform {
namespace {

using kestrel_test::HaveRigctld;
using kestrel_test::RestrictedRigctl;
using kestrel_test::Rigctl;

constexpr Ticks kCharacter = 8333;  // at 1200 baud 8N1

// The device for a KESTREL_COM1 value, as the UART drives it.
class NetworkRig {
 public:
  explicit NetworkRig(const std::string& value) : device_(MakeRigDevice(value, MakeHamlibRig)) {
    rig_ = dynamic_cast<RigDevice*>(device_.get());
  }
  bool Open(std::string& reason) { return device_->Open(reason); }
  RigDevice& device() { return *rig_; }

  // Sends a burst as the UART would, from `at`, and waits (a generous
  // while at most) until its answer came: the status line, or nothing when
  // the rig is lost.
  std::string Exchange(const std::string& burst, Ticks at) {
    for (char c : burst) {
      device_->Transmit(static_cast<std::uint8_t>(c), at);
      at += kCharacter;
    }
    at += 3 * kCharacter;
    const int before = rig_->answers();
    for (int i = 0; i < 3000 && rig_->answers() == before; ++i) {
      pollfd entry{device_->WaitDescriptor(), device_->WaitEvents(), 0};
      poll(&entry, 1, 10);
      device_->MoveBytes(entry.revents, at);
    }
    EXPECT_EQ(rig_->answers(), before + 1) << burst;
    std::string got;
    std::uint8_t byte;
    while (device_->Receive(at, byte)) got += static_cast<char>(byte);
    return got;
  }

 private:
  std::unique_ptr<SerialDevice> device_;
  RigDevice* rig_ = nullptr;
};

// A real rigctld, and the device opened on it.
class Rigctld : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
    rigctld_ = std::make_unique<kestrel_test::Rigctld>();
    ASSERT_TRUE(rigctld_->running());
    rig_ = std::make_unique<NetworkRig>("rigctld:" + rigctld_->Address());
    std::string reason;
    ASSERT_TRUE(rig_->Open(reason)) << reason;
  }

  std::unique_ptr<kestrel_test::Rigctld> rigctld_;
  std::unique_ptr<NetworkRig> rig_;
};

TEST_F(Rigctld, TheNetworkModelTunesARealRigctld) {
  kestrel_test::Rigctld& rigctld = *rigctld_;
  NetworkRig& rig = *rig_;
  const std::string line = rig.Exchange("H1F00712000D2B2", 1 * kSecond);
  EXPECT_EQ(line.substr(0, 17), "C000F00712000D2B2");
  EXPECT_EQ(Rigctl(rigctld.Address(), "f"), "7120000");
  EXPECT_EQ(Rigctl(rigctld.Address(), "m"), "USB\n1800");
  rig.Exchange("G0A1", 2 * kSecond);
  EXPECT_EQ(Rigctl(rigctld.Address(), "l AGC"), "3");  // RIG_AGC_SLOW
  EXPECT_EQ(Rigctl(rigctld.Address(), "l ATT"), "10");
  // Memory-store mode: the channel, then the settings and the store.
  EXPECT_EQ(rig.Exchange("C007", 3 * kSecond).substr(0, 4), "C007");
  rig.Exchange("H1F00941000D4B0G1A0E1", 4 * kSecond);
  EXPECT_EQ(Rigctl(rigctld.Address(), "e"), "7");
  EXPECT_TRUE(rig.device().Notes().empty());
}

TEST_F(Rigctld, ARigctldStoppedAndStartedAgainTakesTheNextTuning) {
  kestrel_test::Rigctld& rigctld = *rigctld_;
  NetworkRig& rig = *rig_;
  ASSERT_FALSE(rig.Exchange("H1F00712000", 1 * kSecond).empty());

  rigctld.Stop();
  // Silent, as an unplugged adapter: no status line, the program goes on.
  EXPECT_EQ(rig.Exchange("H1F00941000", 2 * kSecond), "");
  EXPECT_TRUE(rig.device().RigLost());
  ASSERT_TRUE(rigctld.Start());
  // The next tuning opens the rig again and arrives.
  EXPECT_EQ(rig.Exchange("H1F00950000", 4 * kSecond).substr(0, 13), "C000F00950000");
  EXPECT_EQ(Rigctl(rigctld.Address(), "f"), "9500000");
  EXPECT_FALSE(rig.device().RigLost());
}

TEST(NetworkRig, ADaemonThatCannotBeReachedLeavesThePortWithoutHardware) {
  const std::string address = "127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());
  NetworkRig rig("rigctld:" + address);
  std::string reason;
  EXPECT_FALSE(rig.Open(reason));
  EXPECT_EQ(reason.rfind("rigctld:" + address + ": IO error (network_open: failed to connect", 0),
            0u)
      << reason;
}

TEST(NetworkRig, ARigThatLacksThingsIsToldOnceAndReportsWhatItHas) {
  RestrictedRigctl peer;
  NetworkRig rig("rigctld:" + peer.Address());
  std::string reason;
  ASSERT_TRUE(rig.Open(reason)) << reason;
  const std::string name = "rigctld:" + peer.Address();

  // No memory channels: none is selected, and the line says so ("???").
  EXPECT_EQ(rig.Exchange("H1C005", 1 * kSecond).substr(0, 4), "C???");
  // FAX, AGC, attenuator and the store are skipped; the frequency is tuned.
  const std::string line = rig.Exchange("H1F00712000D6B0G0A1E1", 2 * kSecond);
  EXPECT_EQ(line, "C???F00712000D4B0G9A9\r\n");
  rig.Exchange("D6G0A1E1", 3 * kSecond);
  const std::vector<std::string> notes = {
      name + ": cannot select memory channel 5 (Feature not available)",
      name + ": the rig has no FAX mode",
      name + ": the rig's AGC cannot be set",
      name + ": the rig has no attenuator",
      name + ": the rig cannot store into its memory channels",
  };
  EXPECT_EQ(rig.device().Notes(), notes);
}

TEST(NetworkRig, ARigThatStopsAnsweringGivesNoStatusLine) {
  RestrictedRigctl peer;
  NetworkRig rig("rigctld:" + peer.Address());
  std::string reason;
  ASSERT_TRUE(rig.Open(reason)) << reason;
  ASSERT_FALSE(rig.Exchange("H1F00712000", 1 * kSecond).empty());
  peer.silent = true;
  // The device goes on at once; only the rig's thread waits for the answer
  // that never comes, and gives up at Hamlib's timeout.
  EXPECT_EQ(rig.Exchange("H1F00941000", 2 * kSecond), "");
  EXPECT_TRUE(rig.device().RigLost());
  peer.silent = false;
  EXPECT_EQ(rig.Exchange("H1F00950000", 4 * kSecond).substr(0, 13), "C???F00950000");
}

}  // namespace
}  // namespace platform

// SendSettings and the memory-store sequence against the serial driver and
// a scripted receiver, without the screens.
#include "receiver/send_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual/virtual_pc.h"
#include "receiver/settings.h"
#include "receiver/status_line.h"
#include "serial/com.h"
#include "tests/support/scripted_line.h"

namespace {

using kestrel_test::ScriptedLine;

// Where the tunings of these tests come from, for the routine told of each.
const receiver::TuningOrigin kOrigin{receiver::TuningSource::kFreq};

class SendSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto line = std::make_unique<ScriptedLine>();
    line_ = line.get();
    pc_.machine->AttachUart(0x2F8, 3, std::move(line));
    pc_.Install();
    serial::com_register_exit_handler();
    std::uint16_t result = 0;
    serial::com_install(2, result);
    ASSERT_EQ(result, serial::kInstalled);
    serial::com_set_speed(1200);
    serial::com_set_parity(0, 1);
    receiver::SetReceiverStartupValues();
    receiver::StatusBar = nullptr;
  }
  void TearDown() override {
    serial::com_deinstall();
    platform::SetExitRoutine(nullptr);
  }
  // What went out since the last call.
  std::string Sent() {
    std::string s = line_->sent.substr(taken_);
    taken_ = line_->sent.size();
    return s;
  }

  platform::VirtualPc pc_;
  ScriptedLine* line_ = nullptr;
  std::size_t taken_ = 0;
};

TEST_F(SendSettingsTest, WithNothingChangedOnlyTheRemoteCommandGoes) {
  using receiver::ReceiverSettings;
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H0");
  ReceiverSettings.RemoteOn = true;
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H1");
  receiver::MemoryStoreMode = true;
  receiver::NextMemoryChannel = 199;
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H1E1");
  EXPECT_EQ(receiver::NextMemoryChannel, 0) << "199 is followed by 0";
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H1E1");
  EXPECT_EQ(receiver::NextMemoryChannel, 1);
}

TEST_F(SendSettingsTest, AChangedChannelGoesAloneAndTheRestFollowsOnceItIsConfirmed) {
  using receiver::ReceiverSettings;
  using receiver::SentSettings;
  ReceiverSettings.channel = 5;
  ReceiverSettings.mode = 2;
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H0C005");
  EXPECT_EQ(SentSettings.mode, 4) << "the mode was not sent";
  EXPECT_EQ(SentSettings.channel, 0) << "only a reply confirms the channel";
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H0C005") << "no reply came: the channel again";
  SentSettings.channel = 5;  // as a reply would report it
  receiver::SendSettings(kOrigin);
  EXPECT_EQ(Sent(), "H0D2");
}

TEST_F(SendSettingsTest, FrequenciesBelowNinetyKilohertzAreNotSentNorRecorded) {
  using receiver::ReceiverSettings;
  using receiver::SentSettings;
  const struct {
    double khz;
    const char* sent;
    double recorded;
  } cases[] = {
      {89.99, "H0", receiver::EmptyReal},
      {90.0, "H0F00009000", 90.0},
      {90.0, "H0", 90.0},
      {7120.0, "H0F00712000", 7120.0},
      {receiver::EmptyReal, "H0", 7120.0},
      {456000.0, "H0F45600000", 456000.0},
  };
  for (const auto& c : cases) {
    ReceiverSettings.frequency = c.khz;
    receiver::SendSettings(kOrigin);
    EXPECT_EQ(Sent(), c.sent) << c.khz;
    EXPECT_EQ(SentSettings.frequency, c.recorded) << c.khz;
  }
}

TEST_F(SendSettingsTest, TuningInMemoryStoreModeSelectsTheChannelAndStoresEverything) {
  receiver::MemoryStoreMode = true;
  receiver::NextMemoryChannel = 12;
  receiver::ReceiverSettings.channel = receiver::SentSettings.channel = 12;
  // The receiver answers the channel selection and the store alike.
  line_->responder = [](const std::string& burst) {
    return burst == "C012" ? std::string("C012F00000000D9B9G9A9\r\n")
                           : std::string("C012F00712000D4B0G1A0\r\n");
  };
  const platform::Ticks start = pc_.clock.Monotonic();
  receiver::TuneFrequency(7120.0, kOrigin);
  EXPECT_EQ(Sent(), "C012H0F00712000D4B0G1A0E1");
  ASSERT_GE(line_->sent_times.size(), 5u);
  // The receiver is given 600 ms to switch channels before the settings
  // follow (counted from when "C012" was queued, three characters before
  // its last one left the line).
  EXPECT_GE(line_->sent_times[4] - line_->sent_times[3], 570 * platform::kMillisecond);
  EXPECT_GE(pc_.clock.Monotonic() - start, 1100 * platform::kMillisecond);
  // The answer to the selection was thrown away: the status is the store's.
  EXPECT_EQ(receiver::ReceiverSettings.mode, 4);
  EXPECT_EQ(receiver::ReceiverSettings.frequency, 7120.0);
  EXPECT_EQ(receiver::NextMemoryChannel, 13);
}

}  // namespace

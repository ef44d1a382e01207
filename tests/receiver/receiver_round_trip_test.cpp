// The program's command strings sent to the simulated receiver, and its
// status line decoded back: what was sent is what is reported.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/far_end/sim_receiver.h"
#include "receiver/command_encoder.h"
#include "receiver/reply_decoder.h"

namespace {

using namespace receiver;
using platform::kMillisecond;
using platform::Ticks;

// Hands the decoder a reply that has already arrived in full. As in a real ring, taking from an
// empty one gives 0.
class StringRing : public ReplySource {
 public:
  explicit StringRing(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}
  bool Empty() override { return bytes_.empty(); }
  std::uint8_t Take() override {
    if (bytes_.empty()) return 0;
    const std::uint8_t byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.pop_front();
    return byte;
  }
  // No more bytes can come, so a payload cut short ends here instead of waiting.
  bool WaitForByte() override { return false; }

 private:
  std::deque<char> bytes_;
};

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override { sim_.Configure(platform::LineSettings{}); }

  // Sends the commands as one burst and gives what arrived 500 ms later.
  std::string Exchange(const std::string& commands) {
    for (char c : commands) {
      // Each byte goes out one character time after the last, as on a serial line. The clock runs
      // on across exchanges, so a later burst never starts before an earlier one.
      sim_.Transmit(static_cast<std::uint8_t>(c), now_);
      now_ += sim_.CharacterTime();
    }
    now_ += 500 * kMillisecond;
    std::string reply;
    std::uint8_t byte;
    while (sim_.Receive(now_, byte)) reply.push_back(static_cast<char>(byte));
    return reply;
  }

  platform::SimulatedReceiver sim_;
  Ticks now_ = 0;
};

TEST_F(RoundTrip, TunedSettingsComeBack) {
  // Differs from the wanted settings in everything but the channel, so each of those values has to
  // travel to the receiver and back.
  Settings sent{0, 4, 0, 1, 0, EmptyReal, false};
  const Settings wanted{0, 2, 1, 0, 1, 7120.0, true};
  const std::string reply = Exchange("H1" + BuildSettingsString(wanted, sent));

  // No starting value equals the one expected below, so a field missing from the reply fails its
  // check.
  Settings decoded{9, 9, 9, 9, 9, 0.0, true};
  StringRing ring(reply);
  const DecodedReply texts = DecodeReply(ring, decoded);
  EXPECT_EQ(decoded.channel, 0);
  EXPECT_EQ(decoded.mode, 2);
  EXPECT_EQ(decoded.bandwidth, 1);
  EXPECT_EQ(decoded.gain, 0);
  EXPECT_EQ(decoded.attenuator, 1);
  EXPECT_DOUBLE_EQ(decoded.frequency, 7120.0);
  // 7120 kHz travels as F00712000, in steps of 10 Hz. The decoder drops the leading zeros, and
  // formatting puts the point before the last two digits and pads to nine characters.
  EXPECT_EQ(FormatFrequencyText(texts.frequency_text), "  7120.00");
  EXPECT_EQ(FormatChannelText(texts.channel_text), "000");
}

TEST_F(RoundTrip, StoredChannelIsRecalled) {
  Settings sent{0, 4, 0, 1, 0, EmptyReal, false};
  const Settings wanted{0, 3, 2, 2, 0, 15410.5, false};
  Exchange(ChannelCommand(17));
  // E1 comes last, after the settings that channel 17 is to hold.
  Exchange("H0" + BuildSettingsString(wanted, sent) + "E1");
  // Leaves channel 17, so that the next exchange has to recall it.
  Exchange(ChannelCommand(18));
  const std::string reply = Exchange(ChannelCommand(17));

  Settings decoded{};
  StringRing ring(reply);
  const DecodedReply texts = DecodeReply(ring, decoded);
  EXPECT_EQ(decoded.channel, 17);
  EXPECT_EQ(decoded.mode, 3);
  EXPECT_EQ(decoded.bandwidth, 2);
  EXPECT_EQ(decoded.gain, 2);
  EXPECT_DOUBLE_EQ(decoded.frequency, 15410.5);
  EXPECT_EQ(FormatFrequencyText(texts.frequency_text), " 15410.50");
}

}  // namespace

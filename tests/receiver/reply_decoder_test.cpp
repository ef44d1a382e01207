#include "receiver/reply_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace receiver;

// A receive ring holding `ready`; each wait for a byte brings the next piece
// of `late`, as a slow line would.
class FakeRing : public ReplySource {
 public:
  explicit FakeRing(std::string ready, std::deque<std::string> late = {})
      : ready_(ready.begin(), ready.end()), late_(std::move(late)) {}

  bool Empty() override { return ready_.empty(); }
  std::uint8_t Take() override {
    if (ready_.empty()) return 0;
    const std::uint8_t byte = static_cast<std::uint8_t>(ready_.front());
    ready_.pop_front();
    return byte;
  }
  bool WaitForByte() override {
    ++waits;
    if (late_.empty()) return false;
    for (char c : late_.front()) ready_.push_back(c);
    late_.pop_front();
    return true;
  }

  int waits = 0;
  std::string Left() const { return std::string(ready_.begin(), ready_.end()); }

 private:
  std::deque<char> ready_;
  std::deque<std::string> late_;
};

// What the program believes before a reply: channel 3, 5000 kHz, CW, Narr,
// Slow, attenuator on.
Settings Before() {
  return Settings{3, 1, 2, 0, 1, 5000.0, true};
}

TEST(ReplyDecoder, Entries) {
  struct Case {
    const char* reply;
    Settings after;
    const char* channel_text;
    const char* frequency_text;
  };
  const Case cases[] = {
      {"C000F00712000D2B0G1A0\r\n", {0, 2, 0, 1, 0, 7120.0, true}, "000", "712000"},
      {"F00712000", {3, 1, 2, 0, 1, 7120.0, true}, "", "712000"},
      {"F45600000", {3, 1, 2, 0, 1, 456000.0, true}, "", "45600000"},
      {"F00000000", {3, 1, 2, 0, 1, 0.0, true}, "", ""},
      {"F00009000", {3, 1, 2, 0, 1, 90.0, true}, "", "9000"},
      {"D2", {3, 2, 2, 0, 1, 5000.0, true}, "", ""},
      {"DX", {3, 0, 2, 0, 1, 5000.0, true}, "", ""},
      {"C005", {5, 1, 2, 0, 1, 5000.0, true}, "005", ""},
      {"C199", {199, 1, 2, 0, 1, 5000.0, true}, "199", ""},
      // Line ends, stray letters and digits between entries change nothing.
      {"\r\nXC0077Z\nD3\r\nQ", {7, 3, 2, 0, 1, 5000.0, true}, "007", ""},
      // A letter inside a payload is payload: "CD12" is a channel entry.
      {"CD12B3", {0, 1, 3, 0, 1, 5000.0, true}, "D12", ""},
      // The last of repeated entries wins.
      {"F00712000F01500000", {3, 1, 2, 0, 1, 15000.0, true}, "", "1500000"},
      // A payload that is no number gives 0.
      {"F0071200XA7", {3, 1, 2, 0, 7, 0.0, true}, "", "71200X"},
      {"F   12345", {3, 1, 2, 0, 1, 123.45, true}, "", "   12345"},
      {"F-0001000", {3, 1, 2, 0, 1, -10.0, true}, "", "-0001000"},
      {"C 12", {12, 1, 2, 0, 1, 5000.0, true}, " 12", ""},
      {"C12 ", {0, 1, 2, 0, 1, 5000.0, true}, "12 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    FakeRing ring(c.reply);
    Settings settings = Before();
    const DecodedReply reply = DecodeReply(ring, settings);
    EXPECT_EQ(settings.channel, c.after.channel);
    EXPECT_EQ(settings.mode, c.after.mode);
    EXPECT_EQ(settings.bandwidth, c.after.bandwidth);
    EXPECT_EQ(settings.gain, c.after.gain);
    EXPECT_EQ(settings.attenuator, c.after.attenuator);
    EXPECT_DOUBLE_EQ(settings.frequency, c.after.frequency);
    EXPECT_TRUE(settings.RemoteOn);
    EXPECT_EQ(reply.channel_text, c.channel_text);
    EXPECT_EQ(reply.frequency_text, c.frequency_text);
    EXPECT_EQ(ring.Left(), "");
    EXPECT_EQ(ring.waits, 0);  // complete replies never wait
  }
}

TEST(ReplyDecoder, ReportsWhichTextsCame) {
  Settings settings = Before();
  FakeRing only_mode("D2");
  DecodedReply reply = DecodeReply(only_mode, settings);
  EXPECT_FALSE(reply.had_channel);
  EXPECT_FALSE(reply.had_frequency);
  FakeRing both("C005F00000000");
  reply = DecodeReply(both, settings);
  EXPECT_TRUE(reply.had_channel);
  EXPECT_TRUE(reply.had_frequency);
}

TEST(ReplyDecoder, PayloadCutShortWaitsForTheRest) {
  // The ring ran empty in the middle of "F00712000"; the rest comes in late.
  FakeRing ring("C005F007", {"12", "000D2"});
  Settings settings = Before();
  const DecodedReply reply = DecodeReply(ring, settings);
  EXPECT_DOUBLE_EQ(settings.frequency, 7120.0);
  EXPECT_EQ(reply.frequency_text, "712000");
  EXPECT_EQ(settings.channel, 5);
  EXPECT_EQ(settings.mode, 2);  // bytes already in the ring after the entry are read too
  EXPECT_EQ(ring.waits, 2);
}

TEST(ReplyDecoder, PayloadCutShortWithNothingMoreGivesZero) {
  struct Case {
    const char* reply;
    Settings after;
  };
  const Case cases[] = {
      {"F007", {3, 1, 2, 0, 1, 0.0, true}},
      {"D", {3, 0, 2, 0, 1, 5000.0, true}},
      {"A", {3, 1, 2, 0, 0, 5000.0, true}},
      {"C07", {0, 1, 2, 0, 1, 5000.0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    FakeRing ring(c.reply);
    Settings settings = Before();
    DecodeReply(ring, settings);
    EXPECT_EQ(settings.channel, c.after.channel);
    EXPECT_EQ(settings.mode, c.after.mode);
    EXPECT_EQ(settings.attenuator, c.after.attenuator);
    EXPECT_DOUBLE_EQ(settings.frequency, c.after.frequency);
    // One wait in vain is enough: the rest of the entry is not waited for.
    EXPECT_EQ(ring.waits, 1);
  }
}

TEST(ReplyDecoder, ValuesWithoutALabelAreKeptButAChannelAbove199IsNot) {
  // Mode, bandwidth, gain and attenuator keep the reported value (drawn as
  // "?"); a channel above 199 keeps the old channel but shows its text.
  FakeRing ring("C250D9B4G3A2");
  Settings settings = Before();
  const DecodedReply reply = DecodeReply(ring, settings);
  EXPECT_EQ(settings.mode, 9);
  EXPECT_EQ(settings.bandwidth, 4);
  EXPECT_EQ(settings.gain, 3);
  EXPECT_EQ(settings.attenuator, 2);
  EXPECT_EQ(settings.channel, 3);
  EXPECT_EQ(reply.channel_text, "250");
  EXPECT_STREQ(LabelOrUnknown(ModeLabels, settings.mode), "?   ");

  FakeRing beyond_byte("C999");
  DecodeReply(beyond_byte, settings);
  EXPECT_EQ(settings.channel, 3);
  FakeRing negative("C-01");
  DecodeReply(negative, settings);
  EXPECT_EQ(settings.channel, 3);
}

TEST(ReplyDecoder, EmptyRingChangesNothing) {
  FakeRing ring("");
  Settings settings = Before();
  const DecodedReply reply = DecodeReply(ring, settings);
  EXPECT_EQ(settings.channel, 3);
  EXPECT_DOUBLE_EQ(settings.frequency, 5000.0);
  EXPECT_FALSE(reply.had_channel || reply.had_frequency);
}

TEST(ReplyDecoder, PayloadNumber) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"712000", 712000},
      {"", 0},
      {"  42", 42},
      {"+7", 7},
      {"-7", -7},
      {"-", 0},
      {" ", 0},
      {"12 ", 0},
      {"1x", 0},
      {"0", 0},
      {"99999999", 99999999},
      {"2147483647", 2147483647},
      {"2147483648", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PayloadNumber(c.text), c.value) << '"' << c.text << '"';
  // The zero a byte missing from a cut-short payload reads as.
  EXPECT_EQ(PayloadNumber(std::string("00\0", 3)), 0);
}

TEST(ReplyDecoder, FormatFrequencyText) {
  struct Case {
    const char* digits;
    const char* shown;
  };
  const Case cases[] = {
      {"712000", "  7120.00"},     {"45600000", "456000.00"}, {"", "        ."},
      {"5", "       .5"},          {"50", "      .50"},       {"9000", "    90.00"},
      {"123456789", "1234567.89"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFrequencyText(c.digits), c.shown) << c.digits;
}

TEST(ReplyDecoder, FormatChannelText) {
  EXPECT_EQ(FormatChannelText("005"), "005");
  EXPECT_EQ(FormatChannelText("5"), "  5");
  EXPECT_EQ(FormatChannelText(""), "   ");
}

}  // namespace

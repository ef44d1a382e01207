/*
 * Checks the records of receiver settings and the label tables that go with them. The
 * empty-frequency marker is compared with a value decoded here from its six bytes, so the constant
 * and the byte form have to agree. The reset is tried on globals first filled with other values,
 * since all tests here share them. The label tests read constant tables and need no set-up.
 */
#include "receiver/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using namespace receiver;

// The value of a 6-byte real: exponent byte first, then 40 bits of fraction
// and sign (bit 39) little-endian; value = (-1)^s (1 + f/2^39) 2^(e-129).
double Real6Value(const std::uint8_t (&bytes)[6]) {
  // An exponent byte of 0 stands for zero whatever the other bytes hold, so the formula must not
  // be applied to it.
  if (bytes[0] == 0) return 0.0;
  std::uint64_t bits = 0;
  // Going from byte 5 down to byte 1 puts byte 5 on top, which makes its highest bit the sign in
  // bit 39.
  for (int i = 5; i >= 1; --i) bits = (bits << 8) | bytes[i];
  const bool negative = (bits >> 39) & 1;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 39) - 1);
  // For the marker tested below, 0xFF gives the power 255 - 129 = 126 and the fraction is about
  // 0.7644, so the magnitude is 1.7644 * 2^126, about 1.501e38.
  const double magnitude =
      std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -39), bytes[0] - 129);
  return negative ? -magnitude : magnitude;
}

TEST(ReceiverSettings, EmptyRealIsTheToolkitsEmptyMarker) {
  const std::uint8_t marker[6] = {0xFF, 0xF5, 0xBB, 0x6A, 0xD8, 0xE1};
  EXPECT_EQ(EmptyReal, Real6Value(marker));
  EXPECT_NEAR(EmptyReal, -1.501e38, 1e33);
}

TEST(ReceiverSettings, StartupValues) {
  ReceiverSettings = Settings{9, 1, 2, 0, 1, 7120.0, true};
  SentSettings = Settings{};
  MemoryStoreMode = true;
  NextMemoryChannel = 42;
  ChannelChanged = true;
  SetReceiverStartupValues();
  EXPECT_EQ(ReceiverSettings.channel, 0);
  EXPECT_EQ(ReceiverSettings.mode, 4);
  EXPECT_EQ(ReceiverSettings.bandwidth, 0);
  EXPECT_EQ(ReceiverSettings.gain, 1);
  EXPECT_EQ(ReceiverSettings.attenuator, 0);
  EXPECT_EQ(ReceiverSettings.frequency, EmptyReal);
  EXPECT_FALSE(ReceiverSettings.RemoteOn);
  EXPECT_FALSE(MemoryStoreMode);
  EXPECT_EQ(NextMemoryChannel, 0);
  EXPECT_FALSE(ChannelChanged);
  // SentSettings is a copy of the whole record.
  EXPECT_EQ(SentSettings.channel, 0);
  EXPECT_EQ(SentSettings.mode, 4);
  EXPECT_EQ(SentSettings.bandwidth, 0);
  EXPECT_EQ(SentSettings.gain, 1);
  EXPECT_EQ(SentSettings.attenuator, 0);
  EXPECT_EQ(SentSettings.frequency, EmptyReal);
  EXPECT_FALSE(SentSettings.RemoteOn);
}

TEST(ReceiverSettings, LabelsFillTheirFields) {
  EXPECT_STREQ(ModeLabels[0], "RTTY");
  EXPECT_STREQ(ModeLabels[2], "USB ");
  EXPECT_STREQ(ModeLabels[6], "FAX ");
  EXPECT_STREQ(BandwidthLabels[1], "Inter");
  EXPECT_STREQ(GainLabels[2], "Off ");
  EXPECT_STREQ(AttenuatorLabels[1], "On ");
  for (const char* label : ModeLabels) EXPECT_EQ(std::strlen(label), 4u) << label;
  for (const char* label : BandwidthLabels) EXPECT_EQ(std::strlen(label), 5u) << label;
  for (const char* label : GainLabels) EXPECT_EQ(std::strlen(label), 4u) << label;
  for (const char* label : AttenuatorLabels) EXPECT_EQ(std::strlen(label), 3u) << label;
}

TEST(ReceiverSettings, ValuesWithoutALabelShowAQuestionMark) {
  struct Case {
    const char* got;
    const char* want;
  };
  // The first index past each table is tried: 7, 4, 3 and 2. The question mark is padded to that
  // table's width.
  const Case cases[] = {
      {LabelOrUnknown(ModeLabels, 6), "FAX "},       {LabelOrUnknown(ModeLabels, 7), "?   "},
      {LabelOrUnknown(ModeLabels, 255), "?   "},     {LabelOrUnknown(BandwidthLabels, 3), "Aux  "},
      {LabelOrUnknown(BandwidthLabels, 4), "?    "}, {LabelOrUnknown(GainLabels, 3), "?   "},
      {LabelOrUnknown(AttenuatorLabels, 1), "On "},  {LabelOrUnknown(AttenuatorLabels, 2), "?  "},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
}

}  // namespace

// Reading a rig's state back into the receiver's codes.
#include "platform/far_end/hamlib_mapping.h"

#include <gtest/gtest.h>

#include "platform/far_end/receiver_commands.h"

namespace platform {
namespace {

constexpr int kUnknown = ReceiverStatus::kUnknown;

TEST(HamlibMapping, ARigsModeReadsAsOneOfTheSevenOrUnknown) {
  const struct {
    rmode_t mode;
    int code;
  } cases[] = {
      {RIG_MODE_RTTY, 0},    {RIG_MODE_CW, 1},      {RIG_MODE_USB, 2},   {RIG_MODE_LSB, 3},
      {RIG_MODE_AM, 4},      {RIG_MODE_FM, 5},      {RIG_MODE_FAX, 6},   {RIG_MODE_RTTYR, 0},
      {RIG_MODE_CWR, 1},     {RIG_MODE_PKTUSB, 2},  {RIG_MODE_PKTLSB, 3}, {RIG_MODE_SAM, 4},
      {RIG_MODE_AMS, 4},     {RIG_MODE_WFM, 5},     {RIG_MODE_DSB, kUnknown},
      {RIG_MODE_IQ, kUnknown}, {RIG_MODE_NONE, kUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModeCode(c.mode), c.code) << rig_strrmode(c.mode);
  }
}

TEST(HamlibMapping, APassbandReadsAsTheNearestOfTheRigsThree) {
  // A sideband rig: wide 3000, normal 2400, narrow 1800 Hz.
  const struct {
    pbwidth_t width, wide, normal, narrow;
    int code;
  } cases[] = {
      {3000, 3000, 2400, 1800, 0}, {2400, 3000, 2400, 1800, 1}, {1800, 3000, 2400, 1800, 2},
      {2800, 3000, 2400, 1800, 0}, {2000, 3000, 2400, 1800, 2}, {6000, 3000, 2400, 1800, 0},
      // Half way: the normal one.
      {2700, 3000, 2400, 1800, 1},
      // No wide passband in this mode (FM): never reported as Wide.
      {20000, 0, 15000, 8000, 1},
      // Nothing to go by.
      {0, 3000, 2400, 1800, kUnknown}, {2400, 0, 0, 0, kUnknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BandwidthCode(c.width, c.wide, c.normal, c.narrow), c.code) << c.width;
  }
}

TEST(HamlibMapping, AnAgcLevelReadsAsAGainOrUnknown) {
  EXPECT_EQ(GainCode(RIG_AGC_SLOW), 0);
  EXPECT_EQ(GainCode(RIG_AGC_FAST), 1);
  EXPECT_EQ(GainCode(RIG_AGC_SUPERFAST), 1);
  EXPECT_EQ(GainCode(RIG_AGC_OFF), 2);
  EXPECT_EQ(GainCode(RIG_AGC_MEDIUM), kUnknown);
  EXPECT_EQ(GainCode(RIG_AGC_AUTO), kUnknown);
  EXPECT_EQ(AttenuatorCode(0), 0);
  EXPECT_EQ(AttenuatorCode(10), 1);
}

}  // namespace
}  // namespace platform

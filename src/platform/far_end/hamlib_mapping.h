// How the receiver's settings meet Hamlib's, as tables: the seven modes,
// the four bandwidths as the rig's own passbands, the three gains as AGC
// levels, the attenuator as the rig's first attenuator step. Setting goes
// by the tables; reading back finds the entry nearest to what the rig
// reports, and a value no entry stands for reads as unknown
// (ReceiverStatus::kUnknown), never as another one.
#pragma once

#include <hamlib/rig.h>

#include <iterator>

#include "platform/far_end/rig_settings.h"

namespace platform {

// Mode codes 0 to 6, in order: RTTY, CW, USB, LSB, AM, FM, FAX.
inline constexpr rmode_t kHamlibModes[] = {RIG_MODE_RTTY, RIG_MODE_CW, RIG_MODE_USB,
                                           RIG_MODE_LSB,  RIG_MODE_AM, RIG_MODE_FM,
                                           RIG_MODE_FAX};
static_assert(std::size(kHamlibModes) == std::size(kModeNames));

// Modes of a rig that are one of the seven in another form, reported as it:
// reversed CW and RTTY, the data and exalted-carrier sidebands, synchronous
// and narrow AM, wide and narrow FM.
struct ReportedMode {
  rmode_t mode;
  int code;
};
inline constexpr ReportedMode kReportedModes[] = {
    {RIG_MODE_RTTYR, 0},  {RIG_MODE_CWR, 1},     {RIG_MODE_CWN, 1},     {RIG_MODE_PKTUSB, 2},
    {RIG_MODE_ECSSUSB, 2}, {RIG_MODE_PKTLSB, 3}, {RIG_MODE_ECSSLSB, 3}, {RIG_MODE_AMS, 4},
    {RIG_MODE_SAM, 4},    {RIG_MODE_AMN, 4},     {RIG_MODE_WFM, 5},     {RIG_MODE_FMN, 5},
    {RIG_MODE_PKTFM, 5},
};

// Bandwidth codes 0 to 3, in order: Wide, Inter, Narr, Aux. Aux is the
// rig's normal passband for the mode (its default filter); read back, a
// passband is the nearest of the wide, normal and narrow ones, so Aux comes
// back as Inter.
enum class Passband { kWide, kNormal, kNarrow };
inline constexpr Passband kBandwidthPassbands[] = {Passband::kWide, Passband::kNormal,
                                                   Passband::kNarrow, Passband::kNormal};
static_assert(std::size(kBandwidthPassbands) == std::size(kBandwidthNames));

// Gain codes 0 to 2, in order: Slow, Fast, Off.
inline constexpr agc_level_e kGainAgcLevels[] = {RIG_AGC_SLOW, RIG_AGC_FAST, RIG_AGC_OFF};
inline constexpr const char* kGainNames[] = {"Slow", "Fast", "Off"};

// The code of the rig's mode, or unknown.
int ModeCode(rmode_t mode);
// The code of a passband `width` of a mode whose wide, normal and narrow
// passbands are given (0 where the rig has none): the nearest of them, the
// normal one on a tie; unknown when the rig reports no width or has no
// passbands for the mode.
int BandwidthCode(pbwidth_t width, pbwidth_t wide, pbwidth_t normal, pbwidth_t narrow);
// The code of an AGC level: a super-fast AGC is fast; medium, automatic,
// long or user-set ones are unknown.
int GainCode(int agc_level);
// The attenuator code of an attenuation in dB.
inline int AttenuatorCode(int db) {
  return db > 0 ? 1 : 0;
}

}  // namespace platform

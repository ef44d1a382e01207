/*
 * Translates the modes, passband widths and gain levels Hamlib reports into the receiver's own
 * codes, with kUnknown for whatever has no counterpart.
 */
#include "platform/far_end/hamlib_mapping.h"

#include <cstdlib>
#include <iterator>

#include "platform/far_end/receiver_commands.h"

namespace platform {

int ModeCode(rmode_t mode) {
  // The index in kHamlibModes is itself the code, so the table's order matters; kReportedModes is
  // consulted only afterwards.
  for (int code = 0; code < static_cast<int>(std::size(kHamlibModes)); ++code) {
    if (kHamlibModes[code] == mode) return code;
  }
  for (const ReportedMode& reported : kReportedModes) {
    if (reported.mode == mode) return reported.code;
  }
  return ReceiverStatus::kUnknown;
}

int BandwidthCode(pbwidth_t width, pbwidth_t wide, pbwidth_t normal, pbwidth_t narrow) {
  if (width <= 0) return ReceiverStatus::kUnknown;
  // The normal passband first, so that it wins a tie.
  const struct {
    pbwidth_t width;
    int code;
  } passbands[] = {{normal, 1}, {narrow, 2}, {wide, 0}};
  int best = ReceiverStatus::kUnknown;
  pbwidth_t best_distance = 0;
  for (const auto& passband : passbands) {
    if (passband.width <= 0) continue;
    const pbwidth_t distance = std::labs(width - passband.width);
    // The strict comparison keeps the earlier entry on a tie: width 4200 lies 1800 from both
    // normal 6000 and narrow 2400, and gives 1.
    if (best == ReceiverStatus::kUnknown || distance < best_distance) {
      best = passband.code;
      best_distance = distance;
    }
  }
  return best;
}

int GainCode(int agc_level) {
  switch (agc_level) {
    case RIG_AGC_SLOW:
      return 0;
    case RIG_AGC_FAST:
    case RIG_AGC_SUPERFAST:
      return 1;
    case RIG_AGC_OFF:
      return 2;
    default:
      return ReceiverStatus::kUnknown;
  }
}

}  // namespace platform

// What a burst of commands asks of a rig, in the order a rig carries it out:
// select a memory channel, tune the frequency, set mode and bandwidth, gain,
// attenuator, then store into the selected channel. The program sends a
// channel selection on its own and "E1" last, so one burst is one plan;
// a burst that asks for more in another order (a channel after a tuning,
// anything after a store) is split into plans that keep that order.
//
// Plans waiting for a slow rig are merged when the rig ends up the same
// either way: the later values win, but a plan that stores is never folded
// into, and a channel selection never jumps ahead of an earlier tuning.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/time.h"

namespace platform {

struct ReceiverPlan {
  static constexpr int kNone = -1;
  int channel = kNone;             // 0 to 199
  std::int64_t frequency = kNone;  // 10 Hz units
  int mode = kNone;                // 0 RTTY .. 6 FAX
  int bandwidth = kNone;           // 0 Wide .. 3 Aux
  int gain = kNone;                // 0 Slow, 1 Fast, 2 Off
  int attenuator = kNone;          // 0 off, 1 on
  bool store = false;              // "E1": the settings into the selected channel
  Ticks at = 0;                    // when the burst ended, on the UART's clock

  // Whether it tunes anything besides the channel.
  bool HasSettings() const {
    return frequency != kNone || mode != kNone || bandwidth != kNone || gain != kNone ||
           attenuator != kNone || store;
  }
  bool operator==(const ReceiverPlan&) const = default;
};

// Adds `command` to the last plan of `plans`, or starts a new one where it
// cannot join it. "H" changes nothing on a rig (the receiver is tuned
// whether remote is on or off), but a burst of only "H" is still a plan: it
// is answered with the status line.
void AddToPlans(std::vector<ReceiverPlan>& plans, const ReceiverCommand& command);

// Folds `later` into `earlier` when carrying out the merged plan leaves the
// rig as carrying out both would; false (and `earlier` unchanged) when not.
bool MergePlans(ReceiverPlan& earlier, const ReceiverPlan& later);

}  // namespace platform

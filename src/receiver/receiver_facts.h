// What each value of the receiver's settings is, and how the receiver is
// spoken to, in one record beside the counts of receiver/capabilities.h:
// for each value its label, the digit that follows the setting's command
// letter and what it does on the air, then the tuning step and the line
// format. The status bar, the Control Settings dialog, the tuning log and
// the rigctl tables and descriptions are all made from it; a fixed text that
// shows one of these facts is checked against it when compiled.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/line_format.h"
#include "receiver/capabilities.h"

namespace receiver {

// One value of a setting. `label` is the receiver's own name for it, as the
// dialog shows it (the status bar pads it to its field). `meaning` is its
// effect: a passband in Hz for a bandwidth, Hamlib's AGC level (its enum
// agc_level_e) for a gain, the attenuation in dB for the attenuator; 0 for
// a mode.
struct SettingValue {
  std::string_view label;
  char digit;
  int meaning;
};

struct ReceiverFacts {
  SettingValue modes[kCapabilities.mode_count];
  SettingValue bandwidths[kCapabilities.bandwidth_count];
  SettingValue gains[kCapabilities.gain_count];
  SettingValue attenuators[kCapabilities.attenuator_count];
  // The receiver tunes in steps of this many Hz.
  int tuning_step_hz;
  // The serial line it is spoken to on.
  platform::LineFormat line;
};

inline constexpr ReceiverFacts kFacts{
    .modes = {{"RTTY", '0', 0},
              {"CW", '1', 0},
              {"USB", '2', 0},
              {"LSB", '3', 0},
              {"AM", '4', 0},
              {"FM", '5', 0},
              {"FAX", '6', 0}},
    .bandwidths = {{"Wide", '0', 6000},
                   {"Inter", '1', 2400},
                   {"Narr", '2', 500},
                   {"Aux", '3', 250}},
    .gains = {{"Slow", '0', 3}, {"Fast", '1', 2}, {"Off", '2', 0}},
    .attenuators = {{"Off", '0', 0}, {"On", '1', 20}},
    .tuning_step_hz = 10,
    .line = platform::kReceiverLine,
};

// The command encoder sends a value as its decimal number: the digit of
// value v is '0' + v.
template <std::size_t N>
constexpr bool DigitsAreValues(const SettingValue (&values)[N]) {
  for (std::size_t v = 0; v < N; ++v) {
    if (values[v].digit != static_cast<char>('0' + v)) return false;
  }
  return true;
}
static_assert(DigitsAreValues(kFacts.modes) && DigitsAreValues(kFacts.bandwidths) &&
              DigitsAreValues(kFacts.gains) && DigitsAreValues(kFacts.attenuators));

}  // namespace receiver

// What the receiver can do, in one record: the frequencies it is sent, its
// memory channels, the values each setting takes and how long it takes to
// answer. Every part of the program that needs one of these facts reads it
// here (the entry fields' ranges, the encoder, the decoder, the delays, the
// label tables, the rigctl descriptions, the station cells), and what each
// setting value is in receiver/receiver_facts.h; fixed texts
// that show a number of it are checked against it when compiled
// (receiver/capability_text.h). No includes beyond the language's own, so
// every folder that may include receiver/ can read it without pulling in
// anything else. The simulated receiver and the Hamlib rig keep their own
// numbers: they are the far end of the cable.
#pragma once

#include <cstddef>
#include <cstdint>

namespace receiver {

struct Capabilities {
  // Frequencies in kHz. No frequency below the lowest is sent (a field may
  // hold less: 0 is an empty schedule cell); none above the highest is asked for.
  double lowest_sent_khz;
  double highest_khz;
  // Memory channels 0 to channel_count - 1.
  unsigned channel_count;
  // The values of each setting are 0 to its count - 1; the label tables hold
  // one label for each.
  std::size_t mode_count;
  std::size_t bandwidth_count;
  std::size_t gain_count;
  std::size_t attenuator_count;
  // The receiver answers a command within this time.
  unsigned reply_wait_ms;
  // The receiver needs this long to switch memory channels.
  unsigned channel_switch_ms;

  constexpr std::uint8_t HighestChannel() const {
    return static_cast<std::uint8_t>(channel_count - 1);
  }
};

inline constexpr Capabilities kCapabilities{
    .lowest_sent_khz = 90.0,
    .highest_khz = 456000.00,
    .channel_count = 200,
    .mode_count = 7,
    .bandwidth_count = 4,
    .gain_count = 3,
    .attenuator_count = 2,
    .reply_wait_ms = 500,
    .channel_switch_ms = 600,
};

// A channel is one byte on the line and in the settings record.
static_assert(kCapabilities.channel_count >= 1 && kCapabilities.channel_count <= 256);

}  // namespace receiver

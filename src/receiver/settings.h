// The program's model of the receiver: what it should be set to, what it was
// last told, the memory-store mode, and the label tables of the settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "receiver/capabilities.h"
#include "ui/empty_real.h"

namespace receiver {

struct Settings {
  std::uint8_t channel, mode, bandwidth, gain, attenuator;
  double frequency;  // kHz
  bool RemoteOn;
};

// What the receiver should be set to.
extern Settings ReceiverSettings;
// What the receiver is believed to have been told last.
extern Settings SentSettings;
// While true, every tuning is also stored into the next memory channel.
extern bool MemoryStoreMode;
// The memory channel, 0 to 199, the next store goes into.
extern std::uint8_t NextMemoryChannel;
// The user changed `channel`; the next status redraw highlights it once.
extern bool ChannelChanged;

// The window toolkit's marker of an empty real entry field (about -1.501e38):
// the frequency before anything was tuned.
inline constexpr double EmptyReal = ui::EmptyReal;

// The values each setting takes, from the receiver's record: one label each.
inline constexpr std::size_t kModeCount = kCapabilities.mode_count;
inline constexpr std::size_t kBandwidthCount = kCapabilities.bandwidth_count;
inline constexpr std::size_t kGainCount = kCapabilities.gain_count;
inline constexpr std::size_t kAttenuatorCount = kCapabilities.attenuator_count;

// Each label has its table's fixed width, so that it fills its status bar field.
extern const char* const ModeLabels[kModeCount];              // 4 characters
extern const char* const BandwidthLabels[kBandwidthCount];    // 5 characters
extern const char* const GainLabels[kGainCount];              // 4 characters
extern const char* const AttenuatorLabels[kAttenuatorCount];  // 3 characters

// "?" padded to `width` characters (1 to 5).
const char* UnknownLabel(std::size_t width);

// The label of `value`, or "?" padded to the table's width when the receiver
// reported a value the table has no label for.
template <std::size_t N>
const char* LabelOrUnknown(const char* const (&table)[N], std::uint8_t value) {
  if (value < N) return table[value];
  std::size_t width = 0;
  while (table[0][width] != '\0') ++width;
  return UnknownLabel(width);
}

// The settings before the program has told the receiver anything.
void SetReceiverStartupValues();

}  // namespace receiver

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
  // "H1" goes out first when true, "H0" when false. The same fact is the
  // Control Settings dialog's Transmit (Yes for true) and, to the user,
  // remote control on or off; the code calls it RemoteOn throughout.
  bool RemoteOn;
  friend bool operator==(const Settings&, const Settings&) = default;
};

struct SentTuning;  // receiver/tuning_origin.h
// Hears of each tuning once SendSettings has read the receiver's reply.
using TuningRoutine = void (*)(const SentTuning&);

// The window toolkit's marker of an empty real entry field (about -1.501e38):
// the frequency before anything was tuned.
inline constexpr double EmptyReal = ui::EmptyReal;

// The receiver's program-wide state in one record, the one place it is
// declared and given its start-up values: SetReceiverStartupValues assigns
// a new record at every start, so nothing is left from an earlier run in
// the same process and nothing can be forgotten. The program uses each
// field by its own name (ReceiverSettings, ...), declared below.
struct ReceiverState {
  // What the receiver should be set to: channel 0, AM, Wide, Fast, no
  // attenuation, RemoteOn false, and no frequency (below the lowest sent, so
  // none goes out until one is set).
  Settings ReceiverSettings{0, 4, 0, 1, 0, EmptyReal, false};
  // What the receiver is believed to have been told last.
  Settings SentSettings = ReceiverSettings;
  // While true, every tuning is also stored into the next memory channel.
  bool MemoryStoreMode = false;
  // The memory channel, 0 to 199, the next store goes into.
  std::uint8_t NextMemoryChannel = 0;
  // The user changed `channel`; the next status redraw highlights it once.
  bool ChannelChanged = false;
  // Told of every tuning sent (the shell's tuning log); none at start.
  TuningRoutine TuningSent = nullptr;

  bool operator==(const ReceiverState&) const = default;
};

// The fields of the program's one ReceiverState.
extern Settings& ReceiverSettings;
extern Settings& SentSettings;
extern bool& MemoryStoreMode;
extern std::uint8_t& NextMemoryChannel;
extern bool& ChannelChanged;
extern TuningRoutine& TuningSent;

// The values each setting takes, from the receiver's record: one label each.
inline constexpr std::size_t kModeCount = kCapabilities.mode_count;
inline constexpr std::size_t kBandwidthCount = kCapabilities.bandwidth_count;
inline constexpr std::size_t kGainCount = kCapabilities.gain_count;
inline constexpr std::size_t kAttenuatorCount = kCapabilities.attenuator_count;

// The labels of receiver/receiver_facts.h, each padded to its table's fixed
// width, so that it fills its status bar field.
extern const char* const (&ModeLabels)[kModeCount];              // 4 characters
extern const char* const (&BandwidthLabels)[kBandwidthCount];    // 5 characters
extern const char* const (&GainLabels)[kGainCount];              // 4 characters
extern const char* const (&AttenuatorLabels)[kAttenuatorCount];  // 3 characters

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

// The settings before the program has told the receiver anything: a new
// ReceiverState.
void SetReceiverStartupValues();

}  // namespace receiver

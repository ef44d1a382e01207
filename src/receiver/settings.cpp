#include "receiver/settings.h"

#include <string_view>

#include "receiver/receiver_facts.h"
#include "receiver/remote_control.h"

namespace receiver {

namespace {
ReceiverState state;
}  // namespace

Settings& ReceiverSettings = state.ReceiverSettings;
Settings& SentSettings = state.SentSettings;
bool& MemoryStoreMode = state.MemoryStoreMode;
std::uint8_t& NextMemoryChannel = state.NextMemoryChannel;
bool& ChannelChanged = state.ChannelChanged;
TuningRoutine& TuningSent = state.TuningSent;

namespace {

// A setting's labels from the receiver's record, each padded with spaces to
// `Width`, the width of the setting's status bar field.
template <std::size_t Width, std::size_t N>
struct PaddedLabels {
  explicit constexpr PaddedLabels(const SettingValue (&values)[N]) {
    for (std::size_t v = 0; v < N; ++v) {
      const std::string_view label = values[v].label;
      for (std::size_t i = 0; i < Width; ++i) text[v][i] = i < label.size() ? label[i] : ' ';
      text[v][Width] = '\0';
      labels[v] = text[v];
    }
  }
  char text[N][Width + 1] = {};
  const char* labels[N] = {};
};

template <std::size_t Width, std::size_t N>
constexpr bool AllFit(const SettingValue (&values)[N]) {
  for (const SettingValue& value : values) {
    if (value.label.size() > Width) return false;
  }
  return true;
}

constexpr std::size_t kModeWidth = 4;
constexpr std::size_t kBandwidthWidth = 5;
constexpr std::size_t kGainWidth = 4;
constexpr std::size_t kAttenuatorWidth = 3;
static_assert(AllFit<kModeWidth>(kFacts.modes) && AllFit<kBandwidthWidth>(kFacts.bandwidths) &&
              AllFit<kGainWidth>(kFacts.gains) && AllFit<kAttenuatorWidth>(kFacts.attenuators));

constexpr PaddedLabels<kModeWidth, kModeCount> kModeLabels(kFacts.modes);
constexpr PaddedLabels<kBandwidthWidth, kBandwidthCount> kBandwidthLabels(kFacts.bandwidths);
constexpr PaddedLabels<kGainWidth, kGainCount> kGainLabels(kFacts.gains);
constexpr PaddedLabels<kAttenuatorWidth, kAttenuatorCount> kAttenuatorLabels(kFacts.attenuators);

}  // namespace

const char* const (&ModeLabels)[kModeCount] = kModeLabels.labels;
const char* const (&BandwidthLabels)[kBandwidthCount] = kBandwidthLabels.labels;
const char* const (&GainLabels)[kGainCount] = kGainLabels.labels;
const char* const (&AttenuatorLabels)[kAttenuatorCount] = kAttenuatorLabels.labels;

const char* UnknownLabel(std::size_t width) {
  // Indexed by width: 0 still gives "?", and 9 is clamped to 5.
  static const char* const kUnknown[] = {"?", "?", "? ", "?  ", "?   ", "?    "};
  constexpr std::size_t kWidest = sizeof kUnknown / sizeof kUnknown[0] - 1;
  return kUnknown[width > kWidest ? kWidest : width];
}

void SetReceiverStartupValues() {
  state = ReceiverState{};
  ForgetRemoteRequests();
}

}  // namespace receiver

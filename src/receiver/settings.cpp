#include "receiver/settings.h"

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

const char* const ModeLabels[kModeCount] = {"RTTY", "CW  ", "USB ", "LSB ", "AM  ", "FM  ", "FAX "};
const char* const BandwidthLabels[kBandwidthCount] = {"Wide ", "Inter", "Narr ", "Aux  "};
const char* const GainLabels[kGainCount] = {"Slow", "Fast", "Off "};
const char* const AttenuatorLabels[kAttenuatorCount] = {"Off", "On "};

const char* UnknownLabel(std::size_t width) {
  static const char* const kUnknown[] = {"?", "?", "? ", "?  ", "?   ", "?    "};
  constexpr std::size_t kWidest = sizeof kUnknown / sizeof kUnknown[0] - 1;
  return kUnknown[width > kWidest ? kWidest : width];
}

void SetReceiverStartupValues() {
  state = ReceiverState{};
  ForgetRemoteRequests();
}

}  // namespace receiver

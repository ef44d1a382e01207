#include "receiver/settings.h"

namespace receiver {

Settings ReceiverSettings{};
Settings SentSettings{};
bool MemoryStoreMode = false;
std::uint8_t NextMemoryChannel = 0;
bool ChannelChanged = false;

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
  ReceiverSettings.channel = 0;
  ReceiverSettings.mode = 4;  // AM
  ReceiverSettings.bandwidth = 0;
  ReceiverSettings.gain = 1;
  ReceiverSettings.attenuator = 0;
  // Below the lowest frequency sent, so no frequency goes out until one is set.
  ReceiverSettings.frequency = EmptyReal;
  ReceiverSettings.RemoteOn = false;
  MemoryStoreMode = false;
  NextMemoryChannel = 0;
  SentSettings = ReceiverSettings;
  ChannelChanged = false;
}

}  // namespace receiver

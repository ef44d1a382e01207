#include "receiver/send_settings.h"

#include <string>

#include "platform/pc.h"
#include "receiver/capabilities.h"
#include "receiver/command_encoder.h"
#include "receiver/remote_control.h"
#include "receiver/settings.h"
#include "receiver/status_line.h"
#include "serial/com.h"

namespace receiver {

namespace {
// Values none of the settings takes: the next SendSettings sends them all.
constexpr std::uint8_t kUnknownSetting = 13;
// Valid setting numbers lie below their counts, so 13 differs from each of them and a comparison
// finds a change.
static_assert(kUnknownSetting >= kCapabilities.mode_count &&
              kUnknownSetting >= kCapabilities.bandwidth_count &&
              kUnknownSetting >= kCapabilities.gain_count &&
              kUnknownSetting >= kCapabilities.attenuator_count);
}  // namespace

void SendSettings(const TuningOrigin& origin) {
  SentTuning sent{origin, {}, std::nullopt};
  if (ReceiverSettings.RemoteOn) {
    serial::com_tx_string("H1");
  } else {
    serial::com_tx_string("H0");
    BlankReceiverFields();
  }
  if (ReceiverSettings.channel != SentSettings.channel) {
    // The channel goes alone; the other settings follow once the receiver
    // has reported the new channel.
    serial::com_tx_string(ChannelCommand(ReceiverSettings.channel));
    sent.channel = ReceiverSettings.channel;
    sent.sent_any = true;
  } else {
    const std::string settings = BuildSettingsString(ReceiverSettings, SentSettings);
    serial::com_tx_string(settings);
    sent.sent_any = !settings.empty();
    if (MemoryStoreMode) {
      sent.sent_any = true;
      serial::com_tx_string("E1");
      sent.channel = NextMemoryChannel;
      NextMemoryChannel = NextChannelAfterStore(NextMemoryChannel);
    }
  }
  ShowReceiverStatus();
  if (TuningSent != nullptr) {
    sent.settings = ReceiverSettings;
    TuningSent(sent);
  }
}

void SelectStoreChannel() {
  serial::com_tx_string(ChannelCommand(NextMemoryChannel));
  SentSettings.bandwidth = kUnknownSetting;
  SentSettings.mode = kUnknownSetting;
  SentSettings.gain = kUnknownSetting;
  SentSettings.attenuator = kUnknownSetting;
  SentSettings.frequency = 0.0;
  WaitAnsweringRemoteClients(kCapabilities.channel_switch_ms);
  // What the receiver said about the channel switch is not the status we want.
  serial::com_flush_rx();
}

void TuneFrequency(double khz, const TuningOrigin& origin) {
  ReceiverSettings.frequency = khz;
  // Must come before SendSettings, so that the settings and E1 go out with the store channel
  // already selected.
  if (MemoryStoreMode) SelectStoreChannel();
  SendSettings(origin);
}

void TuneChannel(std::uint8_t channel, const TuningOrigin& origin) {
  if (MemoryStoreMode) return;
  ReceiverSettings.channel = channel;
  ChannelChanged = true;
  SendSettings(origin);
}

void ChannelUp() {
  TuneChannel(ChannelAbove(ReceiverSettings.channel), {TuningSource::kUp});
}

void ChannelDown() {
  TuneChannel(ChannelBelow(ReceiverSettings.channel), {TuningSource::kDown});
}

}  // namespace receiver

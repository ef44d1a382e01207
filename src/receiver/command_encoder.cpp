/*
 * Turns settings into the receiver's command text and works out neighbouring memory channels.
 * BuildSettingsString compares the wanted settings with those last sent, joins a piece for each
 * difference and updates the sent copy as it goes, so a second call with the same settings adds
 * nothing. The channel functions wrap at the channel count in kCapabilities.
 */
#include "receiver/command_encoder.h"

#include <cstdio>

#include "receiver/capabilities.h"

namespace receiver {

std::string ChannelCommand(std::uint8_t channel) {
  char text[8];
  std::snprintf(text, sizeof text, "C%03u", unsigned{channel});
  return text;
}

std::string FrequencyCommand(double khz) {
  // Two decimals, right-aligned in at least nine characters; a huge value
  // takes as many characters as it needs.
  // The largest double takes 309 digits before the point.
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%9.2f", khz);

  std::string digits;
  for (const char* c = fixed; *c != '\0'; ++c) {
    if (*c != '.' && *c != ' ') digits.push_back(*c);
  }
  // 7120 kHz is printed as "  7120.00", leaves the digits "712000" and ends as "F00712000".
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  return "F" + digits;
}

namespace {

void AppendIfChanged(std::string& command, char letter, std::uint8_t wanted, std::uint8_t& sent) {
  if (wanted == sent) return;
  command.push_back(letter);
  command += std::to_string(unsigned{wanted});
  sent = wanted;
}

}  // namespace

std::string BuildSettingsString(const Settings& wanted, Settings& sent) {
  std::string command;
  // A frequency below the lowest is not recorded in `sent` either, so it still counts as different
  // on the next call.
  if (wanted.frequency != sent.frequency && wanted.frequency >= kCapabilities.lowest_sent_khz) {
    command = FrequencyCommand(wanted.frequency);
    sent.frequency = wanted.frequency;
  }
  AppendIfChanged(command, 'D', wanted.mode, sent.mode);
  AppendIfChanged(command, 'B', wanted.bandwidth, sent.bandwidth);
  AppendIfChanged(command, 'G', wanted.gain, sent.gain);
  AppendIfChanged(command, 'A', wanted.attenuator, sent.attenuator);
  return command;
}

std::uint8_t NextChannelAfterStore(std::uint8_t channel) {
  unsigned next = channel + 1u;
  // With 200 channels, 199 + 1 gives 200, which wraps to 0.
  if (next >= kCapabilities.channel_count) next -= kCapabilities.channel_count;
  return static_cast<std::uint8_t>(next);
}

std::uint8_t ChannelAbove(std::uint8_t channel) {
  return channel + 1u >= kCapabilities.channel_count ? 0 : static_cast<std::uint8_t>(channel + 1u);
}

std::uint8_t ChannelBelow(std::uint8_t channel) {
  return channel == 0 ? kCapabilities.HighestChannel() : static_cast<std::uint8_t>(channel - 1u);
}

}  // namespace receiver

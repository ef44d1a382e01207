// The receiver's command strings, built from the settings without any I/O.
#pragma once

#include <cstdint>
#include <string>

#include "receiver/settings.h"

namespace receiver {

// "C" and the channel padded with "0" to three digits: 7 gives "C007".
std::string ChannelCommand(std::uint8_t channel);

// "F" and the frequency in 10 Hz units, padded with "0" to eight digits (more
// digits when the frequency needs them); rounded to two decimals.
std::string FrequencyCommand(double khz);

// The settings string for what differs between `wanted` and `sent`: the
// frequency (when it is at least the lowest the receiver is sent), then mode, bandwidth, gain and
// attenuator. Every piece put into the string is recorded in `sent`. Empty
// when nothing differs.
std::string BuildSettingsString(const Settings& wanted, Settings& sent);

// The memory channel after a store into `channel`: the highest channel
// (199) is followed by 0.
std::uint8_t NextChannelAfterStore(std::uint8_t channel);
// The channels of the Up and Down commands, wrapping between the highest
// channel and 0.
std::uint8_t ChannelAbove(std::uint8_t channel);
std::uint8_t ChannelBelow(std::uint8_t channel);

}  // namespace receiver

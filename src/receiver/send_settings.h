// Telling the receiver what changed: the command strings of every tuning and
// setting, the memory-store sequence and the channel stepping. Each call
// names where the tuning came from; once the receiver's reply is read,
// SendSettings tells TuningSent (when set) what went out.
#pragma once

#include <cstdint>

#include "receiver/tuning_origin.h"

namespace receiver {

// Sends "H1" or "H0", then either the channel command or one string of the
// changed settings (and "E1" in memory-store mode), then shows the reply.
void SendSettings(const TuningOrigin& origin);
// Selects NextMemoryChannel on the receiver and makes the next SendSettings
// send every setting again.
void SelectStoreChannel();
void TuneFrequency(double khz, const TuningOrigin& origin);
// Selects a memory channel as -Channel-, Up and Down do: marks the channel
// changed and sends it. Does nothing in memory-store mode, where the channel
// belongs to the stores.
void TuneChannel(std::uint8_t channel, const TuningOrigin& origin);
void ChannelUp();
void ChannelDown();

}  // namespace receiver

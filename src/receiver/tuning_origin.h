// Where a tuning came from and what it told the receiver: the record
// SendSettings hands to the routine that wants to hear of every tuning (the
// shell's tuning log). A source is a screen of the main menu, a schedule
// view (with the station whose cell was chosen) or a client of the rigctld
// server.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "receiver/settings.h"

namespace receiver {

enum class TuningSource : std::uint8_t {
  kFreq,
  kChannel,
  kUp,
  kDown,
  kParameters,
  kByName,
  kByTime,
  kRigctld,
};

// The name a source goes by in the log: "Freq", "-Channel-", "Up", "Down",
// "Parameters", "by Name", "by Time" and "rigctld".
std::string_view TuningSourceName(TuningSource source);

struct TuningOrigin {
  TuningSource source;
  // The name of the station whose schedule cell was chosen, in code page
  // 437 bytes as the station file holds it; empty for any other source.
  std::string_view station = {};
};

struct SentTuning {
  TuningOrigin origin;
  // ReceiverSettings once the receiver's reply was read: what it reports,
  // or what it was told when it said nothing.
  Settings settings;
  // The memory channel the tuning selected (a channel command went out) or
  // stored into (memory-store mode); none otherwise.
  std::optional<std::uint8_t> channel;
  // A frequency, a channel or a setting went out, not only H1 or H0 (a
  // frequency below what the receiver is sent, or settings it already has,
  // send nothing).
  bool sent_any = false;
};

}  // namespace receiver

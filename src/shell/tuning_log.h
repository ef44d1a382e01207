// The tuning log: when the PC has one (the host's KESTREL_LOG), every tuning
// that sent the receiver a frequency, a channel or a setting is appended to
// it as one line of comma-separated
// values, for a spreadsheet: the UTC date and time, kHz, mode, bandwidth,
// gain, attenuator, the memory channel selected or stored into, where the
// tuning came from and the station whose schedule cell was chosen. A file
// that is empty when first opened gets the header line first. The log is
// opened at the first tuning; one that cannot be opened or written is noted
// once for after the end (platform/exit_notes.h), nothing more is tried, and
// the screen and the program go on as without a log.
#pragma once

#include <string>
#include <string_view>

#include "platform/time.h"
#include "receiver/tuning_origin.h"

namespace shell {

inline constexpr std::string_view kTuningLogHeader =
    "utc,khz,mode,bandwidth,gain,attenuator,channel,source,station\n";

// The log's line of `tuning`, sent at `utc`, with its line end. A kHz below
// what the receiver is sent is left empty; labels stand without their
// padding; the station's name is in UTF-8 between double quotes, a quote
// in it doubled, and one that a spreadsheet would take for a formula
// (starting with =, +, - or @) gets a ' in front.
std::string TuningLogLine(const receiver::SentTuning& tuning, const platform::DateTime& utc);

// "2028-02-29T23:59:07Z".
std::string IsoUtcText(const platform::DateTime& utc);

// Has every tuning of this run logged, when the PC has a tuning log; called
// at start-up once the receiver has its start-up values.
void StartTuningLog();

}  // namespace shell

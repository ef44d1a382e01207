// What follow shows of the rig and of the schedules' answer for where it is
// tuned: on a terminal a few lines redrawn in place (the rig's frequency,
// mode and S-meter with its bar and the UTC time; what is on the air, the
// nearest first, its hours, language and target, "maybe" marked; what comes
// next there today), cut to the terminal's size; piped, one line a change;
// with --csv, a row a station on the air for scripts. When the files
// followed are of more than one kind (station files, EiBi, HFCC, Aoki),
// each line says its sources ("EiBi+HFCC"). Pure: the caller gives the
// reading, the answer and the size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/frequency_index.h"
#include "platform/time.h"

namespace kestrel_stm {

// What the rig said at one poll.
struct FollowReading {
  platform::DateTime utc;  // when it was read
  bool lost = false;       // the rig stopped answering: `reason` says why
  std::string reason;
  std::int64_t hertz = 0;
  std::string mode;              // the rig's own name, "" when it did not say
  std::optional<int> signal_db;  // the S-meter, when the rig has one
};

struct FollowView {
  const FollowReading& reading;
  const exchange::FrequencyIndex& index;
  const exchange::FollowAnswer& answer;
  double tolerance_khz = 5;
  std::string binding;  // the rig's, for the lost line
};

// The lines of the terminal, each at most `width` - 1 columns, at most
// `height` - 1 of them (the terminal does not scroll).
std::vector<std::string> FollowScreen(const FollowView& view, int width, int height);

// One line for a pipe (without its line end).
std::string FollowPipedLine(const FollowView& view);

// The index holds files of more than one kind: the lines say their sources.
bool ShowsSources(const exchange::FrequencyIndex& index);

// The CSV's header line, and the rows of one reading (each with its line
// end): one a station on the air, or one with no station when none is. A
// lost rig has no rows (the caller says so on standard error). With
// `sources`, a last column says each row's sources.
std::string FollowCsvHeader(bool sources = false);
std::string FollowCsvRows(const FollowView& view);

// Cuts UTF-8 `text` to `columns` columns of a terminal.
std::string FitToColumns(const std::string& text, int columns);

}  // namespace kestrel_stm

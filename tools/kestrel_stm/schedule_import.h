// What import-hfcc and import-aoki share: the file's kind checked from its
// contents, and the station file written from the schedule's entries, with
// what was skipped, cut or dropped said on standard error and what was made
// on standard output, as import-eibi says it.
#pragma once

#include <string>

#include "exchange/schedule_entry.h"
#include "exchange/schedule_kind.h"

namespace kestrel_stm {

// True when `text`, the file at `path`, is of kind `wanted`; else says what
// it is instead.
bool IsScheduleOfKind(const std::string& path, const std::string& text,
                      exchange::ScheduleKind wanted);

// Builds the Stations of `schedule`, read from `source`, and writes them to
// `out`; an exit code of the command table.
int WriteImportedStations(const std::string& source, const exchange::Schedule& schedule,
                          const std::string& out);

}  // namespace kestrel_stm

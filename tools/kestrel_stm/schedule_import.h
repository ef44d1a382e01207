// The HFCC season and the Aoki list read for kestrel-stm's commands (the
// importers and the on-air questions), each file's kind checked from its
// contents and every problem said on standard error; and the station file
// that import-hfcc and import-aoki write from the entries, with what was
// skipped, cut or dropped said on standard error and what was made on
// standard output, as import-eibi says it.
#pragma once

#include <string>

#include "exchange/schedule_entry.h"
#include "exchange/schedule_kind.h"

namespace kestrel_stm {

// True when `text`, the file at `path`, is of kind `wanted`; else says what
// it is instead.
bool IsScheduleOfKind(const std::string& path, const std::string& text,
                      exchange::ScheduleKind wanted);

// Reads the HFCC season at `given`, its main file, the folder holding it or
// the season's zip (told by its contents), with the side tables beside the
// main file (each missing one said); `main` is the main file's path, or
// for a zip "ZIP:ENTRY". The skipped lines are kept in `schedule`, not said.
bool ReadHfccSeason(const std::string& given, exchange::Schedule& schedule, std::string& main);

// Reads the Aoki list at `path`; the skipped lines are kept in `schedule`.
bool ReadAokiList(const std::string& path, exchange::Schedule& schedule);

// Builds the Stations of `schedule`, read from `source`, and writes them to
// `out`; an exit code of the command table.
int WriteImportedStations(const std::string& source, const exchange::Schedule& schedule,
                          const std::string& out);

}  // namespace kestrel_stm

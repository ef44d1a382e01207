// The end of every import: what building the stations renamed and dropped,
// said on standard error, and the station file written with what was made
// said on standard output, one line alike for import-eibi, import-hfcc and
// import-aoki.
#pragma once

#include <string>

#include "exchange/station_builder.h"
#include "stations/station_list.h"

namespace kestrel_stm {

// Says each station renamed to fit (under `source`, the file read) and each
// one whose frequencies were dropped from a crowded hour.
void SayBuildReport(const std::string& source, const exchange::BuildReport& report);

// Writes `list` to `out` and says how many stations came from how many of
// the `read` entries, with the `skipped` lines and the dropped frequencies;
// an exit code of the command table.
int WriteBuiltStations(const std::string& out, const stations::StationListType& list,
                       const exchange::BuildReport& report, int read, int skipped);

}  // namespace kestrel_stm

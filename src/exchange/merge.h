// Merges two station lists: the Stations of the second replace those of the
// first that have the same Name (every Station of the first with that Name
// goes); the rest of both are kept. The result is in name order, and
// Stations of the same Name keep their order in their list.
#pragma once

#include "stations/station_list.h"

namespace exchange {

struct MergeReport {
  int kept = 0;      // Stations of the first list kept
  int replaced = 0;  // Stations of the first list replaced
  int added = 0;     // Stations of the second list
};

// Appends to `out` copies of the merged Stations of `first` and `second`.
void MergeStations(const stations::StationListType& first, const stations::StationListType& second,
                   stations::StationListType& out, MergeReport& report);

}  // namespace exchange

// What the schedule fuzz targets check alike: a failed check aborts, so
// that libFuzzer keeps the input; texts meant as UTF-8 are well-formed; and
// the stations built from a schedule's entries are one a report line, with
// distinct names that fit (the list is emptied afterwards).
#pragma once

#include <string_view>

#include "exchange/station_builder.h"
#include "stations/station_list.h"

namespace kestrel_test {

void Check(bool condition);

bool IsUtf8(std::string_view text);

void CheckBuiltStations(const exchange::BuildReport& report, int entries,
                        stations::StationListType& list);

}  // namespace kestrel_test

// Stations from the entries of any schedule (schedule_entry.h), built as
// from an EiBi schedule (station_builder.h): one Station per station or
// broadcaster name, its Country from the entries' ITU code, each frequency
// in every UTC hour it is on the air for any part of.
#pragma once

#include <vector>

#include "exchange/schedule_entry.h"
#include "exchange/station_builder.h"

namespace exchange {

void BuildStationsOf(const std::vector<ScheduleEntry>& entries, stations::DayNumber date,
                     stations::StationListType& list, BuildReport& report);

}  // namespace exchange

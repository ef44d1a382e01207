// A schedule file read for the on-air questions of now, whatson and log: an
// EiBi schedule when it opens with the EiBi header, an HFCC season (its
// main file, or the folder holding it) or an Aoki list when its contents
// say so (schedule_kind.h), else a station file. The entries of all three
// schedules are asked alike, as entry records (schedule_entry.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/eibi_csv.h"
#include "exchange/on_air.h"
#include "exchange/schedule_entry.h"

namespace kestrel_stm {

// What a file holds, and the schedule to ask over it.
struct ScheduleFile {
  exchange::EibiSchedule eibi;
  exchange::Schedule broadcasts;  // an HFCC season's or an Aoki list's entries
  // A schedule of broadcasts, EiBi's or another's: its lines are dated and
  // have languages and target areas.
  bool is_eibi = false;
  // Its source, an OnAirSource bit (on_air.h): kFromStationFile, kFromEibi,
  // kFromHfcc or kFromAoki.
  std::uint8_t source = 0;
  std::unique_ptr<exchange::OnAirSchedule> schedule;
};

// Reads the file at `path`; of a station file only what `cells` keeps. A
// file that cannot be read is said on standard error (messages.h), and false.
bool ReadSchedule(const std::string& path, exchange::StationCellsOnAir cells, ScheduleFile& file);

}  // namespace kestrel_stm

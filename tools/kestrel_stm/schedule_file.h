// A schedule file read for the on-air questions of now, whatson and log: an
// EiBi schedule when it opens with the EiBi header, an HFCC season (its
// main file, or the folder holding it) or an Aoki list when its contents
// say so (schedule_kind.h), else a station file. The entries of all three
// schedules are asked alike, as entry records (schedule_entry.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/on_air.h"
#include "exchange/reception_station.h"
#include "exchange/schedule_entry.h"

namespace kestrel_stm {

// What a file holds, and the schedule to ask over it.
struct ScheduleFile {
  exchange::EibiSchedule eibi;
  exchange::Schedule broadcasts;  // an HFCC season's or an Aoki list's entries
  // An EiBi schedule's entries as entry records (eibi_entries.h), as they
  // are asked; empty for the other kinds.
  std::vector<exchange::ScheduleEntry> eibi_records;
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

// Several files of any kinds read to be asked as one: a broadcast that two
// sources give alike is one line with both (on_air.h). Not to be moved once
// read: the schedule asked refers to its files.
struct ScheduleFiles {
  std::vector<ScheduleFile> files;
  exchange::SchedulesOnAir several;  // all of them, when more than one
  bool dated = false;    // any is a schedule of broadcasts (its lines have days, languages)
  bool sources = false;  // they are of more than one kind: the lines say their sources
  // The schedule to ask: the one file's own (its texts as it writes them),
  // or all of them as one (in UTF-8).
  const exchange::OnAirSchedule& Schedule() const {
    if (files.size() == 1) return *files[0].schedule;
    return several;
  }
  exchange::LineText Text() const { return Schedule().Text(); }
};

// Reads every file of `paths` into `read`, each station file through the
// cells `cells()` makes; false, said, at the first that cannot be read.
bool ReadSchedules(std::span<const std::string> paths,
                   const std::function<exchange::StationCellsOnAir()>& cells, ScheduleFiles& read);

}  // namespace kestrel_stm

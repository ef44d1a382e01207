// The station screens' program-wide state in one record, the one place it
// is declared and given its start values: ResetStationsState assigns a new
// record at every start of the program (freeing the Stations of an earlier
// run in the same process), so nothing is left over and nothing can be
// forgotten. The program uses each field by its own name, declared in the
// header of the file that owns it: StationList, CurrentStation and
// StationsChanged in station_list.h; StationFilePath, StationsLoaded and
// StationsSaveFailed in station_file.h; StationListOpen in
// unsaved_stations.h; HourTexts, StartHour and NextHour in
// schedule_by_time.h; ScheduleTable in schedule_by_name.h.
#pragma once

#include <array>
#include <string>

#include "stations/station.h"
#include "stations/station_list.h"

namespace stations {

struct StationsState {
  // The Stations in memory, the one the screens work on, and whether one
  // was saved from the editor since the station list window opened.
  StationListType StationList;
  Station* CurrentStation = nullptr;
  bool StationsChanged = false;
  // The station file in use (set at start-up), whether the list holds what
  // was read from it, and whether its last save failed.
  std::string StationFilePath;
  bool StationsLoaded = false;
  bool StationsSaveFailed = false;
  // The station list window is running.
  bool StationListOpen = false;
  // The schedule by time: the hours offered, the hour chosen and the next.
  std::array<std::string, 24> HourTexts;
  int StartHour = 0;
  int NextHour = 1;
  // The schedule by name: its copy of the shown Station's frequencies.
  ScheduleGrid ScheduleTable;
};

// A new StationsState: the Stations in memory freed, every field at its
// start value, and the station files this run read and wrote forgotten.
void ResetStationsState();

}  // namespace stations

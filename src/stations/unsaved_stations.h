// Stations saved in the editor that are not in the station file yet, and
// what becomes of them when the program ends. There are such Stations while
// the station list window is open after a save (it writes the file when it
// closes) and after a save that failed. If the program ends then (Exit, or a
// request to stop such as a hang-up), an exit routine writes them: to the
// station file when it can, otherwise to a recovery file (NAME-RECOVERED.STM,
// never over another) beside the station file or, failing that, in the
// user's state directory for kestrel. Nothing is shown on the screen; where
// they went, and why the station file would not take them, is left for the
// user to read after the program has ended (platform/exit_notes.h). Load
// Data, which discards the list, keeps them the same way first.
#pragma once

#include <string>

namespace stations {

// Set by the station list window while it runs; a program that ends inside
// it leaves it set. A field of StationsState (stations/stations_state.h).
extern bool& StationListOpen;

bool StationsUnsaved();

// Writes the unsaved Stations, if there are any, as described above. The
// Station open in the editor goes back into the list first, as the editor's
// Esc would put it back, unless its name is empty.
void KeepUnsavedStations();

// Puts the routine that keeps them at the head of the exit chain; once at
// every start of the program, after ResetStationsState.
void KeepUnsavedStationsAtExit();

// The recovery file's name for a station file's name: STATIONS.STM gives
// STATIONS-RECOVERED.STM, and a name without the extension gets it.
std::string RecoveryName(const std::string& station_file_name);

}  // namespace stations

// Stations edited in this run that are not in the station file yet, and
// what becomes of them when the program ends. There are such Stations while
// the station list window is open after a save (it writes the file when it
// closes), after a save that failed, and when the list holds a Station the
// file does not (one added or changed in the editor and left with Esc: it
// stays in the list, and the file takes it at the next save). However the
// program ends (Exit, or a request to stop such as a hang-up), an exit
// routine writes them: to the station file when it can, otherwise to a
// recovery file (NAME-RECOVERED.STM, never over another) beside the station
// file, in the user's state directory for kestrel or, last, in the directory
// for temporary files, there as a new file only the user can read. Nothing
// is shown on the screen; where they went, and why the station file would
// not take them, is left for the user to read after the program has ended
// (platform/exit_notes.h). When they could be written nowhere, a program
// that would have ended with code 0 ends with code 1. Load Data, which
// discards the list, keeps them the same way first.
#pragma once

#include <string>

namespace stations {

// Set by the station list window while it runs; a program that ends inside
// it leaves it set. A field of StationsState (stations/stations_state.h).
extern bool& StationListOpen;

bool StationsUnsaved();

// Writes the unsaved Stations, if there are any, as described above. The
// Station open in the editor goes back into the list first, as the editor's
// Esc would put it back, unless its name is empty. False when they could be
// written nowhere.
bool KeepUnsavedStations();

// The exit code of a program that would have ended with 0 when the
// Stations could be written nowhere.
inline constexpr int kStationsLostExitCode = 1;

// Puts the routine that keeps them at the head of the exit chain; once at
// every start of the program, after ResetStationsState.
void KeepUnsavedStationsAtExit();

// The recovery file's name for a station file's name: STATIONS.STM gives
// STATIONS-RECOVERED.STM, and a name without the extension gets it.
std::string RecoveryName(const std::string& station_file_name);

}  // namespace stations

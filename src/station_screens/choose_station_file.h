// Load Data: the directory list of station files (*.STM), from which the
// listener chooses the file the station screens work on next.
#pragma once

namespace stations {

// Lists the current directory's station files and sub-directories. Choosing
// a file makes its full path (spelt as the host spells it) the
// StationFilePath and drops the Stations in memory, so that the next station
// screen reads the new file; Esc changes nothing. Nothing is saved here: the
// station list window saves its changes when it closes.
void ChooseStationFile();

}  // namespace stations

// The station screens' reading and writing of the station file in use
// (stations/station_file.h): what went wrong is said in one line on the
// message line.
#pragma once

namespace stations {

// For the station list window: loads the list when it is not loaded; with no
// file, the list stays empty and the path becomes the default, where the next
// save creates the file.
void EnsureStationsForEditing();
// For the schedule views: loads the list when it is not loaded; false when
// there is no file or no Station, and the view should end at once.
bool EnsureStationsForViewing();
// LoadStationFile, saying "Error Retrieving File" when the file cannot be read.
void ReadStationFile();
// SaveStationFile, saying "Error Storing Stream" when the save failed; before
// a save over a file that could not be read, the message line says where its
// copy was kept.
void WriteStationFile();

}  // namespace stations

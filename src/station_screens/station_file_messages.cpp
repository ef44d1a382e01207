#include "station_screens/station_file_messages.h"

#include "stations/station_file.h"
#include "stations/station_list.h"
#include "ui/message_line.h"

namespace stations {

void ReadStationFile() {
  if (!LoadStationFile()) ui::WriteMessageLine("Error Retrieving File");
}

void WriteStationFile() {
  const StationFileSave save = SaveStationFile();
  if (!save.kept_unreadable_as.empty()) {
    ui::WriteMessageLine("Kept the unreadable file as " + save.kept_unreadable_as);
  }
  if (!save.saved) ui::WriteMessageLine("Error Storing Stream");
}

void EnsureStationsForEditing() {
  if (StationsLoaded) return;
  StationList.Clear();
  StationsLoaded = true;
  if (StationFileExists(StationFilePath)) {
    ReadStationFile();
  } else {
    BuildDefaultStationPath();
  }
}

bool EnsureStationsForViewing() {
  if (!StationsLoaded) {
    if (!StationFileExists(StationFilePath)) return false;
    StationList.Clear();
    ReadStationFile();
    StationsLoaded = true;
  }
  return StationList.Count() > 0;
}

}  // namespace stations

#include "stations/stations_state.h"

#include "stations/station_file.h"
#include "stations/unsaved_stations.h"

namespace stations {

namespace {
StationsState state;
}  // namespace

StationListType& StationList = state.StationList;
Station*& CurrentStation = state.CurrentStation;
bool& StationsChanged = state.StationsChanged;
std::string& StationFilePath = state.StationFilePath;
bool& StationsLoaded = state.StationsLoaded;
bool& StationsSaveFailed = state.StationsSaveFailed;
bool& StationListOpen = state.StationListOpen;
std::array<std::string, 24>& HourTexts = state.HourTexts;
int& StartHour = state.StartHour;
int& NextHour = state.NextHour;
ScheduleGrid& ScheduleTable = state.ScheduleTable;

void ResetStationsState() {
  // Assigning into the same record keeps the references above bound; the list's move assignment
  // frees the Stations it held.
  state = StationsState{};
  ForgetStationFiles();
}

}  // namespace stations

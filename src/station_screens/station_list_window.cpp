#include "station_screens/station_list_window.h"

#include <memory>
#include <new>

#include "station_screens/pick_list_window.h"
#include "station_screens/station_editor.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "stations/unsaved_stations.h"
#include "ui/error.h"
#include "ui/type_ahead.h"

namespace stations {

namespace {

// One column of 15 names, 17 columns wide.
constexpr ui::Rect kListInterior{32, 6, 48, 20};
constexpr int kItemWidth = 17;
constexpr const char* kAddStation = "Add Station";

// Opens the Station chosen by its item text in the editor and puts it back
// in name order, or drops it when its name was left empty. "Add Station"
// always makes a new Station.
void EditChosen(const std::string& text) {
  const bool isNew = text == kAddStation;
  Station* station = nullptr;
  if (isNew) {
    station = new (std::nothrow) Station;
    if (station == nullptr) {
      ui::ReportError("");  // no memory for one more Station: the tone, and the list goes on
      return;
    }
  } else {
    // Of Stations with the same name, the first in list order.
    station = StationList.FindByName(text);
    if (station == nullptr) return;
    StationList.Remove(station);
  }
  CurrentStation = station;
  EditStation(isNew, *station);
  if (station->Name.Empty()) {
    CurrentStation = nullptr;
    delete station;
  } else {
    StationList.AddSorted(station);
  }
}

}  // namespace

std::string StationItemText(int item) {
  if (item == 1) return kAddStation;
  const Station* s = StationList.Nth(item - 1);
  return s != nullptr ? s->NameText() : std::string();
}

std::unique_ptr<ui::PickList> BuildStationPickList() {
  const int stations = StationList.Count();
  std::unique_ptr<ui::PickList> list = CreatePickListWindow(
      kListInterior, StationCountHeader(stations), stations + 1, kItemWidth, 1);
  if (!list) return nullptr;
  // The list counts its items from 0, StationItemText from 1.
  list->SetItemText([](int index) { return StationItemText(index + 1); });
  list->SetTypeAhead(std::make_unique<ui::AccumulatingSearch>());
  return list;
}

void EditStations() {
  EnsureStationsForEditing();
  StationsChanged = false;
  // Not cleared on the way out when the program ends inside the window:
  // the exit routine then finds the Stations saved meanwhile.
  StationListOpen = true;
  while (true) {
    std::unique_ptr<ui::PickList> list = BuildStationPickList();
    if (!list) break;
    list->Process();
    list->Erase();
    if (list->LastCommand() != ui::Command::kSelect) break;
    EditChosen(list->ChosenText());
  }
  // Also when the list could not be built again: a Station saved in an
  // earlier pass is not left unwritten.
  if (StationsChanged) WriteStationFile();
  StationListOpen = false;
}

}  // namespace stations

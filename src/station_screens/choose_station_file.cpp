#include "station_screens/choose_station_file.h"

#include <memory>

#include "platform/video.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "stations/unsaved_stations.h"
#include "ui/creation_status.h"
#include "ui/directory_list.h"
#include "ui/error.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace stations {

namespace {

// The frame from column 25, row 7 to column 55, row 21.
constexpr ui::Rect kListInterior{26, 8, 54, 20};
// The frame stays off the last screen row, where its shadow falls.
constexpr ui::Rect kListLimits{1, 1, platform::kScreenColumns, platform::kScreenRows - 1};
constexpr const char* kStationFileMask = "*.STM";

}  // namespace

void ChooseStationFile() {
  std::unique_ptr<ui::DirectoryList> list;
  if (ui::DirectoryList::Create(list, kListInterior, ui::ProgramColors,
                                ui::kFramedPickListWindow) != ui::kStatusOk) {
    ui::ReportError("");
    return;
  }
  ui::Window& window = list->window();
  ui::ApplyWindowStyle(window, {.shadow = true, .scroll_bar = true});
  list->SetPositionLimits(kListLimits);
  list->SetMask(kStationFileMask);
  list->SetMaxPathLength(kMaxStationPathLength);
  list->Process();
  window.Erase();
  if (list->LastCommand() != ui::Command::kSelect) return;

  // Stations a failed save left in memory are kept before the list goes.
  (void)KeepUnsavedStations();
  StationFilePath = list->ChosenPath();
  if (StationsLoaded) StationList.DisposeAll();
  // The Station the screens worked on went with the list.
  CurrentStation = nullptr;
  StationsLoaded = false;
}

}  // namespace stations

#include "station_screens/schedule_by_name.h"

#include <array>
#include <cstdio>
#include <memory>

#include "station_screens/pick_list_window.h"
#include "station_screens/schedule_window.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "ui/block_layout.h"
#include "ui/creation_status.h"
#include "ui/type_ahead.h"

namespace stations {

namespace {

// The name list: four columns of 15 names, 18 columns a name.
constexpr ui::Rect kNameListInterior{5, 7, 76, 21};
constexpr int kNameWidth = 18;
constexpr int kNameColumns = 4;

// The table: 25 lines of 63 columns, 15 shown; the hour label of row i at
// (i + 1, 2), its six cells from column 5, ten columns apart, nine wide.
constexpr ui::Rect kTableInterior{9, 6, 71, 20};
constexpr int kTableLines = kGridRows;
constexpr int kTableColumns = 63;
constexpr int kLabelColumn = 2;
constexpr int kFirstCellColumn = 5;

constexpr int kHours = 24;

// One line of six frequency cells, repeated for the 25 rows.
ui::BlockLayout ScheduleLayout() {
  std::vector<ui::BlockCell> row;
  for (int slot = 0; slot < kFrequencySlots; ++slot) {
    row.push_back(
        ui::BlockCell{1, static_cast<std::int16_t>(kFirstCellColumn + kFrequencyCellSpacing * slot),
                      kFrequencyCellWidth, kFrequencyCellColors, false});
  }
  return ui::BlockLayout(std::move(row), 1, kGridRows);
}

// The ScheduleTable cell of cell index k: row k div 6, slot k mod 6 + 1.
const Real6& TableCell(int cell) {
  return ScheduleTable.At(cell / kFrequencySlots, cell % kFrequencySlots + 1);
}

}  // namespace

std::string NameItemText(int item) {
  const Station* s = StationList.Nth(item);
  return s != nullptr ? s->NameText() : std::string();
}

std::string ScheduleCellText(int cell) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.2f", TableCell(cell).ToDouble());
  return text;
}

ui::Outcome ScheduleCellChosen(ui::Selector& table, int cell) {
  // The table shows the schedule of CurrentStation.
  const std::string_view station =
      CurrentStation != nullptr ? CurrentStation->Name.View() : std::string_view();
  return TuneAndMoveOn(table, TableCell(cell).ToDouble(),
                       {receiver::TuningSource::kByName, station});
}

void ShowStationSchedule(int utc_hour) {
  const Station* station = CurrentStation;
  if (station == nullptr) return;
  // The rows run from the current UTC hour through 23 and on from 00.
  const std::array<int, kHours> hours = HoursFrom(utc_hour);
  for (int i = 0; i < kHours; ++i) ScheduleTable.cells[i] = station->Grid.cells[hours[i]];
  ScheduleTable.cells[PrimariesRow] = station->Grid.cells[PrimariesRow];

  std::unique_ptr<ui::Selector> table = CreateScheduleWindow(kTableInterior, station->NameText());
  if (!table) return;
  table->SetContentSize(kTableLines, kTableColumns);
  table->SetLayout(ScheduleLayout());
  for (int i = 0; i < kHours; ++i) table->AddText(i + 1, kLabelColumn, HourText(hours[i]));
  table->AddText(PrimariesRow + 1, kLabelColumn, "--");
  if (table->Status() != ui::kStatusOk) return;
  table->SetCellText(ScheduleCellText);
  table->SetChoice(ScheduleCellChosen);
  RunScheduleWindow(*table);
  table->Erase();
}

std::unique_ptr<ui::PickList> BuildNameList() {
  const int stations = StationList.Count();
  std::unique_ptr<ui::PickList> list = CreatePickListWindow(
      kNameListInterior, StationCountHeader(stations), stations, kNameWidth, kNameColumns);
  if (!list) return nullptr;
  // The list counts its items from 0, the names from 1.
  list->SetItemText([](int index) { return NameItemText(index + 1); });
  list->SetTypeAhead(std::make_unique<ui::SingleLetterSearch>());
  return list;
}

void ScheduleByName(UtcHourRoutine current_utc_hour) {
  if (!EnsureStationsForViewing()) return;
  std::unique_ptr<ui::PickList> list = BuildNameList();
  if (!list) return;
  while (true) {
    list->Process();
    list->Erase();
    if (list->LastCommand() != ui::Command::kSelect) break;
    CurrentStation = StationList.FindByName(list->ChosenText());
    ShowStationSchedule(current_utc_hour());
  }
}

}  // namespace stations

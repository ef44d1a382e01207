#include "station_screens/schedule_by_time.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "station_screens/pick_list_window.h"
#include "station_screens/schedule_window.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "ui/block_layout.h"
#include "ui/creation_status.h"
#include "ui/pick_list.h"
#include "ui/type_ahead.h"

namespace stations {

namespace {

constexpr int kHours = 24;

// The hour list: 24 items 3 wide, eight to a column, in four columns of
// which the last stays empty.
constexpr ui::Rect kHourListInterior{35, 9, 46, 16};
constexpr int kHourItemWidth = 3;
constexpr int kHourColumns = 4;
constexpr const char* kHourListHeader = " UTC ";

// The table: a block of four lines for each Station, 77 columns wide.
constexpr ui::Rect kTableInterior{2, 6, 79, 21};
constexpr int kTableColumns = 77;
constexpr int kBlockLines = 4;
constexpr int kCellsPerBlock = 19;
constexpr int kNameWidth = 17;
constexpr int kFirstFrequencyColumn = 19;
constexpr ui::ColorPair kNameColors{0x1E, 0x07};
constexpr const char* kEndOfFile = "End of File.";

// Where cell k stands in the grid of its Station; false for a name cell or
// a Station beyond the list's end.
struct GridCell {
  const Station* station = nullptr;
  int row = 0, slot = 0;
};

GridCell MapCell(int cell) {
  GridCell mapped;
  // The b-th Station comes from Nth, which steps on from where it was last
  // asked: the cells of one block, or of the blocks in view, cost nothing
  // to reach.
  mapped.station = StationList.Nth(cell / kCellsPerBlock + 1);
  const int r = cell % kCellsPerBlock;
  if (r == 0) return mapped;
  mapped.row = r <= 6 ? StartHour : r <= 12 ? NextHour : PrimariesRow;
  mapped.slot = r % kFrequencySlots == 0 ? kFrequencySlots : r % kFrequencySlots;
  return mapped;
}

// A Station's four lines: its protected name and six frequencies on the
// first, six on the second and six on the third; the fourth blank.
ui::BlockLayout HourTableLayout(int stations) {
  std::vector<ui::BlockCell> block;
  block.push_back(ui::BlockCell{1, 1, kNameWidth, kNameColors, true});
  for (std::int16_t line = 1; line <= 3; ++line) {
    for (int slot = 0; slot < kFrequencySlots; ++slot) {
      block.push_back(ui::BlockCell{
          line, static_cast<std::int16_t>(kFirstFrequencyColumn + kFrequencyCellSpacing * slot),
          kFrequencyCellWidth, kFrequencyCellColors, false});
    }
  }
  return ui::BlockLayout(std::move(block), kBlockLines, stations);
}

}  // namespace

std::string HourItemText(int item) {
  return item >= 1 && item <= kHours ? HourTexts[item - 1] : std::string();
}

std::string HourTableCellText(int cell) {
  const GridCell mapped = MapCell(cell);
  if (mapped.station == nullptr) return {};
  if (mapped.slot == 0) return mapped.station->NameText();
  char text[32];
  std::snprintf(text, sizeof text, "%9.2f",
                mapped.station->Grid.At(mapped.row, mapped.slot).ToDouble());
  return text;
}

ui::Outcome HourTableCellChosen(ui::Selector& table, int cell) {
  const GridCell mapped = MapCell(cell);
  if (mapped.station == nullptr || mapped.slot == 0) return ui::Outcome::GoOn();
  return TuneAndMoveOn(table, mapped.station->Grid.At(mapped.row, mapped.slot).ToDouble(),
                       {receiver::TuningSource::kByTime, mapped.station->Name.View()});
}

std::unique_ptr<ui::Selector> BuildHourTable(const std::string& hour_text) {
  const int stations = StationList.Count();
  std::unique_ptr<ui::Selector> table = CreateScheduleWindow(
      kTableInterior, " Start Time " + hour_text + "00 UTC, Next Hour, and Primaries ");
  if (!table) return nullptr;
  table->SetContentSize(kBlockLines * stations, kTableColumns);
  table->SetLayout(HourTableLayout(stations));
  if (table->AddText(kBlockLines * stations, 1, kEndOfFile) != ui::kStatusOk) return nullptr;
  table->SetCellText(HourTableCellText);
  table->SetChoice(HourTableCellChosen);
  return table;
}

void ShowHourTable(const std::string& hour_text) {
  std::unique_ptr<ui::Selector> table = BuildHourTable(hour_text);
  if (!table) return;
  RunScheduleWindow(*table);
  table->Erase();
}

void ScheduleByTime(UtcHourRoutine current_utc_hour) {
  if (!EnsureStationsForViewing()) return;
  const std::array<int, kHours> hours = HoursFrom(current_utc_hour());
  for (int i = 0; i < kHours; ++i) HourTexts[i] = HourText(hours[i]);

  std::unique_ptr<ui::PickList> list = CreatePickListWindow(kHourListInterior, kHourListHeader,
                                                            kHours, kHourItemWidth, kHourColumns);
  if (!list) return;
  // The list counts its items from 0, the hours from 1.
  list->SetItemText([](int index) { return HourItemText(index + 1); });
  list->SetTypeAhead(std::make_unique<ui::AccumulatingSearchWithRetry>());
  while (true) {
    list->Process();
    list->Erase();
    if (list->LastCommand() != ui::Command::kSelect) break;
    const std::string chosen = list->ChosenText();
    StartHour = (chosen[0] - '0') * 10 + (chosen[1] - '0');
    NextHour = StartHour == 23 ? 0 : StartHour + 1;
    ShowHourTable(chosen);
  }
}

}  // namespace stations

#include "station_screens/station_editor.h"

#include <algorithm>
#include <memory>
#include <string>

#include "stations/day_number.h"
#include "stations/station_list.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace stations {

namespace {

// The window and its content area of 28 lines by 64 columns; content
// (line, column) shows at screen column 6 + column, row 6 + line with the
// view at the top.
constexpr ui::Rect kInterior{7, 7, 72, 21};
constexpr int kContentLines = 28;
constexpr int kContentColumns = 64;
constexpr const char* kFooter = "Esc to Quit, Control-Enter to Save";

// Prompts yellow on blue, fields bright white on blue, the date included.
constexpr ui::ColorPair kPromptColors{0x1E, 0x07};
constexpr ui::ColorPair kFieldColors{0x1F, 0x07};

// The first line of the grid ("00") and the line of the "Freq n" heads.
constexpr int kHeadsLine = 3;
constexpr int kFirstGridLine = 4;
constexpr int kRowLabelColumn = 2;
// Slot s's cell starts at column 6 + 10 (s - 1), its head one column right.
constexpr int kFirstCellColumn = 6;
constexpr int kSlotSpacing = 10;

constexpr int kDaylightSavingField = 3;
constexpr const char* kFrequencyPicture = "######.##";

int CellColumn(int slot) {
  return kFirstCellColumn + kSlotSpacing * (slot - 1);
}

std::string RowLabel(int row) {
  if (row == PrimariesRow) return "--";
  return {static_cast<char>('0' + row / 10), static_cast<char>('0' + row % 10)};
}

ui::DateValue DateValueOf(DayNumber day) {
  CalendarDate date;
  if (!DateOf(day, date)) return {};  // no date: shown blank
  return ui::DateValue{date.year, date.month, date.day};
}

DayNumber DayNumberOfValue(const ui::DateValue& value) {
  return value.month == 0 ? kNoDate : DayNumberOf(value.day, value.month, value.year);
}

void AddHeads(ui::EntryScreen& screen) {
  for (int slot = 1; slot <= kFrequencySlots; ++slot) {
    screen.AddText(kHeadsLine, CellColumn(slot) + 1, "Freq " + std::to_string(slot));
  }
  for (int row = 0; row < kGridRows; ++row) {
    screen.AddText(kFirstGridLine + row, kRowLabelColumn, RowLabel(row));
  }
}

// Fields 0 to 3: Name, Country, the protected Date and the daylight-saving letter.
void AddStationFields(ui::EntryScreen& screen, Station& station) {
  screen.AddField(
      "Name", 1, 2, 1, 7,
      ui::MakeTextField(
          std::string(Station::kNameCapacity, 'x'), [&station] { return station.NameText(); },
          [&station](std::string_view text) { station.Name.SetText(text); }));
  screen.AddField(
      "Country", 1, 25, 1, 33,
      ui::MakeTextField(
          std::string(Station::kCountryCapacity, 'x'), [&station] { return station.CountryText(); },
          [&station](std::string_view text) { station.Country.SetText(text); }));
  screen.AddField("Date", 1, 52, 1, 57,
                  ui::MakeDateField(
                      "mm/dd/yy", [&station] { return DateValueOf(station.Date); },
                      [&station](ui::DateValue value) { station.Date = DayNumberOfValue(value); }));
  screen.SetProtected(2, true);
  screen.AddField("Station is currently observing Daylight Savings Time (Y/N)", 2, 2, 2, 62,
                  ui::MakeYesNoField(station.DaylightSaving));
}

// Fields 4 + 6 row + (slot - 1): the cells, row by row.
void AddGridFields(ui::EntryScreen& screen, Station& station) {
  for (int row = 0; row < kGridRows; ++row) {
    const int line = kFirstGridLine + row;
    for (int slot = 1; slot <= kFrequencySlots; ++slot) {
      screen.AddField("", line, CellColumn(slot), line, CellColumn(slot),
                      ui::MakeRealField(
                          kFrequencyPicture, 0.0, kHighestCellKhz,
                          [&station, row, slot] { return station.Grid.At(row, slot).ToDouble(); },
                          [&station, row, slot](double khz) {
                            // An emptied cell holds the file's empty cell, 0.
                            if (khz == ui::EmptyReal) khz = 0.0;
                            station.Grid.At(row, slot) = Real6::FromDouble(khz);
                          }));
    }
  }
}

// The editor's screen over `station`, or none when it cannot be created.
std::unique_ptr<ui::EntryScreen> BuildScreen(Station& station) {
  std::unique_ptr<ui::EntryScreen> screen;
  if (ui::EntryScreen::Create(screen, kInterior, ui::kFramedClearedWindow, ui::ProgramColors) !=
      ui::kStatusOk) {
    return nullptr;
  }
  ui::ApplyWindowStyle(
      screen->window(),
      {.frame = ui::DoubleFrame, .shadow = true, .footer = kFooter, .scroll_bar = true});
  screen->SetContentSize(kContentLines, kContentColumns);
  screen->SetWrap(true);
  screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
  screen->SetAfterFieldHook(AfterFieldEdit);
  screen->SetDefaultFieldColors(kPromptColors, kFieldColors);
  AddHeads(*screen);
  AddStationFields(*screen, station);
  AddGridFields(*screen, station);
  if (screen->Status() != ui::kStatusOk) return nullptr;
  return screen;
}

}  // namespace

void EditStation(bool isNew, Station& station) {
  if (isNew) station.SetNewStationDefaults();
  const bool daylight_saving_before = station.DaylightSaving;
  // Nothing outside the editor's own window is cleared: its interior is
  // cleared when it is drawn, and erasing it puts back what lay beneath.
  std::unique_ptr<ui::EntryScreen> screen = BuildScreen(station);
  if (!screen) return;
  screen->Draw();
  screen->Process();
  if (screen->LastCommand() == ui::Command::kDone) {
    screen->Erase();
    station.Date = Today();
    StationsChanged = true;
    if (station.DaylightSaving != daylight_saving_before) {
      ShiftHours(station.Grid, station.DaylightSaving);
    }
  }
  screen->Erase();
}

void AfterFieldEdit(ui::EntryScreen& screen) {
  if (screen.CurrentField() == kDaylightSavingField && screen.FieldChanged()) {
    screen.SetPendingCommand(ui::Command::kDone);
  }
}

void ShiftHours(ScheduleGrid& grid, bool earlier) {
  const auto first = grid.cells.begin();
  const auto end = first + PrimariesRow;  // the 24 hourly rows
  std::rotate(first, earlier ? first + 1 : end - 1, end);
}

}  // namespace stations

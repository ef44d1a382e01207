#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "station_screens/station_editor.h"

namespace stations {
namespace {

// Every cell different: row r, slot s holds 100 r + s kHz, so a cell shows
// where it came from.
ScheduleGrid MarkedGrid() {
  ScheduleGrid grid;
  for (int row = 0; row < kGridRows; ++row) {
    for (int slot = 1; slot <= kFrequencySlots; ++slot) {
      grid.At(row, slot) = Real6::FromDouble(100.0 * row + slot);
    }
  }
  return grid;
}

TEST(ShiftHoursTest, MovesTheHourlyRowsAsARingAndLeavesThePrimaries) {
  const struct {
    const char* what;
    std::vector<bool> shifts;           // earlier (true) or later, in order
    std::function<int(int)> came_from;  // the old row that new row h holds, h < 24
  } cases[] = {
      {"N to Y: earlier", {true}, [](int h) { return (h + 1) % 24; }},
      {"Y to N: later", {false}, [](int h) { return (h + 23) % 24; }},
      {"earlier, then later", {true, false}, [](int h) { return h; }},
      {"later, then earlier", {false, true}, [](int h) { return h; }},
      {"earlier twice", {true, true}, [](int h) { return (h + 2) % 24; }},
      {"a whole day earlier", std::vector<bool>(24, true), [](int h) { return h; }},
  };
  const ScheduleGrid before = MarkedGrid();
  for (const auto& c : cases) {
    ScheduleGrid grid = before;
    for (bool earlier : c.shifts) ShiftHours(grid, earlier);
    for (int row = 0; row < kGridRows; ++row) {
      // PrimariesRow bypasses came_from, whose modulo 24 arithmetic is for the hourly rows. After
      // one earlier shift row 23 comes from (23 + 1) % 24 = 0, so its slot 1 must hold 1 kHz.
      const int from = row == PrimariesRow ? PrimariesRow : c.came_from(row);
      for (int slot = 1; slot <= kFrequencySlots; ++slot) {
        EXPECT_EQ(grid.At(row, slot), before.At(from, slot))
            << c.what << ": row " << row << " slot " << slot;
      }
    }
  }
}

TEST(ShiftHoursTest, EarlierMovesEachHourBackOverMidnightAndLaterUndoesIt) {
  ScheduleGrid grid;
  grid.At(14, 1) = Real6::FromDouble(9580.0);
  grid.At(0, 1) = Real6::FromDouble(6000.0);
  grid.At(PrimariesRow, 3) = Real6::FromDouble(15070.0);
  const ScheduleGrid before = grid;

  ShiftHours(grid, true);
  // Starts from an empty grid, so the comparison also catches a frequency left behind: row 14 must
  // be clear once row 13 holds 9580.
  ScheduleGrid expected;
  expected.At(13, 1) = Real6::FromDouble(9580.0);
  expected.At(23, 1) = Real6::FromDouble(6000.0);
  expected.At(PrimariesRow, 3) = Real6::FromDouble(15070.0);
  EXPECT_EQ(grid.cells, expected.cells);

  ShiftHours(grid, false);
  EXPECT_EQ(grid.cells, before.cells);
}

}  // namespace
}  // namespace stations

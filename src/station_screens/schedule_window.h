// What the two schedule tables share: the framed selector window they stand
// in, the run that opens Memory on m and Parameters on p until the listener
// leaves with Esc or Ctrl-Enter, and the choice of a frequency cell, which
// tunes the receiver and moves the highlight on to the next cell.
#pragma once

#include <memory>
#include <string_view>

#include "receiver/tuning_origin.h"
#include "ui/colors.h"
#include "ui/geometry.h"
#include "ui/selector.h"

namespace stations {

// Both tables' frequency cells: nine columns wide, ten apart, bright white on
// blue (light grey on a monochrome screen).
inline constexpr int kFrequencyCellWidth = 9;
inline constexpr int kFrequencyCellSpacing = 10;
inline constexpr ui::ColorPair kFrequencyCellColors{0x1F, 0x07};

// Creates a schedule table's selector at `interior` with `header` centred
// in its top frame line and the footer of the schedule views at the bottom;
// no selector when the toolkit cannot create it.
std::unique_ptr<ui::Selector> CreateScheduleWindow(const ui::Rect& interior,
                                                   std::string_view header);

// Runs the table until Esc (quit) or Ctrl-Enter (done): m (200) opens the
// Memory dialog or switches the memory-store mode off, p (201) opens the
// Parameters dialog, and the table goes on where it was after either.
void RunScheduleWindow(ui::Selector& table);

// Tunes the receiver to `khz` (a value below the receiver's range sends no
// frequency) and has the table move on to the next cell at once, as Tab
// does; the table goes on. `origin` names the view and the cell's station.
ui::Outcome TuneAndMoveOn(ui::Selector& table, double khz, const receiver::TuningOrigin& origin);

}  // namespace stations

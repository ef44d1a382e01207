// What the two schedule tables share: the framed selector window they stand
// in, the run that opens Memory on m and Parameters on p until the listener
// leaves with Esc or Ctrl-Enter, and the choice of a frequency cell, which
// tunes the receiver and moves the highlight on to the next cell.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// The routine the shell gives the schedule views for the current UTC hour:
// 0 to 46, not reduced (the shell's CurrentUtcHour). A view asks it each
// time it starts its hours, so a view left open sees the clock move on.
using UtcHourRoutine = std::int32_t (*)();

// The 24 hours from `utc_hour` on, wrapping from 23 to 0: the current UTC
// hour the shell gives (0 to 46) may lie beyond 23 (a UTC offset taking local
// time past midnight), and every hour given lies in 0 to 23.
std::array<int, 24> HoursFrom(int utc_hour);

// An hour (0 to 23) as the schedules show it: two digits, "07".
std::string HourText(int hour);

// Tunes the receiver to `khz` (a value below the receiver's range sends no
// frequency) and has the table move on to the next cell at once, as Tab
// does; the table goes on.
ui::Outcome TuneAndMoveOn(ui::Selector& table, double khz);

}  // namespace stations

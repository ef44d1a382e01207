// Select / by Name: the pick list of every Station's name, and for the name
// chosen its schedule from the current UTC hour on: 24 hourly rows of six
// frequencies and the row of primaries. Enter on a frequency tunes the
// receiver to it and moves on to the next, so a run of frequencies is
// stepped through with Enter; m switches the memory-store mode and p opens
// the receiver's parameters. Esc in the table goes back to the names, with
// the highlight on the name last chosen; Esc there ends the view. Nothing
// here changes a Station.
#pragma once

#include <memory>
#include <string>

#include "station_screens/schedule_hours.h"
#include "stations/station.h"
#include "ui/pick_list.h"
#include "ui/selector.h"

namespace stations {

// The schedule table's own copy of the shown Station's frequencies: row i
// (0 to 23) is the Station's row for the i-th hour from the start hour, row
// 24 its primaries. Cell k is row k div 6, slot k mod 6 + 1. A field of
// StationsState (stations/stations_state.h).
extern ScheduleGrid& ScheduleTable;

// The view of the main menu's Select / by Name; each table chosen starts at
// the hour `current_utc_hour` gives when it opens. With no station file, or
// no Station in it, nothing is shown.
void ScheduleByName(UtcHourRoutine current_utc_hour);
// The table of CurrentStation from `utc_hour` (0 to 46) on.
void ShowStationSchedule(int utc_hour);
// The name list ScheduleByName runs, built for the StationList as it is,
// not yet drawn; none when the toolkit cannot create it. Names are asked
// for only as they are drawn or searched, so 20 000 cost no more to show
// than 60.
std::unique_ptr<ui::PickList> BuildNameList();

// Item n of the name list: the n-th Station's Name.
std::string NameItemText(int item);
// The frequency of cell k with two decimals, right-aligned in eight columns
// (a frequency of 100000 kHz or more takes nine).
std::string ScheduleCellText(int cell);
// Tunes the receiver to cell k's frequency and moves the highlight to the
// next cell, from the last one back to the first; the table goes on.
ui::Outcome ScheduleCellChosen(ui::Selector& table, int cell);

}  // namespace stations

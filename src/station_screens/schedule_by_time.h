// Select / by Time: the pick list of the 24 UTC hours from the current one
// on, and for the hour chosen one table of every Station in list order, each
// with its frequencies for that hour, for the hour after it and its
// primaries. Enter on a frequency tunes the receiver to it and moves on to
// the next frequency, passing over the names; m switches the memory-store
// mode and p opens the receiver's parameters. Esc in the table goes back to
// the hours, with the highlight on the hour last chosen; Esc there ends the
// view. Nothing here changes a Station.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "station_screens/schedule_hours.h"
#include "ui/selector.h"

namespace stations {

// The hours offered, as two digits, from the current UTC hour on and
// wrapping from 23 to 00.
extern std::array<std::string, 24>& HourTexts;
// The hour chosen and the one after it (0 after 23); the table's text and
// choice routines read them. These three are fields of StationsState
// (stations/stations_state.h).
extern int& StartHour;
extern int& NextHour;

// The view of the main menu's Select / by Time; its hours start at the hour
// `current_utc_hour` gives when the view opens. With no station file, or no
// Station in it, nothing is shown.
void ScheduleByTime(UtcHourRoutine current_utc_hour);
// The table of every Station for the hour chosen (its two-digit text).
void ShowHourTable(const std::string& hour_text);
// The table ShowHourTable runs, built for the StationList as it is, not yet
// drawn; none when the toolkit cannot create it. Building costs the same
// for one Station or 20 000: the cells are a function of their index.
std::unique_ptr<ui::Selector> BuildHourTable(const std::string& hour_text);

// Item n of the hour list: HourTexts entry n - 1.
std::string HourItemText(int item);
// Cell k of the table: block b = k div 19 is the b-th Station (from 0); its
// cell 0 is the name, cells 1 to 6 the frequencies of StartHour, 7 to 12 of
// NextHour and 13 to 18 the primaries. A name cell gives the Name, a
// frequency cell its value with two decimals right-aligned in nine columns.
std::string HourTableCellText(int cell);
// Tunes the receiver to cell k's frequency and moves the highlight to the
// next frequency cell, from a Station's last primary to the next Station's
// first frequency and from the very last cell to the first; the table goes on.
ui::Outcome HourTableCellChosen(ui::Selector& table, int cell);

}  // namespace stations

// The station editor: one scrolling entry screen over a Station's Name,
// Country, Date (shown, never entered), daylight-saving flag and the 150
// cells of its Grid, each field bound straight to the Station. A field's
// value reaches the Station as its visit ends with any key but Esc.
//
// A run ends with Ctrl-Enter (done, a save), with Esc (quit), or at once
// when the daylight-saving letter is changed, which saves as Ctrl-Enter
// does. A save stamps the Station with today's date, sets StationsChanged
// and, when the flag differs from what it was when the screen opened,
// moves the 24 hourly rows one hour with ShiftHours. Esc skips those steps;
// values already stored by leaving fields stay in the Station. The editor
// leaves the screen beneath as it found it; the caller puts the Station
// back where it belongs.
#pragma once

#include "stations/station.h"
#include "ui/entry_screen.h"

namespace stations {

// Edits `station`; with `isNew` it first gets the new-station defaults. If
// the screen cannot be created the editor returns at once.
void EditStation(bool isNew, Station& station);

// The screen's after-field hook: leaving the daylight-saving field with a
// changed value ends the screen as Ctrl-Enter would.
void AfterFieldEdit(ui::EntryScreen& screen);

// Moves the hourly rows 0 to 23 one hour as a ring, all six cells of a row
// together: earlier gives row h the old row h + 1 and row 23 the old row 0,
// later the reverse. The primaries row is not touched.
void ShiftHours(ScheduleGrid& grid, bool earlier);

}  // namespace stations

// Edit: the station list window. A pick list of every Station's name headed
// by "Add Station"; choosing "Add Station" opens a new Station in the
// station editor, choosing a name opens that Station. After each edit the
// Station goes back into the list in name order, or is dropped when its
// name was left empty (which is how a Station is deleted), and the list
// comes back built afresh with the highlight on "Add Station". Esc ends the
// window; if a Station was saved from the editor meanwhile, the station
// file is written then, once.
#pragma once

#include <memory>
#include <string>

#include "ui/pick_list.h"

namespace stations {

// The view of the main menu's Edit.
void EditStations();

// The list of one pass, built afresh for the StationList as it is, not yet
// drawn; none when the toolkit cannot create it.
std::unique_ptr<ui::PickList> BuildStationPickList();

// Item 1 is "Add Station"; item n > 1 the (n - 1)-th Station's Name.
std::string StationItemText(int item);

}  // namespace stations

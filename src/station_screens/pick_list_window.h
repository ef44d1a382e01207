// The pick lists of the station screens (the station list window, the names
// of the schedule by name, the hours of the schedule by time): a framed
// window in the program's colours with the toolkit's default frame, a
// header centred in its top line, a shadow and a scroll bar.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/geometry.h"
#include "ui/pick_list.h"

namespace stations {

// The header of a list of Stations: "1 Station" for one, else the count and
// " Stations" ("0 Stations", "12 Stations").
std::string StationCountHeader(int stations);

// Creates the list at `interior` with `items` items `width` columns wide in
// `columns` columns; no list when the toolkit cannot create it. The caller
// sets the item text and the type-ahead rule.
std::unique_ptr<ui::PickList> CreatePickListWindow(const ui::Rect& interior,
                                                   std::string_view header, int items, int width,
                                                   int columns);

}  // namespace stations

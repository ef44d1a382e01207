#include "station_screens/pick_list_window.h"

#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace stations {

std::string StationCountHeader(int stations) {
  return std::to_string(stations) + (stations == 1 ? " Station" : " Stations");
}

std::unique_ptr<ui::PickList> CreatePickListWindow(const ui::Rect& interior,
                                                   std::string_view header, int items, int width,
                                                   int columns) {
  std::unique_ptr<ui::PickList> list;
  if (ui::PickList::Create(list, interior, ui::kFramedPickListWindow, ui::ProgramColors) !=
      ui::kStatusOk) {
    return nullptr;
  }
  ui::ApplyWindowStyle(
      list->window(),
      {.frame = ui::BarFrame, .shadow = true, .header = header, .scroll_bar = true});
  list->SetItemWidth(width);
  list->SetColumns(columns);
  list->SetItemCount(items);
  return list;
}

}  // namespace stations

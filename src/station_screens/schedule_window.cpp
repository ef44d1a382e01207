#include "station_screens/schedule_window.h"

#include "receiver/control_settings.h"
#include "receiver/send_settings.h"
#include "receiver/tuning_dialogs.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/window_style.h"

namespace stations {

namespace {

constexpr const char* kScheduleFooter = "Esc to Quit, P for Parameters, M to Toggle Memory";

}  // namespace

std::unique_ptr<ui::Selector> CreateScheduleWindow(const ui::Rect& interior,
                                                   std::string_view header) {
  std::unique_ptr<ui::Selector> table;
  if (ui::Selector::Create(table, interior, ui::kFramedClearedWindow, ui::ProgramColors) !=
      ui::kStatusOk) {
    return nullptr;
  }
  ui::ApplyWindowStyle(table->window(), {.frame = ui::DoubleFrame,
                                         .shadow = true,
                                         .header = header,
                                         .footer = kScheduleFooter,
                                         .scroll_bar = true});
  table->SetWrap(true);
  return table;
}

void RunScheduleWindow(ui::Selector& table) {
  while (true) {
    table.Process();
    switch (table.LastCommand()) {
      case ui::Command::kUser0:
        receiver::ToggleMemoryStore();
        break;
      case ui::Command::kUser1:
        receiver::EditControlSettings();
        break;
      case ui::Command::kQuit:
      case ui::Command::kDone:
        return;
      default:
        break;
    }
  }
}

ui::Outcome TuneAndMoveOn(ui::Selector& table, double khz, const receiver::TuningOrigin& origin) {
  receiver::TuneFrequency(khz, origin);
  table.SetPendingCommand(ui::Command::kNextField);
  return ui::Outcome::GoOn();
}

}  // namespace stations

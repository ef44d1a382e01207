#include "shell/command_loop.h"

#include "receiver/control_settings.h"
#include "receiver/send_settings.h"
#include "receiver/tuning_dialogs.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "shell/utc_clock.h"
#include "station_screens/choose_station_file.h"
#include "station_screens/schedule_by_name.h"
#include "station_screens/schedule_by_time.h"
#include "station_screens/station_list_window.h"

namespace shell {

namespace {

void Dispatch(MenuItemCode code) {
  switch (code) {
    case kLoadDataItem:
      stations::ChooseStationFile();
      break;
    case kEditItem:
      stations::EditStations();
      break;
    case kByTimeItem:
      stations::ScheduleByTime(CurrentUtcHour);
      break;
    case kByNameItem:
      stations::ScheduleByName(CurrentUtcHour);
      break;
    case kParametersItem:
      receiver::EditControlSettings();
      break;
    case kMemoryItem:
      receiver::ToggleMemoryStore();
      break;
    case kFreqItem:
      receiver::EnterFrequency();
      break;
    case kUpItem:
      receiver::ChannelUp();
      break;
    case kChannelItem:
      receiver::EnterChannel();
      break;
    case kDownItem:
      receiver::ChannelDown();
      break;
    case kAboutItem:
      ShowAbout();
      break;
    case kExitItem:
      // Only sets the flag; CommandLoop sees it once Dispatch has returned.
      QuitRequested = true;
      break;
    default:
      break;  // Load and Select open their pull-downs and choose nothing themselves
  }
}

}  // namespace

void CommandLoop() {
  MainMenu->Draw();
  do {
    MainMenu->Process();
    // Any other ending chooses nothing, so the menu simply runs again unless a quit was requested.
    if (MainMenu->LastCommand() == ui::Command::kSelect) {
      // Only the low 16 bits of the chosen code identify the item.
      Dispatch(static_cast<MenuItemCode>(MainMenu->ChosenCode() & 0xFFFF));
    }
  } while (!QuitRequested);
}

}  // namespace shell

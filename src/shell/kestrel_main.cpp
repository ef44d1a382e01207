/*
 * Takes the program from a fresh state through the command loop to shutdown; a failed menu or
 * status bar ends it with exit code 1 before the serial driver is installed.
 */
#include "shell/kestrel_main.h"

#include <string>

#include "platform/pc.h"
#include "shell/command_line.h"
#include "shell/command_loop.h"
#include "shell/main_menu.h"
#include "shell/main_windows.h"
#include "shell/startup.h"
#include "shell/tuning_log.h"

namespace shell {

void KestrelMain(const std::vector<std::string>& arguments) {
  // Comes before ParseCommandLine because it puts PortNumber back to 1 and UtcOffsetHours to 0.
  ResetProgramState();
  ParseCommandLine(arguments);
  InitDefaults();
  StartTuningLog();

  const std::uint16_t menu_status = BuildMainMenu(MainMenu);
  if (menu_status != 0) {
    WriteFailureLine("Error Initializing Menu: " + std::to_string(menu_status));
    platform::Halt(1);
  }
  if (!CreateStatusBar()) {
    platform::TheConsole().Clear();
    WriteFailureLine("Error Initializing Status Bar");
    platform::Halt(1);
  }
  SetUpStatusBarAndInput();
  InstallSerialDriver();

  CommandLoop();
  Shutdown();
}

}  // namespace shell

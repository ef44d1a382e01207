#include "shell/startup.h"

#include <string>

#include "platform/pc.h"
#include "receiver/receiver_facts.h"
#include "receiver/remote_control.h"
#include "receiver/settings.h"
#include "serial/com.h"
#include "shell/command_line.h"
#include "shell/main_windows.h"
#include "shell/shell_state.h"
#include "stations/station_file.h"
#include "stations/stations_state.h"
#include "stations/unsaved_stations.h"
#include "ui/toolkit.h"

namespace shell {

namespace {

platform::ExitRoutine earlier_exit_routine = nullptr;

// On any end other than the normal shutdown (a signal, a fatal error) the
// receiver is still told to leave remote mode, and the bytes are given time
// to reach the line before the driver goes.
void ShellExitHook() {
  if (serial::com_is_installed()) {
    serial::com_tx_string("H0");
    serial::com_wait_tx_empty(100);
  }
  platform::SetExitRoutine(earlier_exit_routine);
}

}  // namespace

void WriteFailureLine(const std::string& line) {
  // The line follows the text cursor where the windows left it, but on the
  // whole screen: inside the one-row status bar it would scroll out of sight.
  platform::Console& console = platform::TheConsole();
  platform::VideoMemory& video = platform::Video();
  const int row = video.cursor_row, column = video.cursor_column;
  console.SetWindow(platform::TextWindow{});
  video.cursor_row = row;
  video.cursor_column = column;
  console.WriteLine(line);
}

namespace {

[[noreturn]] void FailStartup(const std::string& line) {
  WriteFailureLine(line);
  // A failed start is a failure for the shell or script that started us.
  platform::Halt(1);
}

}  // namespace

void ResetProgramState() {
  ui::InitToolkit();
  CloseMainWindows();  // left over from an earlier run in the same process
  serial::com_register_exit_handler();
  ResetShellState();
  stations::ResetStationsState();
  stations::KeepUnsavedStationsAtExit();
  receiver::SetReceiverStartupValues();
}

void InitDefaults() {
  platform::Console& console = platform::TheConsole();
  console.text_attribute = 0x07;
  ui::SetFillChar(0xB1);
  ui::ClearTextWindow();
  // QuitRequested and StationsLoaded are false and the receiver has its
  // start-up values: ResetProgramState gave every record its start values,
  // and reading the command line changes none of these.
  stations::BuildDefaultStationPath();
}

void InstallSerialDriver() {
  std::uint16_t status = 0;
  serial::com_install(PortNumber, status);
  switch (status) {
    case serial::kInstalled:
      break;
    case serial::kInvalidPort:
      FailStartup("Invalid port number: " + std::to_string(PortNumber));
    case serial::kNoUart:
      FailStartup("No hardware for port " + std::to_string(PortNumber));
    case serial::kAlreadyInstalled:
      FailStartup("Driver already installed");
    default:
      FailStartup("Unexpected com_install error " + std::to_string(status));
  }
  earlier_exit_routine = platform::GetExitRoutine();
  platform::SetExitRoutine(ShellExitHook);
  serial::com_raise_dtr();
  serial::com_set_speed(receiver::kFacts.line.baud);
  // Parity 0 with one stop bit is the driver's 8N1.
  static_assert(receiver::kFacts.line.data_bits == 8 && receiver::kFacts.line.parity == 'N' &&
                receiver::kFacts.line.stop_bits == 1);
  serial::com_set_parity(0, 1);
  // A command waiting for room in the transmit ring keeps the remote
  // clients' reads answered, as every wait of a tuning does.
  serial::com_set_wait_routine(receiver::AnswerRemoteClients);
}

void Shutdown() {
  serial::com_tx_string("H0");
  CloseMainWindows();
  // With every window closed the whole screen and attribute 0x07 are in
  // force again: the screen is left blank in light grey on black.
  platform::TheConsole().text_attribute = 0x07;
  ui::ClearTextWindow();
  // Two bytes take 17 ms at 1200 baud; without this wait "H0" would still be
  // in the ring when the driver goes and the receiver would stay in remote mode.
  serial::com_wait_tx_empty(100);
  serial::com_deinstall();
}

}  // namespace shell

// The kestrel program on a Linux terminal: builds the virtual PC from the
// host's terminal, clock, files and serial ttys, runs the program on it, and
// gives the terminal and the ports back on every way out. The one file that
// sees both the host platform and the program.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/exit_notes.h"
#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/hamlib_module_loader.h"
#include "platform/far_end/port_binding.h"
#include "platform/far_end/sim_receiver.h"
#include "platform/far_end/unusable_line.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_append_file.h"
#include "platform/host/host_clock.h"
#include "platform/host/host_files.h"
#include "platform/host/host_keyboard.h"
#include "platform/host/host_mouse.h"
#include "platform/host/host_remote_clients.h"
#include "platform/host/host_speaker.h"
#include "platform/host/signals.h"
#include "platform/host/standard_streams.h"
#include "platform/host/tcp_device.h"
#include "platform/host/terminal_display.h"
#include "platform/host/tty_device.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/program_runner.h"
#include "platform/runtime.h"
#include "shell/kestrel_main.h"

namespace {

// What is at the far end of the card at `kUartBases[index]`: the device named
// by KESTREL_COM1 to KESTREL_COM4, by default the host's first four serial
// ports (platform/far_end/port_binding.h reads the value). A rig driven
// through Hamlib has its module loaded when the port is opened. "none", and
// a value that reads like a mistyped binding, give a card without hardware
// that says why when the program asks for its port.
std::unique_ptr<platform::SerialDevice> DeviceForCard(int index) {
  const std::string variable = "KESTREL_COM" + std::to_string(index + 1);
  const char* value = std::getenv(variable.c_str());
  const std::string name = value != nullptr ? value : "/dev/ttyS" + std::to_string(index);
  const platform::PortBinding binding =
      platform::ReadPortBinding(index, name, platform::SomethingAtPath);
  switch (binding.kind) {
    case platform::PortBindingKind::kSimulated:
      return std::make_unique<platform::SimulatedReceiver>();
    case platform::PortBindingKind::kTcp:
      return std::make_unique<platform::TcpSerialDevice>(name.substr(4));
    case platform::PortBindingKind::kRig:
      return platform::MakeRigDevice(name, platform::MakeRigThroughModule);
    case platform::PortBindingKind::kNone:
    case platform::PortBindingKind::kMistake:
      return platform::MakeUnusableLine(binding.reason);
    case platform::PortBindingKind::kDevicePath:
      break;
  }
  return std::make_unique<platform::TtySerialDevice>(name);
}

bool MouseWanted() {
  const char* value = std::getenv("KESTREL_MOUSE");
  return value == nullptr || std::strcmp(value, "0") != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!platform::StandardInputIsTerminal()) {
    std::fputs("kestrel: standard input is not a terminal\n", stderr);
    return 1;
  }
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::int32_t port_number = 0;
  if (arguments.empty() || !platform::ParseWholeNumber(arguments[0], port_number)) {
    port_number = 0;
  }
  const int terminal_output = platform::TerminalOutput();
  const bool mouse_wanted = MouseWanted();

  platform::TerminalDisplay display;
  display.SetMouse(mouse_wanted);
  platform::HostEvents events(platform::TerminalInput(), &display);
  platform::HostClock clock(events, &display);
  platform::HostKeyboard keyboard(events, &display);
  platform::HostMouse mouse(events, &display);
  platform::HostSpeaker speaker(terminal_output);
  platform::HostFileSystem files;
  platform::Machine machine(platform::HostMonotonic);
  for (int i = 0; i < 4; ++i) {
    const std::uint16_t base = platform::kUartBases[i];
    machine.AttachUart(base, platform::JumperedIrq(base, port_number), DeviceForCard(i));
  }
  events.SetMachine(&machine);
  events.SetMouse(&mouse);
  // KESTREL_RIGCTLD=[ADDRESS:]PORT: other programs control the receiver
  // through this one. A port that cannot be had is said at once, before the
  // terminal is taken, and the program does not start: a listener who asked
  // for the server would otherwise find their logger talking to nobody, or to
  // whatever holds the port.
  platform::HostRemoteClients remote_clients;
  const char* rigctld = std::getenv("KESTREL_RIGCTLD");
  if (rigctld != nullptr && *rigctld != '\0') {
    std::string reason;
    if (!remote_clients.Listen(rigctld, reason)) {
      std::fprintf(stderr, "kestrel: KESTREL_RIGCTLD=%s: %s\n", rigctld, reason.c_str());
      return 1;
    }
    events.AddSource(&remote_clients);
  }

  // KESTREL_LOG=FILE: every tuning is appended to FILE, one line each.
  const char* log_path = std::getenv("KESTREL_LOG");
  std::unique_ptr<platform::HostAppendFile> tuning_log;
  if (log_path != nullptr && *log_path != '\0') {
    tuning_log = std::make_unique<platform::HostAppendFile>(log_path);
  }

  platform::Pc pc;
  pc.display = &display;
  pc.keyboard = &keyboard;
  pc.mouse = &mouse;
  pc.clock = &clock;
  pc.speaker = &speaker;
  pc.files = &files;
  pc.machine = &machine;
  if (remote_clients.Listening()) pc.remote_clients = &remote_clients;
  pc.tuning_log = tuning_log.get();
  platform::InstallPc(pc);

  platform::SetEmergencyTerminal(platform::TerminalInput(), terminal_output);
  platform::InstallSignalHandlers();
  std::string error;
  if (!display.Start(error)) {
    platform::UninstallSignalHandlers();
    std::fprintf(stderr, "kestrel: %s\n", error.c_str());
    return 1;
  }
  mouse.SetPresent(mouse_wanted && platform::HostMouse::TerminalReportsMouse());

  const int code = platform::RunProgram([&] { shell::KestrelMain(arguments); });

  machine.ReleaseDevices();
  display.Stop();
  platform::UninstallSignalHandlers();
  // What was still on the screen (the failure that ended the program) stays
  // readable in the shell, and so does why a port had no hardware or a
  // station file could not be read or written.
  for (const std::string& line : platform::TheConsole().Log()) {
    std::fprintf(stderr, "%s\n", platform::Cp437TextToUtf8(line).c_str());
  }
  for (const std::string& reason : machine.AbsenceReasons()) {
    std::fprintf(stderr, "kestrel: %s\n", reason.c_str());
  }
  // Which file failed and why, where stations were kept: a file name's bytes
  // as the screen shows them, so none reaches the terminal as a control.
  for (const std::string& note : platform::ExitNotes()) {
    std::fprintf(stderr, "kestrel: %s\n", platform::Cp437TextToUtf8(note).c_str());
  }
  // And what a rig behind a port could not do of what it was asked.
  for (const std::string& note : machine.DeviceNotes()) {
    std::fprintf(stderr, "kestrel: %s\n", note.c_str());
  }
  platform::InstallPc(platform::Pc{});
  return code;
}

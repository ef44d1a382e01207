// The small platform the companion tools run the station file code on: the
// host's files and its clock (local time as the program reads it, and UTC
// for the schedule queries), files that only grow and the user's data
// directory, and a few lines of the terminal redrawn in place. No screen
// page, keys or serial ports.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/host_append_file.h"
#include "platform/host/host_clock.h"
#include "platform/host/host_files.h"
#include "platform/host/terminal_lines.h"
#include "platform/host/user_directories.h"
#include "platform/line_display.h"
#include "platform/pc.h"

namespace tools {

// The host's clock without the program's event loop: a tool has no terminal
// or serial line to keep moving while it waits.
class WallClock : public platform::Clock {
 public:
  platform::DateTime LocalNow() override { return platform::HostLocalNow(); }
  platform::Ticks Monotonic() override { return platform::HostMonotonic(); }
  void Delay(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  void Idle() override {}
  void WaitForLine(platform::Ticks) override {}
};

// The UTC date and time now, from the host's clock.
inline platform::DateTime UtcNow() {
  return platform::HostUtcNow();
}

// The host's file that only grows at `path` (not opened yet).
inline std::unique_ptr<platform::AppendFile> AppendFileAt(const std::string& path) {
  return std::make_unique<platform::HostAppendFile>(path);
}

// Kestrel's directory of the user's data ($XDG_DATA_HOME/kestrel, or else
// ~/.local/share/kestrel); "" when neither is set to a directory.
inline std::string KestrelDataDirectory() {
  return platform::UserDataDirectory("kestrel");
}

// Makes `directory` and each missing one on its way, private to the user;
// true when it is there.
inline bool MakePrivateDirectory(const std::string& directory) {
  return platform::MakePrivateDirectories(directory);
}

// A few lines redrawn in place on the terminal of standard output; null
// when the output goes to a file or a pipe (or the terminal cannot do it).
inline std::unique_ptr<platform::LineDisplay> TerminalLineDisplay() {
  return platform::TerminalLines::Open();
}

// Installs the tools' platform; it stays in force until the tool ends.
inline void InstallToolPc() {
  static platform::HostFileSystem files;
  static WallClock clock;
  platform::Pc pc;
  pc.files = &files;
  pc.clock = &clock;
  platform::InstallPc(pc);
}

}  // namespace tools

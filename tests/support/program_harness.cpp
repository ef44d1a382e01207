/*
 * Sets up a virtual PC for a run of the whole program and gathers what the run left behind. The
 * constructor puts a scripted line on each UART base, and a test may swap or remove cards before
 * Run hands them to the machine. Run resets the screen, console, exit routine and exit notes that
 * runs in one process share, then runs the entry in the temporary directory. Screen and line are
 * copied once at the stop; the other results are read after RunProgram returns.
 */
#include "tests/support/program_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/exit_notes.h"
#include "platform/far_end/sim_receiver.h"
#include "platform/host/host_files.h"
#include "platform/program_runner.h"
#include "platform/runtime.h"
#include "shell/kestrel_main.h"
#include "tests/support/scoped_environment.h"

namespace kestrel_test {

ProgramHarness::ProgramHarness() {
  if (directory().empty() || state_directory().empty()) {
    ADD_FAILURE() << "the harness could not make its temporary directories";
  }
  for (std::uint16_t base : platform::kUartBases) {
    auto line = std::make_unique<ScriptedLine>();
    // lines_ keeps a plain pointer to a line that devices_ owns. Moving the owner, here and in
    // Run, leaves the object where it is, so the pointer stays good.
    lines_[base] = line.get();
    devices_[base] = std::move(line);
  }
  pc.files = std::make_unique<platform::HostFileSystem>();
}

ProgramHarness::~ProgramHarness() = default;

ScriptedLine& ProgramHarness::Line(std::uint16_t base) {
  // Throws std::out_of_range for a base whose card was removed or replaced by the simulated
  // receiver.
  return *lines_.at(base);
}

void ProgramHarness::RemoveCard(std::uint16_t base) {
  devices_.erase(base);
  lines_.erase(base);
}

void ProgramHarness::UseSimulatedReceiver(std::uint16_t base) {
  // The pointer goes first: the assignment below destroys the scripted line it refers to.
  lines_.erase(base);
  devices_[base] = std::make_unique<platform::SimulatedReceiver>();
}

ProgramRun ProgramHarness::Run(const std::vector<std::string>& arguments) {
  ProgramRun run;
  // Without directories of its own (the test has failed already) the
  // program is not run anywhere else.
  if (directory().empty() || state_directory().empty()) {
    run.exit_code = -1;
    return run;
  }
  std::int32_t port = 0;
  if (!arguments.empty()) platform::ParseWholeNumber(arguments[0], port);
  for (auto& [base, device] : devices_) {
    pc.machine->AttachUart(base, platform::JumperedIrq(base, port), std::move(device));
  }
  // Only empty owners are left after the moves, so a later Run would attach no cards.
  devices_.clear();
  pc.Install();
  platform::Video().Fill(platform::Cell{' ', 0x07});
  platform::Video().cursor_row = platform::Video().cursor_column = 1;
  platform::TheConsole().Reset();
  platform::SetExitRoutine(nullptr);
  platform::ClearExitNotes();

  auto sent_on_all_lines = [this] {
    std::string all;
    for (auto& [base, line] : lines_) all += line->sent;
    return all;
  };
  bool stopped = false;
  auto note_stop = [&] {
    // The end of the script and a ProgramEnd can both get here in one run; the first call wins, so
    // later output cannot change the snapshot.
    if (stopped) return;
    stopped = true;
    run.screen = platform::Video();
    run.line_at_stop = sent_on_all_lines();
  };
  pc.on_script_end = note_stop;

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(directory());
  {
    // A run never reaches the user's own state directory.
    const ScopedEnvironment state_home("XDG_STATE_HOME", state_directory().c_str());
    run.exit_code = platform::RunProgram([&] {
      try {
        shell::KestrelMain(arguments);
      } catch (const platform::ProgramEnd&) {
        note_stop();
        throw;
      }
      note_stop();
    });
  }
  std::filesystem::current_path(previous);

  // Read while the machine still holds the lines, before ReleaseDevices.
  run.line = sent_on_all_lines();
  run.tones = pc.speaker.tones;
  run.console_log = platform::TheConsole().Log();
  run.exit_notes = platform::ExitNotes();
  pc.machine->ReleaseDevices();
  // A check that never ran checked nothing: what it would have found absent
  // may as well have been there.
  for (const platform::CallPlace& where : pc.UnrunChecks()) {
    ADD_FAILURE_AT(where.file_name(), where.line())
        << "this check never ran: the program ended (code " << run.exit_code << ") first";
  }
  return run;
}

std::string RowText(const platform::VideoMemory& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text.push_back(static_cast<char>(screen.at(row, column).ch));
  }
  return text;
}

std::string RowAttributes(const platform::VideoMemory& screen, int row, int first, int last) {
  std::string text;
  char hex[3];
  for (int column = first; column <= last; ++column) {
    std::snprintf(hex, sizeof hex, "%02X", screen.at(row, column).attr);
    text += hex;
  }
  return text;
}

}  // namespace kestrel_test

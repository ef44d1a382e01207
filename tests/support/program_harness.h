// Runs the whole program headless: its entry with arguments, against the test
// platform (scripted keys, virtual clock, scripted receivers on the UARTs, a
// temporary current directory), and gives back what a user would have seen
// and what went out on the line. A check of the script that never ran (the
// program ended first) fails the test, and so does a harness that could not
// make its directories.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/virtual/virtual_pc.h"
#include "tests/support/scripted_line.h"
#include "tests/support/temporary_directory.h"

namespace kestrel_test {

struct ProgramRun {
  int exit_code = 0;
  platform::VideoMemory screen;  // when the program stopped (before the exit routines)
  std::string line;              // every byte sent, also by the exit routines
  std::string line_at_stop;      // what had been sent when the program stopped
  std::vector<platform::ToneRecord> tones;
  std::vector<std::string> console_log;
  std::vector<std::string> exit_notes;  // what the host would write on stderr after the end
};

class ProgramHarness {
 public:
  ProgramHarness();
  ~ProgramHarness();
  ProgramHarness(const ProgramHarness&) = delete;
  ProgramHarness& operator=(const ProgramHarness&) = delete;

  // The scripted receiver on the card at `base` (0x3F8, 0x2F8, 0x3E8, 0x2E8).
  ScriptedLine& Line(std::uint16_t base = 0x2F8);
  // No card at `base`.
  void RemoveCard(std::uint16_t base);
  // The built-in simulated receiver instead of a scripted line at `base`.
  void UseSimulatedReceiver(std::uint16_t base = 0x2F8);

  // The temporary directory the program runs in.
  const std::string& directory() const { return directory_.path(); }
  // The user's state directory of a run ($XDG_STATE_HOME), apart from it.
  const std::string& state_directory() const { return state_directory_.path(); }
  std::string PathOf(const std::string& name) const { return directory_.PathOf(name); }

  // Runs the program once; script keys on `pc` before.
  ProgramRun Run(const std::vector<std::string>& arguments);

  platform::VirtualPc pc;

 private:
  TemporaryDirectory directory_{"kestrel-run"};
  TemporaryDirectory state_directory_{"kestrel-state"};
  std::map<std::uint16_t, std::unique_ptr<platform::SerialDevice>> devices_;
  std::map<std::uint16_t, ScriptedLine*> lines_;
  std::string* recorded_line_ = nullptr;
};

// The characters of screen row `row`, columns `first` to `last`.
std::string RowText(const platform::VideoMemory& screen, int row, int first = 1, int last = 80);
// The attributes of those cells as two hex digits each, e.g. "1F1F13".
std::string RowAttributes(const platform::VideoMemory& screen, int row, int first, int last);

}  // namespace kestrel_test

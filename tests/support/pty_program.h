// Runs the built kestrel program (or a part of it, in a child process) as a
// user's shell would: on a real
// pseudo-terminal of a chosen size that is its controlling terminal, with an
// optional second pseudo-terminal as the serial port of COM1. The test types
// bytes, sends signals, resizes the terminal and reads every byte the program
// wrote. The test holds both slaves open, so the terminal's and the line's
// settings can still be read after the program ended.
//
// A run ends when the program has exited (WaitForEnd); every wait has a
// generous limit in seconds and returns false when the limit passes, so a
// loaded machine only makes the test slower, never wrong. After the end the
// output is complete and the terminal's settings are those the program left.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace kestrel_test {

// How the program ended.
struct PtyProgramEnd {
  bool exited = false;  // by exit(); `code` is its exit code
  int code = -1;
  bool signalled = false;  // by a signal's default action; `signal` is the signal
  int signal = 0;
};

struct PtyProgramSetup {
  std::vector<std::string> arguments;
  // Variables set for the program over the test's own environment; a value of
  // null removes the variable. TERM is xterm-256color unless given here.
  std::map<std::string, const char*> environment;
  int rows = 25;
  int columns = 80;
  bool serial_line = true;  // a pty as COM1; otherwise COM1 is what `environment` says
  // The test holds the serial line's lock (flock) from before the program
  // starts, as another program using the port would.
  bool line_locked = false;
  std::string directory;  // the current directory; "" keeps the test's
};

class PtyProgram {
 public:
  PtyProgram() = default;
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Starts the program at `program`; false if the ptys or the process cannot
  // be made.
  bool Start(const std::string& program, const PtyProgramSetup& setup);
  // Runs `body` in a child process set up the same way; its result is the
  // child's exit code.
  bool Start(const std::function<int()>& body, const PtyProgramSetup& setup);
  // Starts `program` with the arguments "1 0" (COM1 on the serial pty, the
  // clock as it is) in `directory`, with `environment` as in the setup, and
  // waits until the main menu shows the clock; false if it never got there.
  bool StartAtMainMenu(const std::string& program, const std::string& directory,
                       const std::map<std::string, const char*>& environment = {});

  // Waits until the program's output since byte `from` holds `utf8`.
  bool WaitForOutput(const std::string& utf8, std::size_t from = 0, int seconds = 20);
  // Waits until `ready` is true, reading the program's output meanwhile.
  bool WaitUntil(const std::function<bool()>& ready, int seconds = 20);
  // Waits until the program has stopped (job control).
  bool WaitForStop(int seconds = 20);
  // Waits for the program to end and reads what it wrote up to its end.
  bool WaitForEnd(PtyProgramEnd& end, int seconds = 20);

  void Type(const std::string& bytes) const;
  // Waits until the program has read every byte typed so far.
  bool WaitForInputRead(int seconds = 20);
  void Signal(int signal_number) const;
  // Sets the terminal's size; the kernel tells the program with SIGWINCH.
  void Resize(int rows, int columns) const;

  const std::string& Output() const { return output_; }
  // Waits until the bytes the program sent on COM1 (the serial pty) hold
  // `bytes`; LineOutput() is everything it sent so far.
  bool WaitForLine(const std::string& bytes, int seconds = 20);
  const std::string& LineOutput() const { return line_output_; }
  termios TerminalSettings() const;
  termios LineSettings() const;
  // The settings of the terminal and of the serial line as they were made,
  // before the program started: what it must give back.
  const termios& TerminalSettingsAtStart() const { return terminal_at_start_; }
  const termios& LineSettingsAtStart() const { return line_at_start_; }
  int LineSlave() const { return line_slave_; }
  const std::string& LinePath() const { return line_path_; }

 private:
  void ReadAvailable(int wait_ms);

  int terminal_master_ = -1;
  int terminal_slave_ = -1;   // closed when the program has ended
  termios terminal_after_{};  // the terminal's settings when the program ended
  termios terminal_at_start_{};
  termios line_at_start_{};
  bool terminal_ended_ = false;
  int line_master_ = -1;
  int line_slave_ = -1;
  std::string line_path_;
  pid_t child_ = -1;
  bool reaped_ = false;  // ended while a stop was awaited
  int reaped_status_ = 0;
  std::string output_;
  std::string line_output_;
};

// Whether two sets of termios settings are the same in every field a program
// can change: the modes, the control characters and the speeds.
bool SameSettings(const termios& a, const termios& b);

// The terminal modes the program switches on, each with the sequence that
// switches it off: for every mode switched on in `output`, its off sequence
// must come after the last on. Gives the modes that are left on ("" if none).
std::string ModesLeftOn(const std::string& output);

// The first thing in `output` a terminal would act on that is not one of the
// renderer's own sequences (CSI sequences, character set and keypad
// selections, line controls, the bell), or that is not UTF-8, or that is a C1
// control or DEL in UTF-8; "" when there is none.
std::string UnsafeOutput(const std::string& output);

// The glyphs of code page 437 `text` in UTF-8 as the terminal must get them,
// in runs between blanks: a blank over a blank need not be sent.
inline std::vector<std::string> GlyphRuns(const std::string& text) {
  std::vector<std::string> runs(1);
  for (char byte : text) {
    const std::string glyph = platform::Cp437TextToUtf8(std::string(1, byte));
    if (glyph != " ") {
      runs.back() += glyph;
    } else if (!runs.back().empty()) {
      runs.emplace_back();
    }
  }
  if (runs.back().empty()) runs.pop_back();
  return runs;
}

}  // namespace kestrel_test

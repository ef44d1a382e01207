// The text screen shown on the user's terminal through ncursesw: the 80 x 25
// page at the terminal's top left, the mouse's software cursor (from the
// terminal's first report of the pointer on, at the place reported) and the
// text cursor. Only output goes through curses; the keyboard reader takes the
// terminal's bytes itself. Every byte of the page reaches the terminal as its
// code page 437 glyph in UTF-8, never as a control character. While the
// terminal is smaller than 80 x 25 the page is not shown; a notice at the top
// left, broken between words, gives the size needed and the size there is,
// and says that Ctrl-C quits. Once the terminal is big enough again the
// whole page is drawn anew. A terminal type that cannot move the cursor is
// refused; on a terminal without an alternate screen (the Linux console,
// vt100) the screen is left blank at the end.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "platform/video.h"

struct screen;  // the curses screen

namespace platform {

class TerminalDisplay : public Display {
 public:
  TerminalDisplay() = default;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;
  ~TerminalDisplay() override { Stop(); }

  // Whether the terminal reports mouse clicks and drags; asked before Start.
  void SetMouse(bool on) { mouse_reporting_ = on; }

  // Takes over the terminal: alternate screen, raw mode, colours, and the
  // keyboard modes that tell Ctrl-Enter, Ctrl-I and Tab apart. False with a
  // one-line reason if there is no usable terminal (none, an unknown type, a
  // type without cursor addressing); the terminal is then untouched.
  bool Start(std::string& error);
  // Gives the terminal back as it was: the modes off, the normal screen (or,
  // without an alternate screen, the screen cleared with the cursor at the
  // top left), the cursor shown, the terminal's settings, and the window's
  // size when Start asked for 80 x 25 and got it. Does nothing when not started.
  void Stop();
  bool Started() const { return screen_ != nullptr; }
  // While the program is stopped (job control): the terminal as Stop leaves
  // it, and then taken again as Start took it, the whole page drawn anew by
  // the next Present. Nothing happens when not started.
  void Suspend();
  void Resume();

  DisplayKind Kind() const override { return kind_; }
  void Present() override;

  // Whether the terminal has room for the whole 80 x 25 page.
  bool Fits() const;
  // Re-reads the terminal's size after it changed; the next Present draws
  // everything again.
  void Resized();

  // Every mode this display turns on switched off again, the cursor shown,
  // normal attributes and the normal screen, in the terminal's own sequences
  // once a display has started: for write(2) from a signal handler when there
  // is no time for Stop. Safe to read from a signal handler at any time.
  static const char* EmergencyResetSequence();

 private:
  void SetUpColours();
  // The keyboard and mouse modes this display works with switched on.
  void ModesOn() const;
  void WriteToTerminal(const char* sequence) const;
  void DrawCell(int row, int column, Cell cell);
  void ShowSizeMessage();
  void ShowTextCursor(bool visible);
  // The modes off, and the window's size asked back when that is due.
  std::string RestoreSequence() const;
  // On a terminal without an alternate screen, clears it and puts the
  // cursor at its top left.
  void LeaveScreenBlank() const;
  // Makes what Stop would send, in full, the crash path's sequence.
  void PublishCrashSequence() const;

  screen* screen_ = nullptr;
  std::FILE* tty_ = nullptr;  // /dev/tty when standard input or output is not the terminal
  int output_fd_ = -1;
  bool mouse_reporting_ = false;
  DisplayKind kind_ = DisplayKind::kColour;
  int colours_ = 0;        // colours used: 16, 8, or 0 for none
  int colour_pairs_ = 0;   // colour pairs the terminal offers
  int cursor_shown_ = -1;  // the text cursor's visibility last set, -1 unknown
  // What clears the screen at the end: the terminal's clear when it has no
  // alternate screen to leave, otherwise "".
  std::string blank_screen_;

  // What the terminal shows now, to send only the cells that change.
  std::array<Cell, kScreenRows * kScreenColumns> shown_{};
  bool redraw_ = true;
  bool size_message_shown_ = false;
  bool suspended_ = false;  // between Suspend and Resume

  // Start found the terminal too small and asked its window to become 80 x 25;
  // the size it had then.
  bool window_size_asked_ = false;
  int rows_before_ = 0;
  int columns_before_ = 0;
};

}  // namespace platform

#include "platform/host/terminal_display.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/host/attributes.h"
#include "platform/host/size_notice.h"
#include "platform/host/terminal_type.h"
#include "platform/mouse.h"
#include "platform/pc.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace platform {
namespace {

// Bracketed paste off: a paste arrives as the typed keys it is made of.
constexpr char kBracketedPasteOff[] = "\x1b[?2004l";
// xterm's modifyOtherKeys level 1 reports Ctrl-Enter and other modified keys
// that plain terminal input cannot tell apart.
constexpr char kModifyOtherKeysOn[] = "\x1b[>4;1m";
// The kitty keyboard protocol, "disambiguate escape codes" flag, pushed on
// the terminal's stack of keyboard modes.
constexpr char kKittyKeysPush[] = "\x1b[>1u";
// Mouse button presses, drags, in SGR coordinates.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
// Asks the terminal window to become 25 rows of 80 columns.
constexpr char kWindowSizeRequest[] = "\x1b[8;25;80t";

// The modes above off again; the kitty mode is popped before the alternate
// screen is left, as the terminal keeps one stack per screen.
constexpr char kModesOff[] = "\x1b[<u\x1b[>4;0m\x1b[?1000l\x1b[?1002l\x1b[?1006l";
// What the crash path writes before a display has started and learnt the
// terminal's own sequences.
constexpr char kEmergencyReset[] =
    "\x1b[<u\x1b[>4;0m\x1b[?1000l\x1b[?1002l\x1b[?1006l"  // the modes off
    "\x1b[0m"                                             // normal attributes
    "\x1b[?25h"                                           // cursor shown
    "\x1b[?1049l";                                        // normal screen

// The crash path's sequence is built in full in one of two buffers and then
// published, so a signal handler reads either the old one or the new one.
char emergency_buffers[2][512];
int emergency_next = 0;
const char* volatile emergency_sequence = kEmergencyReset;

void PublishEmergencyReset(const std::string& sequence) {
  if (sequence.size() >= sizeof emergency_buffers[0]) return;
  char* buffer = emergency_buffers[emergency_next];
  emergency_next ^= 1;
  std::memcpy(buffer, sequence.c_str(), sequence.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  emergency_sequence = buffer;
}

// Whether `text` begins with a terminfo padding mark, "$<" a delay in
// milliseconds (digits, a decimal point, "*" or "/") and ">"; its length.
std::size_t PaddingLength(const char* text) {
  if (text[0] != '$' || text[1] != '<') return 0;
  std::size_t n = 2;
  while (text[n] != '\0' && std::strchr("0123456789.*/", text[n]) != nullptr) ++n;
  return text[n] == '>' && n > 2 ? n + 1 : 0;
}

// A terminfo string capability of the terminal in use, "" when it has none.
// Padding marks are left out: they ask for delays that old terminals needed,
// which a write sends as text instead of waiting.
std::string Capability(const char* name) {
  const char* value = TerminfoString(name);
  std::string text;
  while (*value != '\0') {
    const std::size_t padding = PaddingLength(value);
    if (padding > 0) {
      value += padding;
    } else {
      text += *value++;
    }
  }
  return text;
}

// Wide-character output needs a UTF-8 character type; take the user's and
// fall back to the C library's UTF-8 locale when it is not UTF-8.
void UseUtf8CharacterType() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool NoColourWanted() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && no_colour[0] != '\0';
}

int Index(int row, int column) {
  return (row - 1) * kScreenColumns + (column - 1);
}

}  // namespace

const char* TerminalDisplay::EmergencyResetSequence() {
  return emergency_sequence;
}

std::string TerminalDisplay::RestoreSequence() const {
  std::string sequence = kModesOff;
  // The window was asked to become 80 x 25 and is that size: it is asked to
  // become what it was before. A window the user sized since keeps its size.
  if (window_size_asked_ && LINES == kScreenRows && COLS == kScreenColumns) {
    sequence +=
        "\x1b[8;" + std::to_string(rows_before_) + ";" + std::to_string(columns_before_) + "t";
  }
  return sequence;
}

void TerminalDisplay::PublishCrashSequence() const {
  // Everything Stop would do: the modes off, then what curses sends when it
  // ends (normal attributes, the cursor shown, the normal screen), and the
  // screen cleared where there is no other screen to go back to.
  PublishEmergencyReset(RestoreSequence() + Capability("sgr0") + Capability("cnorm") +
                        Capability("rmcup") + blank_screen_);
}

void TerminalDisplay::LeaveScreenBlank() const {
  if (!blank_screen_.empty()) WriteToTerminal(blank_screen_.c_str());
}

bool TerminalDisplay::Start(std::string& error) {
  if (screen_ != nullptr) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr || term[0] == '\0') {
    error = "The terminal type is not set (TERM).";
    return false;
  }

  std::FILE* input = stdin;
  std::FILE* output = stdout;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    tty_ = std::fopen("/dev/tty", "r+");
    if (tty_ == nullptr) {
      error = "There is no terminal to show the screen on.";
      return false;
    }
    input = output = tty_;
  }

  UseUtf8CharacterType();
  use_tioctl(TRUE);  // the size comes from the terminal, not from LINES and COLUMNS
  // A terminal that cannot move its cursor (a printing terminal, "dumb")
  // would scroll the page line by line: it is refused before anything is
  // sent to it, as an unknown one is.
  const TerminalType type = ExamineTerminalType(term, fileno(output));
  if (type == TerminalType::kNoCursorAddressing) {
    error = std::string("The terminal type \"") + term + "\" cannot move the cursor.";
  } else {
    screen_ = newterm(term, output, input);
    if (screen_ == nullptr) error = std::string("The terminal type \"") + term + "\" is not known.";
  }
  if (screen_ == nullptr) {
    if (tty_ != nullptr) std::fclose(tty_);
    tty_ = nullptr;
    return false;
  }
  set_term(screen_);
  output_fd_ = fileno(output);
  // Without an alternate screen to leave, the page would stay on the
  // terminal after the end, the shell's prompt over its last line: the
  // screen is cleared instead, the cursor at its top left.
  blank_screen_.clear();
  if (Capability("smcup").empty() || Capability("rmcup").empty()) {
    blank_screen_ = Capability("clear");
    if (blank_screen_.empty()) blank_screen_ = Capability("home") + Capability("ed");
  }

  raw();
  noecho();
  nonl();
  typeahead(-1);  // never look at the input: the keyboard reader owns it
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);

  kind_ = DisplayKind::kMonochrome;
  colours_ = 0;
  if (!NoColourWanted()) SetUpColours();
  if (colours_ > 0) kind_ = DisplayKind::kColour;

  cursor_shown_ = -1;
  redraw_ = true;
  size_message_shown_ = false;
  wrefresh(stdscr);  // sends the alternate screen and the cleared page

  window_size_asked_ = !Fits();
  rows_before_ = LINES;
  columns_before_ = COLS;
  PublishCrashSequence();
  ModesOn();
  if (window_size_asked_) WriteToTerminal(kWindowSizeRequest);
  return true;
}

void TerminalDisplay::ModesOn() const {
  WriteToTerminal(kBracketedPasteOff);
  WriteToTerminal(kModifyOtherKeysOn);
  WriteToTerminal(kKittyKeysPush);
  if (mouse_reporting_) WriteToTerminal(kMouseOn);
}

void TerminalDisplay::Suspend() {
  if (screen_ == nullptr || suspended_) return;
  set_term(screen_);
  WriteToTerminal(kModesOff);
  curs_set(1);
  endwin();  // the terminal's settings before Start, the normal screen
  LeaveScreenBlank();
  suspended_ = true;
}

void TerminalDisplay::Resume() {
  if (screen_ == nullptr || !suspended_) return;
  set_term(screen_);
  suspended_ = false;
  cursor_shown_ = -1;
  Resized();
  wrefresh(stdscr);  // raw mode and the alternate screen again
  ModesOn();
}

void TerminalDisplay::SetUpColours() {
  if (!has_colors() || start_color() != OK) return;
  colour_pairs_ = COLOR_PAIRS;
  if (COLORS >= 16 && COLOR_PAIRS > 8 * 16) {
    colours_ = 16;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    colours_ = 8;
  } else {
    return;
  }
  // Pair 0 is the terminal's own colours; pair 1 + background * n + foreground
  // is each combination the page can ask for. Curses goes back to pair 0 at
  // the end of every update: as the terminal's default colours that is one
  // short sequence instead of the default colours and then white on black.
  use_default_colors();
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < colours_; ++foreground) {
      const int pair = 1 + background * colours_ + foreground;
      if (pair < colour_pairs_) init_pair(pair, foreground, background);
    }
  }
}

void TerminalDisplay::Stop() {
  if (screen_ == nullptr) return;
  set_term(screen_);
  if (!suspended_) {
    WriteToTerminal(RestoreSequence().c_str());
    curs_set(1);
    endwin();
    LeaveScreenBlank();
  }
  suspended_ = false;
  delscreen(screen_);
  screen_ = nullptr;
  if (tty_ != nullptr) std::fclose(tty_);
  tty_ = nullptr;
  output_fd_ = -1;
}

void TerminalDisplay::WriteToTerminal(const char* sequence) const {
  std::size_t left = std::strlen(sequence);
  while (left > 0) {
    const ssize_t written = write(output_fd_, sequence, left);
    if (written <= 0) return;
    sequence += written;
    left -= static_cast<std::size_t>(written);
  }
}

bool TerminalDisplay::Fits() const {
  return screen_ != nullptr && LINES >= kScreenRows && COLS >= kScreenColumns;
}

void TerminalDisplay::Resized() {
  if (screen_ == nullptr) return;
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  redraw_ = true;
  PublishCrashSequence();
}

void TerminalDisplay::ShowTextCursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursor_shown_ == wanted) return;
  curs_set(wanted);
  cursor_shown_ = wanted;
}

void TerminalDisplay::DrawCell(int row, int column, Cell cell) {
  const TerminalLook look = LookOf(cell.attr, kind_, colours_);
  char32_t glyph = look.invisible ? U' ' : Cp437ToUnicode(cell.ch);
  int pair = 0;
  if (kind_ == DisplayKind::kColour) {
    pair = 1 + look.background * colours_ + look.foreground;
    if (pair >= colour_pairs_) {
      // A terminal short of pairs lacks the last, light grey on light grey:
      // a blank on that background looks the same.
      pair = 1 + look.background * colours_;
      glyph = U' ';
    }
  }
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.underline) attributes |= A_UNDERLINE;
  if (look.reverse) attributes |= A_REVERSE;

  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, static_cast<short>(pair), nullptr);
  mvwadd_wch(stdscr, row - 1, column - 1, &shown);
}

void TerminalDisplay::ShowSizeMessage() {
  werase(stdscr);
  int row = 0;
  for (const std::wstring& line : SizeNoticeLines(COLS, LINES)) {
    mvwaddwstr(stdscr, row++, 0, line.c_str());
  }
  ShowTextCursor(false);
}

void TerminalDisplay::Present() {
  if (screen_ == nullptr || suspended_) return;
  set_term(screen_);

  if (!Fits()) {
    if (redraw_ || !size_message_shown_) ShowSizeMessage();
    size_message_shown_ = true;
    redraw_ = false;
    wrefresh(stdscr);
    return;
  }
  if (size_message_shown_) {
    size_message_shown_ = false;
    redraw_ = true;
  }
  if (redraw_) werase(stdscr);

  const VideoMemory& video = Video();
  const Mouse* mouse = ThePc().mouse;
  // Until the terminal first reports the pointer its place is unknown: a
  // cursor drawn at a guessed place would only hide the cell there.
  const bool mouse_cursor = mouse != nullptr && mouse->CursorShown() && mouse->PositionKnown() &&
                            VideoMemory::Contains(mouse->row, mouse->column);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      Cell cell = video.at(row, column);
      if (mouse_cursor && row == mouse->row && column == mouse->column) {
        cell = Cell{mouse->CursorChar(), mouse->CursorAttr()};
      }
      Cell& shown = shown_[Index(row, column)];
      if (!redraw_ && shown == cell) continue;
      DrawCell(row, column, cell);
      shown = cell;
    }
  }
  redraw_ = false;

  const bool cursor =
      video.cursor_visible && VideoMemory::Contains(video.cursor_row, video.cursor_column);
  if (cursor) wmove(stdscr, video.cursor_row - 1, video.cursor_column - 1);
  ShowTextCursor(cursor);
  wrefresh(stdscr);
}

}  // namespace platform

#include "platform/host/terminal_lines.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names capabilities as macros; these two are plain words here.
#undef lines
#undef columns

#include "platform/host/signals.h"
#include "platform/host/terminal_type.h"

namespace platform {
namespace {

constexpr char kCtrlC = 0x03;

}  // namespace

std::unique_ptr<TerminalLines> TerminalLines::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  const char* term = std::getenv("TERM");
  int status = 0;
  TERMINAL* const in_use = cur_term;
  if (term == nullptr || setupterm(term, STDOUT_FILENO, &status) != OK) {
    set_curterm(in_use);
    return nullptr;
  }
  std::unique_ptr<TerminalLines> display(new TerminalLines);
  display->up_ = TerminfoString("cuu1");
  display->clear_line_ = TerminfoString("el");
  display->hide_cursor_ = TerminfoString("civis");
  display->show_cursor_ = TerminfoString("cnorm");
  del_curterm(cur_term);
  set_curterm(in_use);
  if (display->up_.empty() || display->clear_line_.empty()) return nullptr;
  if (tcgetattr(STDIN_FILENO, &display->saved_) != 0) return nullptr;

  SetEmergencyTerminal(STDIN_FILENO, -1);
  if (!InstallSignalHandlers()) return nullptr;
  termios raw = display->saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  display->Write(display->hide_cursor_);
  return display;
}

TerminalLines::~TerminalLines() {
  // Below the last line drawn, the cursor shown, the settings as they were.
  Write(drawn_ > 0 ? "\r\n" + show_cursor_ : show_cursor_);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  UninstallSignalHandlers();
  SetEmergencyTerminal(-1, -1);
}

void TerminalLines::Write(const std::string& bytes) {
  const char* left = bytes.data();
  std::size_t length = bytes.size();
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, left, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal gone: nothing more to draw on
    left += written;
    length -= static_cast<std::size_t>(written);
  }
}

int TerminalLines::Width() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

int TerminalLines::Height() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return 24;
  return size.ws_row;
}

void TerminalLines::Show(const std::vector<std::string>& lines) {
  // To the start of the first line drawn, then each line over the old one.
  std::string bytes = "\r";
  for (int i = 1; i < drawn_; ++i) bytes += up_;
  const int count = std::max(drawn_, static_cast<int>(lines.size()));
  for (int i = 0; i < count; ++i) {
    if (i > 0) bytes += "\r\n";
    if (i < static_cast<int>(lines.size())) bytes += lines[static_cast<std::size_t>(i)];
    bytes += clear_line_;
  }
  // Lines left over from a longer set stay cleared; the cursor goes back to
  // the last line of this one.
  const int shown = std::max(1, static_cast<int>(lines.size()));
  for (int i = shown; i < count; ++i) bytes += up_;
  Write(bytes);
  drawn_ = shown;
}

LineDisplay::Wait TerminalLines::WaitFor(int milliseconds) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalDescriptor(), POLLIN, 0}};
  const int ready = poll(fds, 2, milliseconds);
  if (ready <= 0) return Wait::kTimedOut;
  if (fds[1].revents != 0) {
    while (const int signal_number = TakeSignal()) {
      if (signal_number == SIGWINCH || signal_number == SIGCONT) return Wait::kResized;
      if (signal_number == SIGTSTP) continue;  // the keys of job control are keys here
      stop_signal_ = signal_number;
      return Wait::kStop;
    }
  }
  if (fds[0].revents != 0) {
    char keys[64];
    const ssize_t got = read(STDIN_FILENO, keys, sizeof keys);
    if (got == 0) return Wait::kQuit;  // the terminal went away
    for (ssize_t i = 0; i < got; ++i) {
      if (keys[i] == 'q' || keys[i] == 'Q' || keys[i] == kCtrlC) return Wait::kQuit;
    }
    if (got < 0 && errno != EAGAIN && errno != EINTR) return Wait::kQuit;
  }
  return Wait::kTimedOut;
}

}  // namespace platform

#include "platform/host/terminal_type.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform {

const char* TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

TerminalType ExamineTerminalType(const char* term, int fd) {
  int status = 0;
  // A description of its own, so that the screen in use (if any) keeps its own.
  TERMINAL* const in_use = cur_term;
  if (setupterm(term, fd, &status) != OK) {
    set_curterm(in_use);
    return TerminalType::kUnknown;
  }
  const bool addressing = TerminfoString("cup")[0] != '\0';
  del_curterm(cur_term);
  set_curterm(in_use);
  return addressing ? TerminalType::kFullScreen : TerminalType::kNoCursorAddressing;
}

}  // namespace platform

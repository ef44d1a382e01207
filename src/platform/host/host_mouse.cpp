/*
 * Hands out mouse events from the shared event loop, moving the cursor to each event's position as
 * it is taken, and judges from the terminal's type whether mouse reports can be expected.
 */
#include "platform/host/host_mouse.h"

#include <cstdlib>
#include <string_view>

#include "platform/host/event_loop.h"
#include "platform/host/terminal_type.h"

namespace platform {

bool HostMouse::EventWaiting() {
  if (!present_) return false;
  events_.Pump(0);
  return events_.MouseEventWaiting();
}

MouseEvent HostMouse::ReadEvent() {
  while (!events_.MouseEventWaiting()) {
    if (display_ != nullptr) display_->Present();
    events_.Pump(kNever);
  }
  const MouseEvent e = events_.TakeMouseEvent();
  MoveTo(e.row, e.column);
  return e;
}

bool HostMouse::TerminalReportsMouse() {
  const char* term = std::getenv("TERM");
  if (term != nullptr) {
    const std::string_view name(term);
    for (std::string_view family :
         {"xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot"}) {
      // A match anywhere in the name counts, so xterm-256color passes as xterm; an unset or
      // unlisted TERM is left to the terminal description.
      if (name.find(family) != std::string_view::npos) return true;
    }
  }
  return TerminfoString("kmous")[0] != '\0';
}

}  // namespace platform

// The mouse on a terminal that reports clicks: the presses the event loop
// decoded, and the cursor position that follows every report. A terminal
// says where its pointer is only when it reports an event, so the cursor's
// place is unknown, and the cursor not drawn, until the first report.
#pragma once

#include "platform/mouse.h"
#include "platform/video.h"

namespace platform {

class HostEvents;

class HostMouse : public Mouse {
 public:
  // `display` is shown before the mouse waits; it may be null.
  HostMouse(HostEvents& events, Display* display) : events_(events), display_(display) {
    position_known_ = false;
  }

  bool Present() const override { return present_; }
  void SetPresent(bool present) { present_ = present; }
  bool EventWaiting() override;
  MouseEvent ReadEvent() override;

  // Whether the terminal in use reports the mouse: an xterm-like terminal
  // type, or a terminal description that knows mouse reports. Asked once the
  // display has taken over the terminal.
  static bool TerminalReportsMouse();

 private:
  HostEvents& events_;
  Display* display_;
  bool present_ = false;
};

}  // namespace platform

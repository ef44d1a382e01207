// The BIOS keyboard on a terminal: the keys the event loop decoded, in the
// order they were typed, and whether the next one came before the next
// mouse press.
#pragma once

#include "platform/keyboard.h"
#include "platform/video.h"

namespace platform {

class HostEvents;

class HostKeyboard : public Keyboard {
 public:
  // `display` is shown before the keyboard waits; it may be null.
  HostKeyboard(HostEvents& events, Display* display) : events_(events), display_(display) {}

  bool KeyWaiting() override;
  KeyCode ReadKey() override;
  // Compares what the event loop has taken in, without a look of its own: it
  // is asked once a mouse press is seen waiting, and the look that saw it
  // took in every key typed before the press.
  bool KeyWaitingFirst() override;

 private:
  HostEvents& events_;
  Display* display_;
};

}  // namespace platform

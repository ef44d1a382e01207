/*
 * Serves keys out of the shared event queue, pumping without delay to peek and blocking in the
 * pump to read.
 */
#include "platform/host/host_keyboard.h"

#include "platform/host/event_loop.h"

namespace platform {

bool HostKeyboard::KeyWaiting() {
  events_.Pump(0);
  return events_.KeyWaiting();
}

bool HostKeyboard::KeyWaitingFirst() {
  return events_.KeyAheadOfMouse();
}

KeyCode HostKeyboard::ReadKey() {
  while (!events_.KeyWaiting()) {
    if (display_ != nullptr) display_->Present();
    events_.Pump(kNever);
  }
  const KeyCode k = events_.TakeKey();
  // The toggle happens when Ins is taken, and the key is still returned.
  if (k == key::kIns) insert_state_ = !insert_state_;
  return k;
}

}  // namespace platform

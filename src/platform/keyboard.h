// The BIOS keyboard: a buffer of 16-bit key codes and the insert-state flag.
#pragma once

#include "platform/keys.h"

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool KeyWaiting() = 0;
  // Takes the next key; waits for one when none is waiting.
  virtual KeyCode ReadKey() = 0;
  // A key is waiting that came before every mouse event still waiting. On a
  // terminal keys and mouse reports come in one stream, and a reader that
  // takes both keeps their order by asking this rather than KeyWaiting().
  virtual bool KeyWaitingFirst() { return KeyWaiting(); }

  // The insert state the BIOS keeps (the Ins key toggles it).
  bool InsertState() const { return insert_state_; }
  void SetInsertState(bool on) { insert_state_ = on; }

 protected:
  bool insert_state_ = true;
};

}  // namespace platform

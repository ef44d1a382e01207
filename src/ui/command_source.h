// Where a component's run takes its commands from. The program's sources
// are the five command processors (ui/command_processor.h): keys read
// through a replaceable key reader, mouse buttons as pseudo-keys, turned
// into commands by a key table and the commands the program binds. A test
// may hand a component commands of its own making instead.
#pragma once

#include "platform/keys.h"
#include "ui/command_codes.h"

namespace ui {

class CommandSource {
 public:
  virtual ~CommandSource() = default;
  // The next command and the key that gave it (0 when no key did); waits
  // for one when none is waiting.
  virtual Command Next(platform::KeyCode& key) = 0;
};

}  // namespace ui

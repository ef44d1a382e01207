// Where a screen's run takes its next command from: a pending command set by
// the program (an after-field hook, a choice routine) is taken first, at
// once, as if its key had been pressed; then the processor's keys.
#pragma once

#include "platform/keys.h"
#include "ui/command_processor.h"
#include "ui/commands.h"

namespace ui {

class CommandSource {
 public:
  explicit CommandSource(CommandProcessor& processor) : processor_(processor) {}

  void SetPending(Command command) { pending_ = command; }
  Command Pending() const { return pending_; }

  // The pending command (with key 0), or the next key's command.
  Command Next(platform::KeyCode& key) {
    if (pending_ != Command::kNone) {
      const Command command = pending_;
      pending_ = Command::kNone;
      key = 0;
      return command;
    }
    return processor_.GetCommand(key);
  }

 private:
  CommandProcessor& processor_;
  Command pending_ = Command::kNone;
};

}  // namespace ui

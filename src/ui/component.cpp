#include "ui/component.h"

namespace ui {

void Component::Process() {
  Run(*this, commands_);
}

Command Run(Component& component, CommandSource& commands) {
  component.last_command_ = Command::kNone;
  component.BeginRun();
  while (true) {
    component.BeforeCommand();
    platform::KeyCode key = 0;
    Command command = component.pending_;
    if (command != Command::kNone) {
      component.pending_ = Command::kNone;
    } else {
      command = commands.Next(key);
    }
    const Outcome outcome = component.Handle(command, key);
    if (outcome.Ends()) {
      // A command left pending by the last one does not carry into the next run.
      component.pending_ = Command::kNone;
      component.last_command_ = outcome.Ending();
      return outcome.Ending();
    }
  }
}

}  // namespace ui

// A component of the toolkit (menu bar, entry screen, selector, pick list,
// dialog box) is a window that draws itself and handles one command at a
// time. Run, the one loop every component runs in, reads commands from a
// CommandSource and hands each, with the key that gave it, to the
// component, until the component says the run ends and with which command.
// A pending command (set by an after-field hook or a choice routine) is
// handled first, before the next command is read, as if its key had been
// pressed. After a run the caller reads LastCommand().
//
// A new component needs only its drawing and Handle; Process runs it on
// the command processor it was made with, a test may Run it on commands
// of its own.
#pragma once

#include <functional>

#include "platform/keys.h"
#include "ui/command_codes.h"
#include "ui/command_source.h"

namespace ui {

// Items, cells, fields and controls are numbered from 0; this is none.
inline constexpr int kNoIndex = -1;

// What handling one command gives: the run goes on, or it ends with a command.
class Outcome {
 public:
  static constexpr Outcome GoOn() { return Outcome(false, Command::kNone); }
  static constexpr Outcome EndWith(Command command) { return Outcome(true, command); }
  bool Ends() const { return ends_; }
  Command Ending() const { return ending_; }

 private:
  constexpr Outcome(bool ends, Command ending) : ends_(ends), ending_(ending) {}
  bool ends_;
  Command ending_;
};

// What a component runs when Enter or a left click chooses an item or a
// cell: called with the component and the chosen index; it may set a
// pending command, and says whether the run goes on.
template <typename Owner>
using ChoiceRoutine = std::function<Outcome(Owner& owner, int index)>;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Runs on the component's own command processor until the run ends.
  void Process();
  // The command the last run ended with; kNone during a run.
  Command LastCommand() const { return last_command_; }
  // A command handled at once, before the next one is read.
  void SetPendingCommand(Command command) { pending_ = command; }

 protected:
  explicit Component(CommandSource& commands) : commands_(commands) {}

  // A run begins: the component draws itself when it is not shown and
  // settles where its highlight or cursor stands.
  virtual void BeginRun() {}
  // Before each command is read: the text cursor goes to its place.
  virtual void BeforeCommand() {}
  // One command and the key that gave it (0 for a pending command).
  virtual Outcome Handle(Command command, platform::KeyCode key) = 0;

 private:
  friend Command Run(Component& component, CommandSource& commands);
  CommandSource& commands_;
  Command pending_ = Command::kNone;
  Command last_command_ = Command::kNone;
};

// The one loop: runs `component` on `commands` until it ends; gives the
// ending command.
Command Run(Component& component, CommandSource& commands);

}  // namespace ui

/*
 * Turns key codes into commands by searching small tables in order of precedence. Next reads a key
 * through reader_, reads a second one when the first begins a two-key sequence of the default
 * table, and otherwise leaves the decision to CommandOf. The five processors are globals that
 * differ in their default table and in whether characters match without their scan code.
 */
#include "ui/command_processor.h"

#include <algorithm>

#include "platform/letters.h"
#include "platform/pc.h"
#include "ui/mouse_input.h"

namespace ui {
namespace {

// The second key of a sequence counts by its letter: "d", "D" and Ctrl-D
// all complete Ctrl-K D.
bool SameLetter(platform::KeyCode pressed, platform::KeyCode bound) {
  const std::uint8_t ch = platform::key::Char(pressed);
  if (ch == 0) return false;
  // Masking with 0x1F folds both cases and the control code together: 'D' (0x44), 'd' (0x64) and
  // Ctrl-D (0x04) all give 4. The range test then keeps out other characters with the same low
  // bits, such as '$' (0x24).
  return (ch & 0x1F) == (platform::key::Char(bound) & 0x1F) &&
         (ch < 0x20 || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'));
}

}  // namespace

CommandProcessor MenuCommands(MenuKeys(), false);
CommandProcessor EntryCommands(EntryKeys(), false);
CommandProcessor SelectorCommands(SelectorKeys(), true);
CommandProcessor PickCommands(PickKeys(), false);
CommandProcessor DialogCommands(DialogKeys(), false);

// defaults_ is a view, not a copy, so the table behind it must outlive the processor.
CommandProcessor::CommandProcessor(std::span<const KeyBinding> defaults, bool characters_alone)
    : defaults_(defaults), characters_alone_(characters_alone), reader_(ReadKeyboard) {}

void CommandProcessor::Reset() {
  user_.clear();
  mouse_enabled_ = false;
  // DefaultReader looks at mouse_enabled_, so the flag has to be cleared first.
  reader_ = DefaultReader();
  last_command_ = Command::kNone;
}

KeyReader CommandProcessor::DefaultReader() const {
  return mouse_enabled_ ? ReadKeyOrMouse : ReadKeyboard;
}

void CommandProcessor::EnableMouse() {
  mouse_enabled_ = true;
  reader_ = DefaultReader();
}

void CommandProcessor::AddUserCommand(platform::KeyCode key, Command command) {
  auto same = std::find_if(user_.begin(), user_.end(),
                           [key](const KeyBinding& b) { return b.first == key; });
  // Binding a key again replaces its command instead of adding a second entry.
  if (same != user_.end()) {
    same->command = command;
  } else {
    user_.push_back(Bind(key, command));
  }
}

Command CommandProcessor::CommandOf(platform::KeyCode key) const {
  for (std::span<const KeyBinding> table : {std::span<const KeyBinding>(user_), defaults_}) {
    for (const KeyBinding& binding : table) {
      if (!binding.two_keys && binding.first == key) return binding.command;
    }
  }
  const std::uint8_t ch = platform::key::Char(key);
  // This pass runs after the exact matches in both tables, so a default binding of the exact key
  // code beats a user binding that shares only its character.
  if (characters_alone_ && platform::IsPrintable(ch)) {
    for (std::span<const KeyBinding> table : {std::span<const KeyBinding>(user_), defaults_}) {
      for (const KeyBinding& binding : table) {
        if (!binding.two_keys && platform::key::Char(binding.first) == ch) return binding.command;
      }
    }
  }
  // A bound printable key has already returned its command; only an unbound one counts as typed
  // text.
  if (platform::IsPrintable(ch)) return Command::kChar;
  if (platform::AltLetter(key) != 0) return Command::kAltLetter;
  return Command::kNone;
}

bool CommandProcessor::StartsSequence(platform::KeyCode key) const {
  return std::any_of(defaults_.begin(), defaults_.end(),
                     [key](const KeyBinding& b) { return b.two_keys && b.first == key; });
}

Command CommandProcessor::SequenceCommand(platform::KeyCode first, platform::KeyCode second) const {
  for (const KeyBinding& binding : defaults_) {
    if (binding.two_keys && binding.first == first && SameLetter(second, binding.second)) {
      return binding.command;
    }
  }
  return Command::kNone;
}

Command CommandProcessor::Next(platform::KeyCode& key) {
  key = reader_();
  Command command;
  if (StartsSequence(key)) {
    const platform::KeyCode first = key;
    // A second key that completes no sequence is consumed as well: the command is kNone and `key`
    // holds that second key.
    key = reader_();
    command = SequenceCommand(first, key);
  } else {
    command = CommandOf(key);
  }
  last_command_ = command;
  return command;
}

void ResetCommandProcessors() {
  for (CommandProcessor* processor :
       {&MenuCommands, &EntryCommands, &SelectorCommands, &PickCommands, &DialogCommands}) {
    processor->Reset();
  }
}

platform::KeyCode ReadKeyboard() {
  platform::Keyboard& keyboard = platform::TheKeyboard();
  while (!keyboard.KeyWaiting()) platform::Idle();
  return keyboard.ReadKey();
}

platform::KeyCode ReadKeyOrMouse() {
  while (!InputWaiting()) platform::Idle();
  return TakeInput();
}

}  // namespace ui

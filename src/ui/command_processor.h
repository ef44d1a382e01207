// Command processors: each turns the keys its screens read into commands,
// through a key table, a replaceable key reader and commands the program
// binds at run time. There is one processor for each kind of screen, and it
// is the command source those screens run on (ui/component.h).
#pragma once

#include <span>
#include <vector>

#include "platform/keys.h"
#include "ui/command_codes.h"
#include "ui/command_source.h"
#include "ui/key_tables.h"

namespace ui {

// Where a processor's keys come from. The default reads the keyboard, and
// mouse buttons as pseudo-keys when mouse input is enabled.
using KeyReader = platform::KeyCode (*)();

class CommandProcessor : public CommandSource {
 public:
  // `characters_alone`: an entry bound to a printable character matches
  // that character whatever scan code comes with it (case still counts).
  CommandProcessor(std::span<const KeyBinding> defaults, bool characters_alone);

  // The default table, no user commands, the default reader, no mouse input.
  void Reset();

  void SetKeyReader(KeyReader reader) { reader_ = reader ? reader : DefaultReader(); }
  KeyReader Reader() const { return reader_; }

  // Mouse buttons arrive as pseudo-keys from now on (when a mouse is
  // present); the key reader is reset to the default.
  void EnableMouse();
  bool MouseEnabled() const { return mouse_enabled_; }

  // Binds `key` to `command`, before any default binding of that key.
  void AddUserCommand(platform::KeyCode key, Command command);

  // Reads one key through the reader (and, after the first key of a
  // two-key sequence, the second) and gives its command; `key` is the key
  // that completed it.
  Command Next(platform::KeyCode& key) override;
  // The command of a single key, without reading (the first key of a
  // sequence gives kNone here).
  Command CommandOf(platform::KeyCode key) const;
  Command LastCommand() const { return last_command_; }

 private:
  KeyReader DefaultReader() const;
  bool StartsSequence(platform::KeyCode key) const;
  Command SequenceCommand(platform::KeyCode first, platform::KeyCode second) const;

  std::span<const KeyBinding> defaults_;
  bool characters_alone_;
  std::vector<KeyBinding> user_;
  KeyReader reader_;
  bool mouse_enabled_ = false;
  Command last_command_ = Command::kNone;
};

// The five processors: menus, entry screens, selectors, pick lists and
// dialog boxes. Only the selectors' processor matches characters alone.
extern CommandProcessor MenuCommands;
extern CommandProcessor EntryCommands;
extern CommandProcessor SelectorCommands;
extern CommandProcessor PickCommands;
extern CommandProcessor DialogCommands;

// Puts all five back to their start (part of the toolkit's start).
void ResetCommandProcessors();

// The default key readers: the keyboard alone, and the keyboard with the
// mouse buttons. Both idle while nothing is waiting.
platform::KeyCode ReadKeyboard();
platform::KeyCode ReadKeyOrMouse();

}  // namespace ui

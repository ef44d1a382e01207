// The default key tables of the five command processors.
#pragma once

#include <span>

#include "platform/keys.h"
#include "ui/command_codes.h"

namespace ui {

// One key, or a two-key sequence such as Ctrl-K D, and its command. The
// second key of a sequence matches its letter typed plain, shifted or with Ctrl.
struct KeyBinding {
  platform::KeyCode first;
  platform::KeyCode second;
  bool two_keys;
  Command command;
};

constexpr KeyBinding Bind(platform::KeyCode key, Command command) {
  return KeyBinding{key, 0, false, command};
}
constexpr KeyBinding BindSequence(platform::KeyCode first, platform::KeyCode second,
                                  Command command) {
  return KeyBinding{first, second, true, command};
}

// Typed printable characters (kChar) and Alt-letters (kAltLetter) need no
// entry: a processor gives those commands to any such key its table lacks.
std::span<const KeyBinding> MenuKeys();
std::span<const KeyBinding> EntryKeys();
std::span<const KeyBinding> SelectorKeys();
std::span<const KeyBinding> PickKeys();
std::span<const KeyBinding> DialogKeys();

}  // namespace ui

// The bytes a terminal sends for the keys the tests that run the built
// program on a pty type: Alt and a letter as the letter after an ESC; Esc
// and Ctrl-Enter as a terminal in the kitty keyboard mode the program asks
// for sends them, so that no wait is needed to tell Esc from the start of
// the next key; Down as the cursor key.
#pragma once

namespace kestrel_test {

inline constexpr char kEsc[] = "\x1b[27u";
inline constexpr char kDown[] = "\x1b[B";
inline constexpr char kCtrlEnter[] = "\x1b[13;5u";
// Spelt out, as "\x1be" would be one hexadecimal escape.
inline constexpr char kAltE[] = {'\x1b', 'e', '\0'};
inline constexpr char kAltL[] = {'\x1b', 'l', '\0'};
inline constexpr char kAltS[] = {'\x1b', 's', '\0'};

}  // namespace kestrel_test

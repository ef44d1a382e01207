// The BIOS key codes of what a terminal sends for a key: control bytes, ESC
// and a character for Alt, the final byte and parameters of an escape
// sequence, and the Unicode characters of the kitty and xterm encodings.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"

namespace platform {

// The Shift, Alt and Ctrl keys held with a key.
struct KeyModifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The modifiers of xterm's modifier parameter (1 + a bit set: 1 Shift, 2 Alt,
// 4 Ctrl, 32 Meta, which counts as Alt); 0 or 1 means none. The Caps Lock and
// Num Lock bits some terminals add are ignored.
KeyModifiers ModifiersOfParameter(int value);

// One escape sequence as the terminal sent it: ESC [ or ESC O, the parameter
// bytes, the final byte.
struct EscapeSequence {
  static constexpr int kMaxParameters = 8;
  std::uint8_t introducer = '[';  // '[' for CSI, 'O' for SS3
  std::uint8_t marker = 0;        // a private marker '<', '=', '>' or '?' before the parameters
  bool unusual = false;           // intermediate bytes or a misplaced marker: no key sends these
  int parameters[kMaxParameters] = {};  // the first part of each; 0 when missing
  int count = 0;                        // how many parameters were given
  int event = 0;  // kitty's event type after the modifiers (1 press, 2 repeat, 3 release)
  std::uint8_t final_byte = 0;

  int Parameter(int i) const { return i < count ? parameters[i] : 0; }
};

// The key of a control byte 0x00 to 0x1F or 0x7F; none for ESC and NUL.
std::optional<KeyCode> KeyOfControlByte(std::uint8_t byte);
// The key of Alt and a printable ASCII character (ESC then the character).
KeyCode AltKeyOfChar(std::uint8_t ch);
// The key of a cursor, editing or function key sequence, or of a kitty or
// modifyOtherKeys sequence; none for anything else (mouse reports included).
std::optional<KeyCode> KeyOfSequence(const EscapeSequence& sequence);
// The key of a Unicode character typed with `modifiers`.
std::optional<KeyCode> KeyOfCodepoint(char32_t code, KeyModifiers modifiers);
// The code page 437 byte (0x80 to 0xFF) whose glyph is a Latin-1 character
// (U+00A0 to U+00FF; the no-break space is 0xFF), if there is one.
std::optional<std::uint8_t> Cp437OfLatin1(char32_t code);

}  // namespace platform

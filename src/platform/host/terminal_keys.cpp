#include "platform/host/terminal_keys.h"

#include "platform/cp437.h"
#include "platform/letters.h"

namespace platform {
namespace {

// F1 to F10 alone and with Shift, Ctrl or Alt: the BIOS gives each
// combination a scan code of its own, Alt taking precedence over Ctrl and
// Ctrl over Shift.
KeyCode FunctionKey(int n, KeyModifiers modifiers) {
  if (modifiers.alt) return key::Make(static_cast<std::uint8_t>(0x67 + n), 0);
  if (modifiers.ctrl) return key::Make(static_cast<std::uint8_t>(0x5D + n), 0);
  if (modifiers.shift) return key::Make(static_cast<std::uint8_t>(0x53 + n), 0);
  return key::F(n);
}

// The cursor keys by the final byte of their sequence; Ctrl gives the Ctrl
// variant, Shift and Alt change nothing.
std::optional<KeyCode> CursorKey(std::uint8_t final_byte, KeyModifiers modifiers) {
  const bool ctrl = modifiers.ctrl;
  switch (final_byte) {
    case 'A':
      return ctrl ? key::kCtrlUp : key::kUp;
    case 'B':
      return ctrl ? key::kCtrlDown : key::kDown;
    case 'C':
      return ctrl ? key::kCtrlRight : key::kRight;
    case 'D':
      return ctrl ? key::kCtrlLeft : key::kLeft;
    case 'H':
      return ctrl ? key::kCtrlHome : key::kHome;
    case 'F':
      return ctrl ? key::kCtrlEnd : key::kEnd;
    default:
      return std::nullopt;
  }
}

// The editing and function keys of the CSI number ~ form.
std::optional<KeyCode> TildeKey(int number, KeyModifiers modifiers) {
  const bool ctrl = modifiers.ctrl;
  switch (number) {
    case 1:
    case 7:
      return ctrl ? key::kCtrlHome : key::kHome;
    case 4:
    case 8:
      return ctrl ? key::kCtrlEnd : key::kEnd;
    case 2:
      return key::kIns;
    case 3:
      return key::kDel;
    case 5:
      return ctrl ? key::kCtrlPgUp : key::kPgUp;
    case 6:
      return ctrl ? key::kCtrlPgDn : key::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(number - 10, modifiers);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(number - 11, modifiers);
    default:
      return std::nullopt;
  }
}

std::optional<KeyCode> CsiKey(const EscapeSequence& s) {
  KeyModifiers modifiers = ModifiersOfParameter(s.Parameter(1));
  switch (s.final_byte) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
      return CursorKey(s.final_byte, modifiers);
    // rxvt's Shift and the arrows.
    case 'a':
    case 'b':
    case 'c':
    case 'd':
      return CursorKey(static_cast<std::uint8_t>(s.final_byte - 'a' + 'A'), {});
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(s.final_byte - 'P' + 1, modifiers);
    case 'Z':
      return key::kShiftTab;
    case 'u':
      if (s.event == 3) return std::nullopt;  // a key release
      return KeyOfCodepoint(static_cast<char32_t>(s.Parameter(0)), modifiers);
    case '~':
      if (s.Parameter(0) == 27) {  // modifyOtherKeys: 27 ; modifiers ; character
        return KeyOfCodepoint(static_cast<char32_t>(s.Parameter(2)), modifiers);
      }
      return TildeKey(s.Parameter(0), modifiers);
    // rxvt marks Ctrl with ^ and Ctrl-Shift with @ instead of ~.
    case '^':
    case '@':
      modifiers.ctrl = true;
      return TildeKey(s.Parameter(0), modifiers);
    default:
      return std::nullopt;
  }
}

std::optional<KeyCode> Ss3Key(const EscapeSequence& s) {
  // Old xterms put the modifier parameter right after ESC O.
  const KeyModifiers modifiers =
      ModifiersOfParameter(s.count >= 2 ? s.Parameter(1) : s.Parameter(0));
  const std::uint8_t f = s.final_byte;
  switch (f) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
      return CursorKey(f, modifiers);
    // rxvt's Ctrl and the arrows.
    case 'a':
    case 'b':
    case 'c':
    case 'd':
      return CursorKey(static_cast<std::uint8_t>(f - 'a' + 'A'), {.ctrl = true});
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(f - 'P' + 1, modifiers);
    case 'M':
      return key::kEnter;  // the keypad's Enter
    case 'X':
      return KeyOfChar('=');
    default:
      break;
  }
  // The keypad in application mode: j to y for * + , - . / and 0 to 9.
  if (f >= 'j' && f <= 'y')
    return KeyOfChar(static_cast<std::uint8_t>("*+,-./0123456789"[f - 'j']));
  return std::nullopt;
}

}  // namespace

KeyModifiers ModifiersOfParameter(int value) {
  if (value <= 1) return {};
  const int bits = value - 1;
  return {.shift = (bits & 1) != 0, .alt = (bits & (2 | 32)) != 0, .ctrl = (bits & 4) != 0};
}

std::optional<KeyCode> KeyOfControlByte(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return std::nullopt;
    case 0x03:
      return key::kCtrlBreak;
    case 0x08:
      return key::kBackspace;
    case 0x09:
      return key::kTab;
    case 0x0A:
      return key::kCtrlEnter;
    case 0x0D:
      return key::kEnter;
    case 0x1B:
      return key::kEsc;
    case 0x7F:
      return key::kBackspace;
    default:
      break;
  }
  if (byte <= 0x1A) return CtrlKey(static_cast<char>('a' + byte - 1));
  // Ctrl with \ ] ^ _: the character with the scan code of its key.
  if (byte <= 0x1F) return key::Make(ScanCodeOfChar(static_cast<std::uint8_t>(byte + 0x40)), byte);
  return std::nullopt;
}

KeyCode AltKeyOfChar(std::uint8_t ch) {
  if (IsLetter(static_cast<char>(ch))) return AltKey(static_cast<char>(ch));
  if (ch == ' ') return key::kSpace;
  const std::uint8_t scan = ScanCodeOfChar(ch);
  // The digit row from 1 to = has scan codes 0x02 to 0x0D; with Alt the BIOS
  // gives them 0x78 to 0x83.
  if (scan >= 0x02 && scan <= 0x0D) return key::Make(static_cast<std::uint8_t>(scan + 0x76), 0);
  return key::Make(scan, 0);
}

std::optional<KeyCode> KeyOfSequence(const EscapeSequence& sequence) {
  if (sequence.unusual || sequence.marker != 0) return std::nullopt;
  return sequence.introducer == 'O' ? Ss3Key(sequence) : CsiKey(sequence);
}

std::optional<KeyCode> KeyOfCodepoint(char32_t code, KeyModifiers modifiers) {
  switch (code) {
    case 13:
      return modifiers.ctrl ? key::kCtrlEnter : key::kEnter;
    case 9:
      return modifiers.shift ? key::kShiftTab : key::kTab;
    case 27:
      return key::kEsc;
    case 8:
    case 127:
      return key::kBackspace;
    case ' ':
      return key::kSpace;
    default:
      break;
  }
  if (code < 0x80 && IsLetter(static_cast<char>(code))) {
    const char letter = static_cast<char>(code);
    const char lower = LowerLetter(letter);
    if (modifiers.alt) return AltKey(lower);
    if (modifiers.ctrl) return lower == 'c' ? key::kCtrlBreak : CtrlKey(lower);
    return KeyOfChar(static_cast<std::uint8_t>(modifiers.shift ? UpperLetter(letter) : letter));
  }
  if (code > ' ' && code < 0x7F) {
    const auto ch = static_cast<std::uint8_t>(code);
    if (modifiers.alt) return AltKeyOfChar(ch);
    // Ctrl with @ [ \ ] ^ _ makes the control character; with anything else
    // the BIOS gives nothing.
    if (modifiers.ctrl) {
      if (ch < '@' || ch > '_') return std::nullopt;
      return key::Make(ScanCodeOfChar(ch), static_cast<std::uint8_t>(ch & 0x1F));
    }
    return KeyOfChar(ch);
  }
  if (modifiers.alt || modifiers.ctrl) return std::nullopt;
  if (const auto byte = Cp437OfLatin1(code)) return key::Make(0, *byte);
  return std::nullopt;
}

std::optional<std::uint8_t> Cp437OfLatin1(char32_t code) {
  if (code < 0xA0 || code > 0xFF) return std::nullopt;
  // "§" and "¶" are pictures of control bytes: no key types those.
  const std::optional<std::uint8_t> byte = Cp437ByteOf(code);
  if (!byte || *byte < 0x80) return std::nullopt;
  return byte;
}

}  // namespace platform

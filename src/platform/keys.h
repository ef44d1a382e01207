// BIOS keyboard codes: scan code in the high byte, character in the low byte,
// as the PC's keyboard services deliver them.
#pragma once

#include <cstdint>

namespace platform {

using KeyCode = std::uint16_t;

namespace key {
inline constexpr KeyCode kEnter = 0x1C0D;
inline constexpr KeyCode kCtrlEnter = 0x1C0A;
inline constexpr KeyCode kEsc = 0x011B;
inline constexpr KeyCode kTab = 0x0F09;
inline constexpr KeyCode kShiftTab = 0x0F00;
inline constexpr KeyCode kBackspace = 0x0E08;
inline constexpr KeyCode kSpace = 0x3920;
// Ctrl-Break: the BIOS puts a zero word into the buffer for it. Ctrl-C reaches
// the program as this key, never as a signal.
inline constexpr KeyCode kCtrlBreak = 0x0000;

inline constexpr KeyCode kUp = 0x4800;
inline constexpr KeyCode kDown = 0x5000;
inline constexpr KeyCode kLeft = 0x4B00;
inline constexpr KeyCode kRight = 0x4D00;
inline constexpr KeyCode kHome = 0x4700;
inline constexpr KeyCode kEnd = 0x4F00;
inline constexpr KeyCode kPgUp = 0x4900;
inline constexpr KeyCode kPgDn = 0x5100;
inline constexpr KeyCode kIns = 0x5200;
inline constexpr KeyCode kDel = 0x5300;
inline constexpr KeyCode kCtrlLeft = 0x7300;
inline constexpr KeyCode kCtrlRight = 0x7400;
inline constexpr KeyCode kCtrlHome = 0x7700;
inline constexpr KeyCode kCtrlEnd = 0x7500;
inline constexpr KeyCode kCtrlPgUp = 0x8400;
inline constexpr KeyCode kCtrlPgDn = 0x7600;
inline constexpr KeyCode kCtrlUp = 0x8D00;
inline constexpr KeyCode kCtrlDown = 0x9100;

// F1 to F10 are scan codes 0x3B to 0x44.
inline constexpr KeyCode kF1 = 0x3B00;
inline constexpr KeyCode F(int n) {
  return static_cast<KeyCode>((0x3A + n) << 8);
}
inline constexpr KeyCode kF10 = 0x4400;

// Mouse buttons as pseudo-keys, on scan codes no keyboard produces.
inline constexpr KeyCode kMouseLeft = 0xF000;
inline constexpr KeyCode kMouseRight = 0xF100;
inline constexpr KeyCode kMouseBoth = 0xF200;

inline constexpr std::uint8_t Scan(KeyCode k) {
  return static_cast<std::uint8_t>(k >> 8);
}
inline constexpr std::uint8_t Char(KeyCode k) {
  return static_cast<std::uint8_t>(k & 0xFF);
}
inline constexpr KeyCode Make(std::uint8_t scan, std::uint8_t ch) {
  return static_cast<KeyCode>((scan << 8) | ch);
}
}  // namespace key

// The scan code a US keyboard sends for a printable ASCII character (0 for none).
std::uint8_t ScanCodeOfChar(std::uint8_t ch);
// The key code of a printable ASCII character typed on its own: its real scan
// code with the character ("m" gives 0x326D, "p" 0x1970).
KeyCode KeyOfChar(std::uint8_t ch);
// Ctrl and a letter (a to z, either case): character 1 to 26 with the letter's scan code.
KeyCode CtrlKey(char letter);
// Alt and a letter: scan code of the letter, character 0.
KeyCode AltKey(char letter);
// The letter of an Alt-letter key code, or 0 when the code is no Alt-letter.
char AltLetter(KeyCode k);

}  // namespace platform

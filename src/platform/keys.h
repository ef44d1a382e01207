// BIOS keyboard codes: scan code in the high byte, character in the low byte,
// as the PC's keyboard services deliver them.
#pragma once

#include <cstdint>

#include "platform/letters.h"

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

namespace detail {
// Scan codes of the US keyboard, indexed by ASCII 0x20 to 0x7E.
inline constexpr std::uint8_t kScanOfPrintable[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //   ! " # $ % & '
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ( ) * + , - . /
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 0 1 2 3 4 5 6 7
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 8 9 : ; < = > ?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ A B C D E F G
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // H I J K L M N O
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // P Q R S T U V W
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // X Y Z [ \ ] ^ _
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // ` a b c d e f g
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // h i j k l m n o
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // p q r s t u v w
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // x y z { | } ~
};

}  // namespace detail

// The scan code a US keyboard sends for a printable ASCII character (0 for none).
constexpr std::uint8_t ScanCodeOfChar(std::uint8_t ch) {
  if (ch < 0x20 || ch > 0x7E) return 0;
  return detail::kScanOfPrintable[ch - 0x20];
}
// The key code of a printable ASCII character typed on its own: its real scan
// code with the character ("m" gives 0x326D, "p" 0x1970).
constexpr KeyCode KeyOfChar(std::uint8_t ch) {
  return key::Make(ScanCodeOfChar(ch), ch);
}
// Ctrl and a letter (a to z, either case): character 1 to 26 with the letter's scan code.
constexpr KeyCode CtrlKey(char letter) {
  const char lower = LowerLetter(letter);
  if (lower < 'a' || lower > 'z') return 0;
  return key::Make(ScanCodeOfChar(static_cast<std::uint8_t>(lower)),
                   static_cast<std::uint8_t>(lower - 'a' + 1));
}
// Alt and a letter: scan code of the letter, character 0.
constexpr KeyCode AltKey(char letter) {
  const char lower = LowerLetter(letter);
  if (lower < 'a' || lower > 'z') return 0;
  return key::Make(ScanCodeOfChar(static_cast<std::uint8_t>(lower)), 0);
}
// The letter of an Alt-letter key code, or 0 when the code is no Alt-letter.
char AltLetter(KeyCode k);

}  // namespace platform

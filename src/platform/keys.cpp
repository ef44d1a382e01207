#include "platform/keys.h"

#include "platform/letters.h"

namespace platform {
namespace {

// Scan codes of the US keyboard, indexed by ASCII 0x20 to 0x7E.
constexpr std::uint8_t kScanOfPrintable[95] = {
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

}  // namespace

std::uint8_t ScanCodeOfChar(std::uint8_t ch) {
  if (ch < 0x20 || ch > 0x7E) return 0;
  return kScanOfPrintable[ch - 0x20];
}

KeyCode KeyOfChar(std::uint8_t ch) {
  return key::Make(ScanCodeOfChar(ch), ch);
}

KeyCode CtrlKey(char letter) {
  const char lower = LowerLetter(letter);
  if (lower < 'a' || lower > 'z') return 0;
  return key::Make(ScanCodeOfChar(static_cast<std::uint8_t>(lower)),
                   static_cast<std::uint8_t>(lower - 'a' + 1));
}

KeyCode AltKey(char letter) {
  const char lower = LowerLetter(letter);
  if (lower < 'a' || lower > 'z') return 0;
  return key::Make(ScanCodeOfChar(static_cast<std::uint8_t>(lower)), 0);
}

char AltLetter(KeyCode k) {
  if (key::Char(k) != 0) return 0;
  const std::uint8_t scan = key::Scan(k);
  for (char c = 'a'; c <= 'z'; ++c) {
    if (ScanCodeOfChar(static_cast<std::uint8_t>(c)) == scan)
      return static_cast<char>(c - 'a' + 'A');
  }
  return 0;
}

}  // namespace platform

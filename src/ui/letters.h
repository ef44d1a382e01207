// Characters as the toolkit compares them: the letters A to Z and a to z
// change case, every other code page 437 character stands as it is.
#pragma once

#include <cstdint>

namespace ui {

inline char LowerLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char UpperLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool IsCapitalLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// A character a key types into a text: not a control character, not DEL.
inline bool IsPrintable(std::uint8_t ch) {
  return ch >= 0x20 && ch != 0x7F;
}

}  // namespace ui

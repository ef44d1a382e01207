// Characters as the program compares them: the letters A to Z and a to z
// change case, every other code page 437 character stands as it is (the
// locale plays no part). Pure functions for the key decoder, the key codes,
// the toolkit's hot keys, type-ahead, masks and pictures.
#pragma once

#include <cstdint>

namespace platform {

constexpr bool IsCapitalLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

constexpr bool IsLetter(char c) {
  return IsCapitalLetter(c) || (c >= 'a' && c <= 'z');
}

constexpr char LowerLetter(char c) {
  return IsCapitalLetter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A character a key types into a text: not a control character, not DEL.
constexpr bool IsPrintable(std::uint8_t ch) {
  return ch >= 0x20 && ch != 0x7F;
}

}  // namespace platform

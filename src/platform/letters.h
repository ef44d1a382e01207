// Characters as the program compares them: the letters A to Z and a to z
// change case, every other code page 437 character stands as it is (the
// locale plays no part). Pure functions for the key decoder, the key codes,
// the toolkit's hot keys, type-ahead, masks and pictures, and for names
// compared without case (schedule fields, rigctl words, file extensions) or
// read letter by letter (the names of temporary files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

constexpr bool IsCapitalLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

constexpr bool IsLetter(char c) {
  return IsCapitalLetter(c) || (c >= 'a' && c <= 'z');
}

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr char LowerLetter(char c) {
  return IsCapitalLetter(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char UpperLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Two texts the same but for the case of their letters ("Mo" is "mo", "EU"
// is "Eu"); every other character must be the same.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  }
  return true;
}

// A character a key types into a text: not a control character, not DEL.
constexpr bool IsPrintable(std::uint8_t ch) {
  return ch >= 0x20 && ch != 0x7F;
}

}  // namespace platform

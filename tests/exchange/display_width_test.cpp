#include "exchange/display_width.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(DisplayWidthTest, WideLettersTakeTwoColumnsMarksNone) {
  const struct {
    char32_t c;
    int width;
  } characters[] = {
      {U'A', 1},      {U'\u00E9', 1},  {U'\u00AD', 1},  // the soft hyphen is shown
      {U'\u042F', 1}, {U'\u03BB', 1},  {U'\u0639', 1},  {U'\u05D0', 1},
      {U'\u0301', 0},  // a combining acute
      {U'\u064E', 0},  // an Arabic fatha
      {U'\u0E31', 0},  // a Thai vowel sign above
      {U'\u200D', 0},  // the zero-width joiner
      {U'\u200F', 0},  // a direction mark
      {U'\uFEFF', 0},  // the byte order mark inside a text
      {U'\u1100', 2},  // a Hangul leading consonant, and its vowel joining it
      {U'\u1161', 0},  {U'\uAC00', 2},  {U'\uD7A3', 2},  {U'\u3000', 2},
      {U'\u3042', 2},  {U'\u4E2D', 2},  {U'\u9FFF', 2},  {U'\uFF21', 2},
      {U'\uFF61', 1},  // a halfwidth katakana stop
      {U'\U0001F600', 2}, {U'\U00020000', 2}, {U'\U0003134A', 2},
      {U'\u2500', 1},  // box drawing
      {U'\U0010FFFD', 1},
  };
  for (const auto& c : characters) {
    EXPECT_EQ(CharacterWidth(c.c), c.width) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(DisplayWidthTest, ATextTakesTheColumnsOfItsCharacters) {
  const struct {
    std::string_view text;
    int width;
  } texts[] = {
      {"", 0},
      {"Radio", 5},
      {"\u0420\u0430\u0434\u0438\u043E", 5},
      {"\u4E2D\u56FD\u4E4B\u58F0", 8},
      {"Ra\u0301dio", 5},  // a decomposed accent
      {"\xFF\xC3", 2},     // bytes that start no character, one column each
      {"\u4E2D\xE4\xB8", 4},  // a wide letter and a sequence cut short
  };
  for (const auto& t : texts) EXPECT_EQ(DisplayWidth(t.text), t.width) << t.text;
}

}  // namespace
}  // namespace exchange

#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

// Reading a text one character at a time: each well-formed sequence as its
// character, and each byte of what is not UTF-8 as one U+FFFD.
TEST(Utf8Test, NextCharacterReplacesEachByteThatIsNotUtf8) {
  constexpr char32_t kBad = platform::kReplacementCharacter;
  const struct {
    std::string_view text;
    std::vector<char32_t> characters;
  } cases[] = {
      {"Ab", {U'A', U'b'}},
      {"R\xC3\xA1"
       "dio",
       {U'R', U'\u00E1', U'd', U'i', U'o'}},
      {"\xE2\x82\xAC\xF0\x9F\x93\xBB", {U'\u20AC', U'\U0001F4FB'}},
      {"R\xE1"
       "dio",
       {U'R', kBad, U'd', U'i', U'o'}},      // Latin-1
      {"\xC0\xAF", {kBad, kBad}},            // overlong
      {"\xED\xA0\x80", {kBad, kBad, kBad}},  // a surrogate
      {"x\xE2\x82", {U'x', kBad, kBad}},     // cut short
  };
  for (const auto& c : cases) {
    std::vector<char32_t> read;
    for (std::size_t at = 0; at < c.text.size();)
      read.push_back(platform::NextUtf8OrReplacement(c.text, at));
    EXPECT_EQ(read, c.characters) << c.text;
  }
}

}  // namespace

// Reading and writing UTF-8 one character at a time: for the code page 437
// glyphs written to a terminal, the converters of text from other systems
// and the tools' safe messages. Pure functions; nothing to set up and
// nothing to read after.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The character that stands for a byte that is no well-formed UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the sequence at `text[at]` into `c` and its byte count `length`;
// false when it is not well-formed (a byte that starts no sequence, overlong,
// a surrogate, beyond U+10FFFF, or cut short).
bool DecodeUtf8(std::string_view text, std::size_t at, char32_t& c, int& length);

// The character at `text[at]` (`at` below the size), or
// kReplacementCharacter when no well-formed sequence starts there; `at`
// moves past the sequence, or past the one byte that is not UTF-8.
char32_t NextUtf8OrReplacement(std::string_view text, std::size_t& at);

// Appends `c` (at most U+10FFFF, no surrogate) to `out` in UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// A C0 control, DEL or a C1 control: a character a terminal would act on.
constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

}  // namespace platform

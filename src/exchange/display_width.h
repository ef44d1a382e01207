// How many columns of a terminal a text takes, for tables aligned in
// columns: a character of the East Asian wide and fullwidth classes (Chinese,
// Japanese and Korean letters, fullwidth forms, the emoji shown wide) takes
// two, a combining mark or a format character (an accent over the letter
// before it, a zero-width joiner, a direction mark) none, any other
// character one. A byte that starts no well-formed UTF-8 sequence counts as
// one column, the glyph a terminal shows for it. Pure.
#pragma once

#include <string_view>

namespace exchange {

// The columns of `c`: 0, 1 or 2.
int CharacterWidth(char32_t c);

// The columns of `utf8`, a text without control characters.
int DisplayWidth(std::string_view utf8);

}  // namespace exchange

// Text compared as a reader means it: letters without regard to case, in
// Unicode, before any conversion to code page 437. Case is folded by the
// simple case folding of Unicode for every letter below U+0530: Latin (ASCII,
// Latin-1, Extended-A and -B), Greek and Cyrillic ("Á" is "á", "Σ" and "ς"
// are "σ", "Д" is "д"). Accents stay ("á" is not "a"), and every other
// character is compared as it is.
#pragma once

#include <string_view>

namespace exchange {

// `c` with its case folded: the small letter of a capital, else `c`.
char32_t FoldCase(char32_t c);

// `part` stands somewhere in `text` without regard to case, both UTF-8; a
// byte that starts no well-formed sequence matches only such a byte. An empty
// part stands in every text.
bool ContainsFoldingCase(std::string_view text, std::string_view part);

}  // namespace exchange

// Text in plain ASCII, for formats whose text fields hold nothing else (an
// ADIF file's strings): each character in its nearest ASCII spelling. A
// letter with an accent is its base letter ("é" -> "e", "Ł" -> "L"), a
// ligature or a letter of its own its usual spelling ("æ" -> "ae", "ß" ->
// "ss", "Þ" -> "Th"), typographic punctuation the plain sign ("’" -> "'",
// "–" -> "-", "…" -> "..."), and a Cyrillic or Greek letter its Latin
// transliteration ("Радио" -> "Radio", "Ελλάδα" -> "Ellada"); what has no
// spelling (CJK, Arabic, pictures) becomes "?", and a control character a
// space. The letters go through the one table of code page 437
// (cp437_text.h), so a name reads the same here as in a station file, where
// the code page has no letter of its own. Pure.
#pragma once

#include <string>
#include <string_view>

namespace exchange {

// `utf8` in ASCII; a byte that starts no well-formed sequence is "?".
std::string AsciiSpelling(std::string_view utf8);

// True when `text` is ASCII throughout.
bool IsAscii(std::string_view text);

}  // namespace exchange

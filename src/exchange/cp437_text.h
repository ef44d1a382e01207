// Text from other systems (Latin-1, Windows-1252 or UTF-8) in code page 437,
// the PC's character set in which station names and countries are kept. A
// character the code page has (platform/cp437.h, the one table) becomes its
// byte: letters, signs, box drawing, the Greek letters and mathematical signs
// it holds. Any other becomes its nearest plain letters ("Ã" -> "A", "Ł" ->
// "L", "Œ" -> "OE"), and what has no plain form (control characters, Cyrillic,
// the Greek letters the code page lacks) becomes "?". The result never holds a control byte (the
// pictures "☺", "♪" are "?"), the blank 0xFF (the no-break space is a space)
// nor a byte copied unconverted from the source.
// The same text can be had as UTF-8, for comparing it as the reader means it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace exchange {

enum class SourceEncoding {
  kUtf8,    // plain ASCII is UTF-8 too
  kLatin1,  // bytes 0x80 to 0x9F read as Windows-1252 punctuation and letters
};

// UTF-8 when every byte sequence of `text` is well-formed UTF-8, else Latin-1.
SourceEncoding DetectEncoding(std::string_view text);

// `text`, read in `encoding`, as code page 437 bytes. Combining accents of
// decomposed UTF-8 are dropped (their base letter stays).
std::string ToCp437(std::string_view text, SourceEncoding encoding);

// `text`, read in `encoding`, as UTF-8: Latin-1 read as Windows-1252, and a
// byte that means nothing there or that starts no well-formed UTF-8 sequence
// as U+FFFD, so that ToCp437 of the result is ToCp437 of `text`.
std::string ToUtf8(std::string_view text, SourceEncoding encoding);

// The character that ToCp437 turns into `byte` alone: the glyph of each
// byte from 0x80 to 0xFE ("Ä", "₧", "╔", "α", "∙"); 0 for the others, which
// no character becomes (ASCII is itself; control bytes and 0xFF are none).
char32_t CharacterOfCp437(std::uint8_t byte);

}  // namespace exchange

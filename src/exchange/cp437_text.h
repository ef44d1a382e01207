// Text from other systems (Latin-1, Windows-1252 or UTF-8) in code page 437,
// the PC's character set in which station names and countries are kept. A
// character the code page has becomes its byte; any other its nearest plain
// letters ("Ã" -> "A", "Ł" -> "L", "Œ" -> "OE"), and what has no plain form
// (control characters, scripts other than Latin) becomes "?". The result never
// holds a control byte nor a byte copied unconverted from the source.
#pragma once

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

}  // namespace exchange

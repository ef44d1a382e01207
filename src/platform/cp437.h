// The PC's character set, code page 437: the one table of the glyph the
// video adapter draws for each byte, as Unicode, and that table read the
// other way. Pure functions; the screen, the keyboard, the station text
// written to a terminal and the converters of text from other systems all
// read this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character the PC's video adapter draws for `byte`. The control bytes
// 0x01 to 0x1F and 0x7F have pictures of their own (smileys, card suits,
// arrows, the house); 0x00 and 0xFF draw nothing and come back as blanks
// (0x00 as the space, 0xFF as the no-break space), so no control character
// ever reaches the terminal. Every byte but 0x00 has a glyph of its own.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is `glyph`, none when the code page lacks it. The
// space is 0x20 (never 0x00); a picture gives its control byte ("☺" 0x01),
// so a caller that wants no control byte says so.
std::optional<std::uint8_t> Cp437ByteOf(char32_t glyph);

// Text of the screen or of a station file (code page 437 bytes) as UTF-8, every
// byte as the glyph the PC draws for it: a control byte comes out as its
// picture, never as itself, so the text is safe to write to a terminal.
std::string Cp437TextToUtf8(std::string_view text);
// The same, appended to `out`: runs of printable ASCII, the same in both, are
// copied whole, as tens of thousands of names are written at once.
void AppendCp437TextAsUtf8(std::string_view text, std::string& out);

}  // namespace platform

// The glyphs of the PC's character set, code page 437, as Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The character the PC's video adapter draws for `byte`. The control bytes
// 0x01 to 0x1F and 0x7F have pictures of their own (smileys, card suits,
// arrows, the house); 0x00 and 0xFF draw nothing and come back as blanks, so
// no control character ever reaches the terminal.
char32_t Cp437ToUnicode(std::uint8_t byte);

// Text of the screen or of a station file (code page 437 bytes) as UTF-8, every
// byte as the glyph the PC draws for it: a control byte comes out as its
// picture, never as itself, so the text is safe to write to a terminal.
std::string Cp437TextToUtf8(std::string_view text);

}  // namespace platform

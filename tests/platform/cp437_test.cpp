#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/host/terminal_keys.h"

namespace platform {
namespace {

TEST(Cp437Test, GlyphsOfKnownBytes) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x03, U'\u2665'}, {0x04, U'\u2666'},
      {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x0D, U'\u266A'}, {0x10, U'\u25BA'}, {0x11, U'\u25C4'},
      {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'}, {0x1E, U'\u25B2'},
      {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x8E, U'\u00C4'}, {0x99, U'\u00D6'}, {0x9E, U'\u20A7'},
      {0x9F, U'\u0192'}, {0xA5, U'\u00D1'}, {0xA9, U'\u2310'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'},
      {0xB2, U'\u2593'}, {0xB3, U'\u2502'}, {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'},
      {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'}, {0xC5, U'\u253C'}, {0xC8, U'\u255A'},
      {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xDC, U'\u2584'}, {0xDF, U'\u2580'}, {0xE0, U'\u03B1'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
      {0xEA, U'\u03A9'}, {0xF8, U'\u00B0'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFB, U'\u221A'},
      {0xFD, U'\u00B2'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte 0x" << std::hex << int{c.byte};
  }
}

TEST(Cp437Test, PrintableAsciiIsItself) {
  for (int byte = 0x20; byte <= 0x7E; ++byte) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
  }
}

// Every byte has a picture of its own, none of them a control character
// that the terminal would act on; only 0x00, 0x20 and 0xFF are blanks.
TEST(Cp437Test, EveryByteIsADistinctPrintableGlyph) {
  std::set<char32_t> seen;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    SCOPED_TRACE(byte);
    EXPECT_GE(glyph, U' ');
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "DEL or a C1 control";
    if (byte == 0x00 || byte == 0x20 || byte == 0xFF) continue;
    EXPECT_NE(glyph, U' ');
    EXPECT_NE(glyph, U'\u00A0');
    EXPECT_TRUE(seen.insert(glyph).second) << "glyph shared with another byte";
  }
  EXPECT_EQ(seen.size(), 253u);
}

// The table read the other way: each byte's glyph leads back to that byte
// (0x00 to the space, whose glyph it draws), and every character the reverse
// knows is the glyph of the byte it gives.
TEST(Cp437Test, EveryByteComesBackFromItsGlyphAndEveryGlyphFromItsByte) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    const std::optional<std::uint8_t> back = Cp437ByteOf(Cp437ToUnicode(byte));
    ASSERT_TRUE(back.has_value()) << "byte 0x" << std::hex << byte;
    EXPECT_EQ(*back, byte == 0x00 ? 0x20 : byte) << "byte 0x" << std::hex << byte;
  }
  int glyphs = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::optional<std::uint8_t> byte = Cp437ByteOf(c);
    if (!byte) continue;
    ++glyphs;
    EXPECT_EQ(Cp437ToUnicode(*byte), c) << "U+" << std::hex << unsigned{c};
  }
  EXPECT_EQ(glyphs, 255);
  EXPECT_FALSE(Cp437ByteOf(U'\u20AC'));  // the euro sign
  EXPECT_FALSE(Cp437ByteOf(U'\u0420'));  // Cyrillic
}

// A Latin-1 character typed at the terminal is the byte that shows it, from
// 0x80 up: "§" and "¶" show only as pictures of control bytes, so no key
// types them.
TEST(Cp437Test, TheKeyboardsLatin1CharactersAreTheBytesThatShowThem) {
  int typed = 0;
  for (char32_t c = 0; c <= 0x17F; ++c) {
    const std::optional<std::uint8_t> byte = Cp437OfLatin1(c);
    const std::optional<std::uint8_t> shows = Cp437ByteOf(c);
    const bool typeable = c >= 0xA0 && c <= 0xFF && shows && *shows >= 0x80;
    EXPECT_EQ(byte.has_value(), typeable) << "U+" << std::hex << unsigned{c};
    if (!byte) continue;
    ++typed;
    EXPECT_EQ(Cp437ToUnicode(*byte), c) << "U+" << std::hex << unsigned{c};
  }
  EXPECT_EQ(typed, 53);
  EXPECT_EQ(Cp437OfLatin1(U'\u00A0'), std::optional<std::uint8_t>(0xFF));  // no-break space
  EXPECT_FALSE(Cp437OfLatin1(U'\u00A7'));
}

// The frames of the program's windows: each corner and edge of the single
// and double frames, and the mixed joins.
TEST(Cp437Test, BoxDrawingRunsInOrder) {
  const char32_t expected[] = {
      U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556', U'\u2555', U'\u2563', U'\u2551',
      U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510', U'\u2514', U'\u2534', U'\u252C',
      U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F', U'\u255A', U'\u2554', U'\u2569',
      U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567', U'\u2568', U'\u2564', U'\u2565',
      U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B', U'\u256A', U'\u2518', U'\u250C',
  };
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(0xB3 + i)), expected[i])
        << "byte 0x" << std::hex << 0xB3 + i;
  }
}

// Text written to a terminal outside the screen (the console lines after the
// program ends, a dump of a station file): control bytes and bytes that a
// terminal would read as the start of a sequence come out as their pictures.
TEST(Cp437Test, TextAsUtf8CarriesNoControlByte) {
  const struct {
    std::string_view cp437;
    std::string_view utf8;
  } cases[] = {
      {"BBC World", "BBC World"},
      {"\x1B[2J", "\xE2\x86\x90[2J"},
      {std::string_view("A\0B", 3), "A B"},
      {"\x9B"
       "31m",
       "\xC2\xA2"
       "31m"},
      {"\x7F\x07", "\xE2\x8C\x82\xE2\x80\xA2"},
      {"Z\x81rich", "Z\xC3\xBCrich"},
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437TextToUtf8(c.cp437), c.utf8) << c.utf8;
  }
}

}  // namespace
}  // namespace platform

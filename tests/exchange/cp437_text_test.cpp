#include "exchange/cp437_text.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace exchange {
namespace {

TEST(Cp437TextTest, LettersTheCodePageHasBecomeItsBytesAndOthersTheirPlainLetters) {
  const struct {
    const char* what;
    std::string_view latin1;
    std::string_view utf8;
    std::string_view cp437;
  } cases[] = {
      {"plain ASCII", "Radio 1", "Radio 1", "Radio 1"},
      {"letters in the code page", "\xE9\xE8\xE4\xF1\xC7\xDF",
       "\u00E9\u00E8\u00E4\u00F1\u00C7\u00DF", "\x82\x8A\x84\xA4\x80\xE1"},
      {"letters it lacks", "\xE3\xC3\xD5\xF8\xC0\xDD", "\u00E3\u00C3\u00D5\u00F8\u00C0\u00DD",
       "aAOoAY"},
      {"signs", "\xA3\xB0\xBD\xAB\xBB", "\u00A3\u00B0\u00BD\u00AB\u00BB", "\x9C\xF8\xAB\xAE\xAF"},
      {"Windows-1252 punctuation", "\x93Hi\x94 \x96 \x85", "\u201CHi\u201D \u2013 \u2026",
       "\"Hi\" - ..."},
      {"Windows-1252 letters", "\x8A\x9C\x8E", "\u0160\u0153\u017D", "SoeZ"},
      {"control characters", "a\tb\x01", "a\tb\x01", "a?b?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToCp437(c.latin1, SourceEncoding::kLatin1), c.cp437) << c.what << " (Latin-1)";
    EXPECT_EQ(ToCp437(c.utf8, SourceEncoding::kUtf8), c.cp437) << c.what << " (UTF-8)";
  }
}

TEST(Cp437TextTest, UnicodeBeyondLatin1FallsBackToPlainLettersOrAQuestionMark) {
  const struct {
    std::string_view utf8;
    std::string_view cp437;
  } cases[] = {
      {"\u0141\u00F3d\u017A",
       "L\xA2"
       "dz"},                                       // Łódź
      {"Bucure\u0219ti", "Bucuresti"},              // comma-below s
      {"\u0152uvre \u0132", "OEuvre IJ"},           // ligatures
      {"e\u0301t\u00E9", "et\x82"},                 // a combining accent is dropped
      {"\u5317\u4EAC", "??"},                       // no plain letters
      {"\u0420\u0430\u0434\u0438\u043E", "?????"},  // Cyrillic
      {"\xF0\x9F\x93\xBB", "?"},                    // beyond the basic plane
  };
  for (const auto& c : cases) EXPECT_EQ(ToCp437(c.utf8, SourceEncoding::kUtf8), c.cp437) << c.utf8;
}

TEST(Cp437TextTest, NoControlByteComesOutOfAnyInput) {
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  for (SourceEncoding encoding : {SourceEncoding::kLatin1, SourceEncoding::kUtf8}) {
    for (char c : ToCp437(every_byte, encoding)) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0xFF) << int(byte);
    }
  }
}

TEST(Cp437TextTest, TextIsUtf8OnlyWhenEverySequenceIsWellFormed) {
  EXPECT_EQ(DetectEncoding("plain"), SourceEncoding::kUtf8);
  EXPECT_EQ(DetectEncoding("Bel\u00E9m"), SourceEncoding::kUtf8);
  EXPECT_EQ(DetectEncoding("Bel\xE9m"), SourceEncoding::kLatin1);
  EXPECT_EQ(DetectEncoding("\xC3"), SourceEncoding::kLatin1);          // cut short
  EXPECT_EQ(DetectEncoding("\xC0\xA0"), SourceEncoding::kLatin1);      // overlong
  EXPECT_EQ(DetectEncoding("\xED\xA0\x80"), SourceEncoding::kLatin1);  // a surrogate
  EXPECT_EQ(DetectEncoding("\xC3\xA9 \xC3\xA3"), SourceEncoding::kUtf8);
  EXPECT_EQ(ToCp437("\xC3", SourceEncoding::kUtf8), "?");
}

TEST(Cp437TextTest, TextFromOtherSystemsReadsAsUtf8AndConvertsTheSame) {
  const struct {
    std::string_view text;
    SourceEncoding encoding;
    std::string_view utf8;
  } cases[] = {
      {"Radio 1", SourceEncoding::kLatin1, "Radio 1"},
      {"R\xE1"
       "dio \x93"
       "Ab\x94",
       SourceEncoding::kLatin1, "R\u00E1dio \u201CAb\u201D"},
      {"\x81\x8D", SourceEncoding::kLatin1, "\uFFFD\uFFFD"},  // nothing in Windows-1252
      {"R\u00E1dio \u0420", SourceEncoding::kUtf8, "R\u00E1dio \u0420"},
      {"a\xE9"
       "b\xC3",
       SourceEncoding::kUtf8,
       "a\uFFFD"
       "b\uFFFD"},  // no well-formed UTF-8
      {std::string_view("\x00\x1B", 2), SourceEncoding::kUtf8, std::string_view("\x00\x1B", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.text, c.encoding), c.utf8) << c.text;
    EXPECT_EQ(ToCp437(ToUtf8(c.text, c.encoding), SourceEncoding::kUtf8),
              ToCp437(c.text, c.encoding))
        << c.text;
  }
}

TEST(Cp437TextTest, TheCharacterOfAByteConvertsBackToThatByte) {
  int with_character = 0;
  for (int byte = 0x00; byte <= 0xFF; ++byte) {
    const char32_t c = CharacterOfCp437(static_cast<std::uint8_t>(byte));
    if (c == 0) continue;
    ++with_character;
    EXPECT_EQ(c, platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte))) << std::hex << byte;
    std::string utf8;
    platform::AppendUtf8(c, utf8);
    EXPECT_EQ(ToCp437(utf8, SourceEncoding::kUtf8), std::string(1, static_cast<char>(byte)))
        << std::hex << byte;
  }
  EXPECT_EQ(CharacterOfCp437(0x8E), U'\u00C4');  // Ä
  EXPECT_EQ(CharacterOfCp437(0xA0), U'\u00E1');  // á
  EXPECT_EQ(CharacterOfCp437(0x9E), U'\u20A7');  // ₧
  EXPECT_EQ(CharacterOfCp437(0xB0), U'\u2591');  // box drawing
  EXPECT_EQ(CharacterOfCp437(0xE0), U'\u03B1');  // α
  EXPECT_EQ(CharacterOfCp437(0xF9), U'\u2219');  // ∙, as the screen shows it
  EXPECT_EQ(CharacterOfCp437(0xFF), 0u);         // the blank, read as a space
  EXPECT_EQ(CharacterOfCp437('A'), 0u);
  EXPECT_EQ(with_character, 127);  // 0x80 to 0xFE
}

// The code page's own table decides: the glyph of every byte a name is given
// (printable ASCII, 0x80 to 0xFE) becomes that byte, in UTF-8 and, for the
// Latin-1 ones, in Latin-1 too; the pictures of the control bytes and the
// blanks of 0x00 and 0xFF become plain text, never those bytes.
TEST(Cp437TextTest, TheGlyphOfEveryByteBecomesThatByteButControlsAndTheBlank) {
  std::string kept;
  for (int byte = 0x00; byte <= 0xFF; ++byte) {
    const char32_t glyph = platform::Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    std::string utf8;
    platform::AppendUtf8(glyph, utf8);
    const std::string cp437 = ToCp437(utf8, SourceEncoding::kUtf8);
    const bool name_byte = (byte >= 0x20 && byte < 0x7F) || (byte >= 0x80 && byte < 0xFF);
    if (name_byte) {
      EXPECT_EQ(cp437, std::string(1, static_cast<char>(byte))) << std::hex << byte;
      if (glyph < 0x100) {
        EXPECT_EQ(ToCp437(std::string(1, static_cast<char>(glyph)), SourceEncoding::kLatin1), cp437)
            << std::hex << byte;
      }
    } else {
      kept += cp437;
    }
  }
  // 0x00, the 31 pictures (the bullet as the bullet operator 0xF9, the
  // pilcrow and the section sign as letters), the house and 0xFF.
  EXPECT_EQ(kept, " ??????\xF9????????????PS??????????? ");
}

}  // namespace
}  // namespace exchange

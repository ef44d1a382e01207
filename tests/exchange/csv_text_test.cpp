/*
 * Checks that code page 437 bytes survive a trip through CSV text. QuotedCsvText writes a field as
 * quoted UTF-8, and SplitCsvLine cuts a line into fields and takes characters and escapes back to
 * bytes, so the first test feeds the output of one to the other. The later tests give SplitCsvLine
 * hand-written lines, and a refused line must come with its reason.
 */
#include "exchange/csv_text.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

// Control bytes and 0xFF go out as \x and two hex digits, while quotes and backslashes are
// doubled.
TEST(CsvTextTest, EveryByteIsQuotedIntoUtf8TextOrAnEscapeAndReadBack) {
  const struct {
    std::string_view text;
    std::string_view quoted;
  } cases[] = {
      {"Radio Alpha", "\"Radio Alpha\""},
      {"", "\"\""},
      {"Say \"hi\", now", "\"Say \"\"hi\"\", now\""},
      {"back\\slash", "\"back\\\\slash\""},
      {std::string_view("\x00\x1F\x7F\x82\xFF", 5), "\"\\x00\\x1F\\x7F\u00E9\\xFF\""},
      // Letters, signs, box drawing and Greek as UTF-8: the import takes
      // each back to its byte.
      {"R\xA0"
       "dio \x8E\x9C\xF8\x9E",
       "\"R\u00E1dio \u00C4\u00A3\u00B0\u20A7\""},
      {"\xB0\xC9\xE0\xE3\xF9", "\"\u2591\u2554\u03B1\u03C0\u2219\""},
      {"line\nbreak\r", "\"line\\x0Abreak\\x0D\""},
  };
  for (const auto& c : cases) {
    const std::string quoted = QuotedCsvText(c.text);
    EXPECT_EQ(quoted, c.quoted);
    std::vector<std::string> fields;
    std::string why;
    // With a field on either side, a comma or quote that slipped out of the quoting would upset
    // the count of 3.
    ASSERT_TRUE(SplitCsvLine("1," + quoted + ",x", fields, why)) << why;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[1], c.text);
  }
  std::string every_byte;
  for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  std::vector<std::string> fields;
  std::string why;
  ASSERT_TRUE(SplitCsvLine(QuotedCsvText(every_byte), fields, why));
  EXPECT_EQ(fields, std::vector<std::string>{every_byte});
}

// The first three lines spell one name in UTF-8 and Latin-1 and must give the same 0x8E; the
// escapes \xC3\x84 stay two bytes, though as raw bytes they would be the UTF-8 form of that
// letter.
TEST(CsvTextTest, CharactersComeInCodePage437AndEscapesAsTheirBytes) {
  const struct {
    std::string_view line;
    std::string_view field;
  } cases[] = {
      {"\"\u00C4gypten\"", "\x8Egypten"},  // UTF-8
      {"\u00C4gypten", "\x8Egypten"},      // unquoted too
      {"\"\xC4gypten\"", "\x8Egypten"},    // a Latin-1 line
      {"\"\u0141\u00F3d\u017A\"",
       "L\xA2"
       "dz"},                                    // as the EiBi import
      {"\"\u00C4\\xC3\\x84\"", "\x8E\xC3\x84"},  // escapes give their bytes as they are
      {"\"a\tb\"", "a?b"},                       // no control character but by escape
  };
  for (const auto& c : cases) {
    std::vector<std::string> fields;
    std::string why;
    ASSERT_TRUE(SplitCsvLine(c.line, fields, why)) << c.line << ": " << why;
    EXPECT_EQ(fields, std::vector<std::string>{std::string(c.field)}) << c.line;
  }
}

TEST(CsvTextTest, LinesSplitIntoFieldsOrSayWhatIsWrong) {
  std::vector<std::string> fields;
  std::string why;
  // The comma at the end opens a fifth, empty field.
  ASSERT_TRUE(SplitCsvLine("a,,\"b,c\",\\x41,", fields, why));
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b,c", "A", ""}));
  const struct {
    std::string_view line;
    std::string_view why;
  } bad[] = {
      {"\"open", "not closed"},
      {"\"done\"x,", "follows a closing quote"},
      {"a\"b", "inside an unquoted field"},
      {"\\q", "backslash"},
      {"\"\\xG1\"", "backslash"},
      {"\\x4", "backslash"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(SplitCsvLine(c.line, fields, why)) << c.line;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
  }
}

}  // namespace
}  // namespace exchange

// Replies whose fields hold bytes a terminal would act on (ESC, the C1 CSI
// 0x9B, NUL, DEL, bytes of 0x80 and above): the status bar holds them as
// code page 437 characters, the settings' fields show labels, and what the
// terminal is sent for the row is glyphs only.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "receiver/settings.h"
#include "tests/support/program_harness.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowText;

// Text of printable pieces and raw bytes, e.g. Text({"C", Bytes({0x1B})}).
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}
std::string Text(std::initializer_list<std::string> pieces) {
  std::string text;
  for (const std::string& piece : pieces) text.append(piece);
  return text;
}

TEST(HostileReplyTest, ControlBytesInFieldsStayCharactersOfTheStatusBar) {
  const struct {
    std::string reply;
    std::string shown;  // row 24, columns 2 to 68
  } cases[] = {
      // Channel and frequency texts are the reply's own bytes; a digit field
      // that is no digit reads as 0.
      {Text({"C", Bytes({0x1B, 0x9B, 0x00}), "F0", Bytes({0x1B, '[', '2', 'J', 0x7F, 0x9B, 0xFF}),
             "D", Bytes({0x1B}), "B", Bytes({0x9B}), "G", Bytes({0x00}), "A", Bytes({0x7F})}),
       Text({"|Freq  ", Bytes({0x1B, '[', '2', 'J', 0x7F, '.', 0x9B, 0xFF}), "|Chl ",
             Bytes({0x1B, 0x9B, 0x00}), "|    |Mode RTTY|Band Wide |Gain Slow|Att Off"})},
      // High bytes as digits of a field, and an escape sequence that spans
      // entries: every byte lands in the field its entry gives it.
      {Text({"F", Bytes({0x1B, ']', '0', ';', 0x07, 0x9C, 0x80, 0xFE}), "C",
             Bytes({0xB3, 0xC4, 0x0D}), "D", Bytes({0xB2}), "B9G", Bytes({0x0A}), "A1\r\n"}),
       Text({"|Freq ", Bytes({0x1B, ']', '0', ';', 0x07, 0x9C, '.', 0x80, 0xFE}), "|Chl ",
             Bytes({0xB3, 0xC4, 0x0D}), "|    |Mode RTTY|Band ?    |Gain Slow|Att On "})},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    const std::string reply = c.reply;
    harness.Line().responder = [reply](const std::string&) { return reply; };
    harness.pc.Type("u");
    const ProgramRun run = harness.Run({"2", "0"});
    const std::string row = RowText(run.screen, 24, 1, 80);
    EXPECT_EQ(row.substr(1, 67), c.shown);
    // The renderer draws each cell as its glyph: no control character, C0
    // or C1, is ever among them.
    for (const char cell : row) {
      const char32_t glyph = platform::Cp437ToUnicode(static_cast<std::uint8_t>(cell));
      EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && !(glyph >= 0x80 && glyph < 0xA0))
          << "cell byte " << static_cast<int>(static_cast<std::uint8_t>(cell));
    }
    const std::string sent = platform::Cp437TextToUtf8(row);
    EXPECT_EQ(sent.find('\x1b'), std::string::npos);
  }
}

}  // namespace

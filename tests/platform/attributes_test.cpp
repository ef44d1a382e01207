/*
 * Checks how a PC attribute byte becomes the look of a terminal cell, on colour terminals of
 * several sizes and on a monochrome display. Tables pair bytes with expected looks, which Colours,
 * Bold and Blink build up by nesting. The first test fixes the colour numbering that the later
 * colour tables rely on.
 */
#include "platform/host/attributes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {

// GoogleTest finds this through argument-dependent lookup, so it stands outside the unnamed
// namespace; a failed comparison then prints the fields by name.
void PrintTo(const TerminalLook& look, std::ostream* out) {
  *out << "{fg " << look.foreground << ", bg " << look.background << (look.bold ? ", bold" : "")
       << (look.blink ? ", blink" : "") << (look.underline ? ", underline" : "")
       << (look.reverse ? ", reverse" : "") << (look.invisible ? ", invisible" : "") << "}";
}

namespace {

// curses colour numbers
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7, kBright = 8;

TerminalLook Colours(int foreground, int background) {
  TerminalLook look;
  look.foreground = foreground;
  look.background = background;
  return look;
}
// Takes a copy, so a look passed in, such as normal or underline below, stays unchanged for other
// cases.
TerminalLook Bold(TerminalLook look) {
  look.bold = true;
  return look;
}
TerminalLook Blink(TerminalLook look) {
  look.blink = true;
  return look;
}

TEST(AttributesTest, PcColoursInCursesOrder) {
  // black, blue, green, cyan, red, magenta, brown, light grey
  const int dark[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};
  // PC numbers have blue in bit 0 and red in bit 2, curses the reverse, so 1 becomes 4 and 3
  // becomes 6, while 0, 2, 5 and 7 stay. Bit 3 carries over: PC 9 becomes 12.
  for (int pc = 0; pc < 8; ++pc) {
    EXPECT_EQ(CursesColourOfPc(pc), dark[pc]) << pc;
    EXPECT_EQ(CursesColourOfPc(pc + 8), kBright + dark[pc]) << pc + 8;
  }
}

struct AttributeCase {
  std::uint8_t attr;
  TerminalLook look;
};

// The low four bits are the text colour, the next three the background, and the top bit is blink.
// 0x8C has text 12, which is bright red (8 + 1), on background 0, blinking.
TEST(AttributesTest, ColourOnSixteenColourTerminal) {
  const AttributeCase cases[] = {
      {0x07, Colours(kWhite, kBlack)},
      {0x1F, Colours(kBright + kWhite, kBlue)},   // window text
      {0x1E, Colours(kBright + kYellow, kBlue)},  // hot keys
      {0x13, Colours(kCyan, kBlue)},
      {0x30, Colours(kBlack, kCyan)},           // header
      {0x4F, Colours(kBright + kWhite, kRed)},  // mouse cursor
      {0x2E, Colours(kBright + kYellow, kGreen)},
      {0x5D, Colours(kBright + kMagenta, kMagenta)},
      {0x60, Colours(kBlack, kYellow)},           // brown background
      {0x06, Colours(kYellow, kBlack)},           // brown text
      {0x08, Colours(kBright + kBlack, kBlack)},  // shadow
      {0x71, Colours(kBlue, kWhite)},
      {0x00, Colours(kBlack, kBlack)},
      {0x77, Colours(kWhite, kWhite)},
      {0x8C, Blink(Colours(kBright + kRed, kBlack))},
      {0xF4, Blink(Colours(kRed, kWhite))},
      {0xFF, Blink(Colours(kBright + kWhite, kWhite))},
  };
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(ColourLook(c.attr, 16), c.look) << "attribute 0x" << std::hex << int{c.attr};
    // More colours must change nothing, as the looks use only the first 16 numbers.
    EXPECT_EQ(ColourLook(c.attr, 256), c.look) << "attribute 0x" << std::hex << int{c.attr};
  }
}

// Colours 8 to 15 don't exist here, so the brightness bit becomes bold over the dark colour. 0x9A
// splits into blink, background 1 (blue) and text 10, giving bold green.
TEST(AttributesTest, ColourOnEightColourTerminalShowsBrightAsBold) {
  const AttributeCase cases[] = {
      {0x07, Colours(kWhite, kBlack)},       {0x1F, Bold(Colours(kWhite, kBlue))},
      {0x1E, Bold(Colours(kYellow, kBlue))}, {0x17, Colours(kWhite, kBlue)},
      {0x08, Bold(Colours(kBlack, kBlack))}, {0x4F, Bold(Colours(kWhite, kRed))},
      {0x31, Colours(kBlue, kCyan)},         {0x9A, Blink(Bold(Colours(kGreen, kBlue)))},
  };
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(ColourLook(c.attr, 8), c.look) << "attribute 0x" << std::hex << int{c.attr};
  }
}

// Certain bit patterns choose the look, not colours: 0x17 is plain text, not white on blue.
// Reverse drops the brightness bit (0x78 looks like 0x70), and invisible drops blink as well (0x80
// looks like 0x00).
TEST(AttributesTest, MonochromeReadsAttributesAsTheAdapterDoes) {
  TerminalLook normal;
  TerminalLook bright = normal;
  bright.bold = true;
  TerminalLook reverse = normal;
  reverse.reverse = true;
  TerminalLook underline = normal;
  underline.underline = true;
  TerminalLook invisible = normal;
  invisible.invisible = true;

  // clang-format off
  const AttributeCase cases[] = {
      {0x07, normal}, {0x02, normal}, {0x17, normal}, {0x16, normal},  // background ignored
      {0x0F, bright}, {0x1F, bright}, {0x87, Blink(normal)}, {0x8F, Blink(bright)},
      {0x70, reverse}, {0x78, reverse}, {0xF0, Blink(reverse)}, {0xF8, Blink(reverse)},
      {0x01, underline}, {0x09, Bold(underline)}, {0x81, Blink(underline)},
      {0x89, Blink(Bold(underline))},
      {0x00, invisible}, {0x08, invisible}, {0x80, invisible}, {0x88, invisible},
      {0x77, invisible}, {0x7F, invisible}, {0xF7, invisible}, {0xFF, invisible},
  };
  // clang-format on
  for (const AttributeCase& c : cases) {
    EXPECT_EQ(MonochromeLook(c.attr), c.look) << "attribute 0x" << std::hex << int{c.attr};
    // The display kind decides: a count of 256 colours must not bring colour to a monochrome
    // display.
    EXPECT_EQ(LookOf(c.attr, DisplayKind::kMonochrome, 256), c.look);
  }
}

}  // namespace
}  // namespace platform

#include "platform/host/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;

// The kind is left at its default, which has to be kKey for Describe to print the code. A code
// holds the scan code in its high byte and the character in its low byte: 0x1E61 is scan code 1E
// with 'a' (61).
InputEvent Key(KeyCode code) {
  InputEvent event;
  event.key = code;
  return event;
}

// Buttons come in as an int so that a table can also pass 0 for none held; the cast turns it into
// the enum.
InputEvent Mouse(InputEvent::Kind kind, int buttons, int column, int row) {
  InputEvent event;
  event.kind = kind;
  event.mouse.buttons = static_cast<MouseEvent::Button>(buttons);
  event.mouse.column = column;
  event.mouse.row = row;
  return event;
}

InputEvent Press(int buttons, int column, int row) {
  return Mouse(InputEvent::Kind::kMousePress, buttons, column, row);
}

InputEvent Move(int buttons, int column, int row) {
  return Mouse(InputEvent::Kind::kMouseMove, buttons, column, row);
}

// Only the fields that matter for the kind are printed, so a stray mouse field in a key event does
// not fail a comparison.
std::string Describe(const InputEvent& event) {
  char text[64];
  switch (event.kind) {
    case InputEvent::Kind::kKey:
      std::snprintf(text, sizeof text, "key %04X", event.key);
      break;
    case InputEvent::Kind::kMousePress:
    case InputEvent::Kind::kMouseMove:
      std::snprintf(text, sizeof text, "%s buttons %d at column %d row %d",
                    event.kind == InputEvent::Kind::kMousePress ? "press" : "move",
                    int{event.mouse.buttons}, event.mouse.column, event.mouse.row);
      break;
  }
  return text;
}

// Comparing lists of texts checks number, order and content of the events at once, and a failure
// prints readable lines.
std::vector<std::string> DescribeAll(const std::vector<InputEvent>& events) {
  std::vector<std::string> texts;
  for (const InputEvent& event : events) texts.push_back(Describe(event));
  return texts;
}

// Bursts of bytes as the terminal sends them; between two bursts the line
// stays quiet long enough for a timeout. A last empty burst is a timeout at
// the end.
struct Case {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<InputEvent> expected;
};

// Timeout runs before each burst except the first. {"\033", ""} therefore means ESC, then a
// timeout, then nothing, while a case with a single burst never gets a timeout and must be
// complete by its last byte.
std::vector<InputEvent> Run(KeyDecoder& decoder, const std::vector<std::string>& bursts) {
  std::vector<InputEvent> events;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    if (i > 0) decoder.Timeout(events);
    for (const char c : bursts[i]) decoder.Feed(static_cast<std::uint8_t>(c), events);
  }
  return events;
}

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A new decoder for each case keeps held mouse buttons and half-read sequences from leaking
    // into the next one.
    KeyDecoder decoder;
    EXPECT_EQ(DescribeAll(Run(decoder, c.bursts)), DescribeAll(c.expected)) << c.name;
    // A case can emit the right events and still fail here if it leaves an unfinished sequence
    // behind.
    EXPECT_FALSE(decoder.Pending()) << c.name;
  }
}

constexpr int kL = MouseEvent::kLeft;
constexpr int kR = MouseEvent::kRight;
constexpr int kBoth = MouseEvent::kBoth;

TEST(KeyDecoderTest, PlainBytes) {
  // A control byte keeps the scan code of its letter: Ctrl-A is 0x1E01 where 'a' is 0x1E61. The
  // NUL case needs the s suffix, since a plain literal would be cut at the NUL and give an empty
  // string.
  RunCases({
      {"m", {"m"}, {Key(0x326D)}},
      {"p", {"p"}, {Key(0x1970)}},
      {"M", {"M"}, {Key(0x324D)}},
      {"space", {" "}, {Key(key::kSpace)}},
      {"two characters", {"7~"}, {Key(0x0837), Key(0x297E)}},
      {"CR is Enter", {"\r"}, {Key(key::kEnter)}},
      {"LF is Ctrl-Enter", {"\n"}, {Key(key::kCtrlEnter)}},
      {"Tab", {"\t"}, {Key(key::kTab)}},
      {"DEL is Backspace", {"\x7f"}, {Key(key::kBackspace)}},
      {"BS is Backspace", {"\b"}, {Key(key::kBackspace)}},
      {"Ctrl-C is Ctrl-Break", {"\003"}, {Key(key::kCtrlBreak)}},
      {"Ctrl-A", {"\001"}, {Key(0x1E01)}},
      {"Ctrl-Q", {"\021"}, {Key(0x1011)}},
      {"Ctrl-K then D", {"\013D"}, {Key(0x250B), Key(0x2044)}},
      {"Ctrl-R", {"\022"}, {Key(0x1312)}},
      {"Ctrl-Z", {"\032"}, {Key(0x2C1A)}},
      {"Ctrl-backslash", {"\034"}, {Key(0x2B1C)}},
      {"Ctrl-]", {"\035"}, {Key(0x1B1D)}},
      {"Ctrl-^", {"\036"}, {Key(0x071E)}},
      {"NUL is dropped", {"\0a"s}, {Key(0x1E61)}},
  });
}

TEST(KeyDecoderTest, EscapeAndAlt) {
  // ESC can be a key, the Alt prefix or the start of a sequence, and only the next byte or a
  // timeout settles it. Alt codes have a zero character byte, as in 0x1E00. In the last case the
  // timeout discards "\033[1;", so the following C is a typed letter and not the end of an arrow
  // key. An octal escape takes at most three digits, so "\0331" is ESC and then '1'.
  RunCases({
      {"lone ESC after a timeout", {"\033", ""}, {Key(key::kEsc)}},
      {"ESC ESC", {"\033\033", ""}, {Key(key::kEsc), Key(key::kEsc)}},
      {"ESC then an arrow", {"\033\033[A"}, {Key(key::kEsc), Key(key::kUp)}},
      {"ESC, pause, arrow", {"\033", "\033[B"}, {Key(key::kEsc), Key(key::kDown)}},
      {"ESC then Enter", {"\033\r"}, {Key(key::kEsc), Key(key::kEnter)}},
      {"Alt-a", {"\033a"}, {Key(0x1E00)}},
      {"Alt-A", {"\033A"}, {Key(0x1E00)}},
      {"Alt-x", {"\033x"}, {Key(0x2D00)}},
      {"Alt-P is no DCS", {"\033Px"}, {Key(0x1900), Key(0x2D78)}},
      {"Alt-1", {"\0331"}, {Key(0x7800)}},
      {"Alt-=", {"\033="}, {Key(0x8300)}},
      {"ESC [ alone is Alt-[", {"\033[", ""}, {Key(0x1A00)}},
      {"ESC O alone is Alt-O", {"\033O", ""}, {Key(0x1800)}},
      {"ESC [ cut by Enter", {"\033[\r"}, {Key(0x1A00), Key(key::kEnter)}},
      {"ESC O cut by Tab", {"\033O\t"}, {Key(0x1800), Key(key::kTab)}},
      {"unfinished sequence dropped on timeout", {"\033[1;", "C"}, {Key(0x2E43)}},
  });
}

TEST(KeyDecoderTest, CursorAndEditingKeys) {
  // The modifier parameter is 1 plus a bit set of Shift 1, Alt 2 and Ctrl 4. So 5 is Ctrl, and 6
  // is Ctrl with Shift, which gives the Ctrl key. Shift (2) or Alt (3) alone falls back to the
  // plain key. Home and End arrive in several forms, and all must give the same code.
  RunCases({
      {"CSI A", {"\033[A"}, {Key(key::kUp)}},
      {"CSI B", {"\033[B"}, {Key(key::kDown)}},
      {"CSI C", {"\033[C"}, {Key(key::kRight)}},
      {"CSI D", {"\033[D"}, {Key(key::kLeft)}},
      {"SS3 A", {"\033OA"}, {Key(key::kUp)}},
      {"SS3 B", {"\033OB"}, {Key(key::kDown)}},
      {"SS3 C", {"\033OC"}, {Key(key::kRight)}},
      {"SS3 D", {"\033OD"}, {Key(key::kLeft)}},
      {"CSI H", {"\033[H"}, {Key(key::kHome)}},
      {"CSI F", {"\033[F"}, {Key(key::kEnd)}},
      {"SS3 H", {"\033OH"}, {Key(key::kHome)}},
      {"SS3 F", {"\033OF"}, {Key(key::kEnd)}},
      {"CSI 1~", {"\033[1~"}, {Key(key::kHome)}},
      {"CSI 4~", {"\033[4~"}, {Key(key::kEnd)}},
      {"CSI 7~", {"\033[7~"}, {Key(key::kHome)}},
      {"CSI 8~", {"\033[8~"}, {Key(key::kEnd)}},
      {"PgUp", {"\033[5~"}, {Key(key::kPgUp)}},
      {"PgDn", {"\033[6~"}, {Key(key::kPgDn)}},
      {"Ins", {"\033[2~"}, {Key(key::kIns)}},
      {"Del", {"\033[3~"}, {Key(key::kDel)}},
      {"Ctrl-Up", {"\033[1;5A"}, {Key(key::kCtrlUp)}},
      {"Ctrl-Down", {"\033[1;5B"}, {Key(key::kCtrlDown)}},
      {"Ctrl-Right", {"\033[1;5C"}, {Key(key::kCtrlRight)}},
      {"Ctrl-Left", {"\033[1;5D"}, {Key(key::kCtrlLeft)}},
      {"Ctrl-Home", {"\033[1;5H"}, {Key(key::kCtrlHome)}},
      {"Ctrl-End", {"\033[1;5F"}, {Key(key::kCtrlEnd)}},
      {"Ctrl-Home, tilde form", {"\033[1;5~"}, {Key(key::kCtrlHome)}},
      {"Ctrl-PgUp", {"\033[5;5~"}, {Key(key::kCtrlPgUp)}},
      {"Ctrl-PgDn", {"\033[6;5~"}, {Key(key::kCtrlPgDn)}},
      {"Ctrl-Shift-Right", {"\033[1;6C"}, {Key(key::kCtrlRight)}},
      {"Shift-Up is Up", {"\033[1;2A"}, {Key(key::kUp)}},
      {"Alt-Left is Left", {"\033[1;3D"}, {Key(key::kLeft)}},
      {"rxvt Ctrl-PgUp", {"\033[5^"}, {Key(key::kCtrlPgUp)}},
      {"rxvt Ctrl-Left", {"\033Od"}, {Key(key::kCtrlLeft)}},
      {"Shift-Tab", {"\033[Z"}, {Key(key::kShiftTab)}},
      {"keypad Enter", {"\033OM"}, {Key(key::kEnter)}},
      {"keypad 0", {"\033Op"}, {Key(0x0B30)}},
      {"keypad +", {"\033Ok"}, {Key(0x0D2B)}},
  });
}

TEST(KeyDecoderTest, FunctionKeys) {
  // The tilde numbers have a gap, 15 for F5 but 17 for F6, so one fixed offset cannot map them.
  // Shifted keys count up from Shift-F1: F10 is nine further on, 0x54 + 9 = 0x5D.
  RunCases({
      {"SS3 P", {"\033OP"}, {Key(key::kF1)}},
      {"SS3 Q", {"\033OQ"}, {Key(key::F(2))}},
      {"SS3 R", {"\033OR"}, {Key(key::F(3))}},
      {"SS3 S", {"\033OS"}, {Key(key::F(4))}},
      {"CSI 11~", {"\033[11~"}, {Key(key::kF1)}},
      {"CSI 12~", {"\033[12~"}, {Key(key::F(2))}},
      {"CSI 13~", {"\033[13~"}, {Key(key::F(3))}},
      {"CSI 14~", {"\033[14~"}, {Key(key::F(4))}},
      {"F5", {"\033[15~"}, {Key(0x3F00)}},
      {"F6", {"\033[17~"}, {Key(0x4000)}},
      {"F7", {"\033[18~"}, {Key(0x4100)}},
      {"F8", {"\033[19~"}, {Key(0x4200)}},
      {"F9", {"\033[20~"}, {Key(0x4300)}},
      {"F10", {"\033[21~"}, {Key(key::kF10)}},
      {"Shift-F1", {"\033[1;2P"}, {Key(0x5400)}},
      {"Ctrl-F3", {"\033[1;5R"}, {Key(0x6000)}},
      {"Alt-F4", {"\033[1;3S"}, {Key(0x6B00)}},
      {"Shift-F10", {"\033[21;2~"}, {Key(0x5D00)}},
      {"Linux console F1", {"\033[[A"}, {Key(key::kF1)}},
      {"Linux console F5", {"\033[[E"}, {Key(0x3F00)}},
  });
}

TEST(KeyDecoderTest, KittyAndModifyOtherKeys) {
  // The u form carries a character code, then modifiers and an optional event type;
  // modifyOtherKeys sends 27, modifiers, code. For "97;69", 69 - 1 = 68 is Caps Lock (64) plus
  // Ctrl (4), so Caps Lock must be masked off to reach Ctrl-A. Event type 1 is a press and 3 a
  // release, which emits nothing. Ctrl-I shares character 09 with Tab but keeps the scan code of
  // I, so programs can tell them apart.
  RunCases({
      {"Enter", {"\033[13u"}, {Key(key::kEnter)}},
      {"Ctrl-Enter", {"\033[13;5u"}, {Key(key::kCtrlEnter)}},
      {"Ctrl-Enter, modifyOtherKeys", {"\033[27;5;13~"}, {Key(key::kCtrlEnter)}},
      {"Tab", {"\033[9u"}, {Key(key::kTab)}},
      {"Shift-Tab", {"\033[9;2u"}, {Key(key::kShiftTab)}},
      {"Esc", {"\033[27u"}, {Key(key::kEsc)}},
      {"Backspace", {"\033[127u"}, {Key(key::kBackspace)}},
      {"Ctrl-I is no Tab", {"\033[105;5u"}, {Key(0x1709)}},
      {"Ctrl-M is no Enter", {"\033[109;5u"}, {Key(0x320D)}},
      {"Ctrl-C", {"\033[99;5u"}, {Key(key::kCtrlBreak)}},
      {"Ctrl-K", {"\033[107;5u"}, {Key(0x250B)}},
      {"Alt-a", {"\033[97;3u"}, {Key(0x1E00)}},
      {"Ctrl-Alt-a is Alt-a", {"\033[97;7u"}, {Key(0x1E00)}},
      {"Shift-a", {"\033[97;2u"}, {Key(0x1E41)}},
      {"plain a", {"\033[97u"}, {Key(0x1E61)}},
      {"digit", {"\033[49u"}, {Key(0x0231)}},
      {"Alt-2", {"\033[50;3u"}, {Key(0x7900)}},
      {"Ctrl-[", {"\033[91;5u"}, {Key(0x1A1B)}},
      {"Ctrl with Caps Lock", {"\033[97;69u"}, {Key(0x1E01)}},
      {"press event", {"\033[97;5:1u"}, {Key(0x1E01)}},
      {"release event dropped", {"\033[97;5:3u"}, {}},
      {"kitty private key dropped", {"\033[57399u"}, {}},
      {"modifyOtherKeys Ctrl-K", {"\033[27;5;107~"}, {Key(0x250B)}},
      {"modifyOtherKeys Alt-x", {"\033[27;3;120~"}, {Key(0x2D00)}},
      {"modifyOtherKeys Shift-A", {"\033[27;2;65~"}, {Key(0x1E41)}},
      {"modifyOtherKeys Ctrl-C", {"\033[27;5;99~"}, {Key(key::kCtrlBreak)}},
  });
}

// Ctrl-C is Ctrl-Break, but the second key of Ctrl-Q Ctrl-C is the letter,
// whatever form the terminal sends either key in.
TEST(KeyDecoderTest, CtrlCAfterCtrlQ) {
  const InputEvent ctrl_q = Key(0x1011);
  const InputEvent ctrl_c = Key(0x2E03);
  const InputEvent ctrl_break = Key(key::kCtrlBreak);
  RunCases({
      {"Ctrl-Q Ctrl-C", {"\021\003"}, {ctrl_q, ctrl_c}},
      {"and again", {"\021\003\021\003"}, {ctrl_q, ctrl_c, ctrl_q, ctrl_c}},
      {"a quiet line between", {"\021", "\003"}, {ctrl_q, ctrl_c}},
      {"kitty", {"\033[113;5u\033[99;5u"}, {ctrl_q, ctrl_c}},
      {"modifyOtherKeys", {"\033[27;5;113~\033[27;5;99~"}, {ctrl_q, ctrl_c}},
      {"Ctrl-C after the pair", {"\021\003\003"}, {ctrl_q, ctrl_c, ctrl_break}},
      {"Ctrl-Q Ctrl-Q is a pair of its own", {"\021\021\003"}, {ctrl_q, ctrl_q, ctrl_break}},
      {"Ctrl-Q Ctrl-R then Ctrl-C", {"\021\022\003"}, {ctrl_q, Key(0x1312), ctrl_break}},
      {"Ctrl-K Ctrl-C", {"\013\003"}, {Key(0x250B), ctrl_break}},
      {"a click after Ctrl-Q", {"\021\033[<0;1;1M\003"}, {ctrl_q, Press(kL, 1, 1), ctrl_break}},
      {"Ctrl-Q, the mouse moved", {"\021\033[<35;1;1M\003"}, {ctrl_q, Move(0, 1, 1), ctrl_c}},
  });
}

TEST(KeyDecoderTest, Utf8) {
  // C3 A9 decodes to (3 << 6) + 0x29 = E9, and the event carries 0x82 for that letter with scan
  // code 0. E0 83 A9 works out to the same E9 in three bytes, and such an overlong form must be
  // rejected. The byte that cuts a character short is not lost but decoded afresh. That literal is
  // split in two because "\xc3a" would read the a as another hex digit.
  RunCases({
      {"e acute", {"\xc3\xa9"}, {Key(0x0082)}},
      {"U umlaut", {"\xc3\x9c"}, {Key(0x009A)}},
      {"sharp s", {"\xc3\x9f"}, {Key(0x00E1)}},
      {"pound sign", {"\xc2\xa3"}, {Key(0x009C)}},
      {"Latin-1 without a glyph", {"\xc3\x90"}, {}},
      {"above Latin-1", {"\xc4\x80"}, {}},
      {"euro sign", {"\xe2\x82\xac"}, {}},
      {"emoji then x", {"\xf0\x9f\x98\x80x"}, {Key(0x2D78)}},
      {"overlong e acute", {"\xe0\x83\xa9"}, {}},
      {"stray continuation", {"\x80"}, {}},
      {"invalid byte", {"\xff"}, {}},
      {"cut short by a letter",
       {"\xc3"
        "a"},
       {Key(0x1E61)}},
      {"cut short by ESC", {"\xe2\x82\033[A"}, {Key(key::kUp)}},
      {"dropped on timeout", {"\xc3", "a"}, {Key(0x1E61)}},
  });
}

TEST(KeyDecoderTest, UnknownSequencesAndGarbage) {
  // Two hundred digits test the limit on a sequence's length. Past it the decoder must go on
  // swallowing up to the final byte, or the leftover digits would come out as typed keys.
  const std::string long_parameters(200, '1');
  RunCases({
      {"unknown final", {"a\033[99Xb"}, {Key(0x1E61), Key(0x3062)}},
      {"device attributes reply", {"\033[?1;2c"}, {}},
      {"F11", {"\033[23~"}, {}},
      {"paste markers", {"\033[200~x\033[201~"}, {Key(0x2D78)}},
      {"focus in and out", {"\033[I\033[O"}, {}},
      {"intermediate byte", {"\033[1 qx"}, {Key(0x2D78)}},
      {"many parameters", {"\033[99;1;2;3;4;5;6;7;8;9;10~z"}, {Key(0x2C7A)}},
      {"ESC cuts a sequence", {"\033[1;\033[A"}, {Key(key::kUp)}},
      {"control byte cuts a sequence", {"\033[1;\r"}, {Key(key::kEnter)}},
      {"high byte cuts a sequence", {"\033[1\xc3\xa9"}, {Key(0x0082)}},
      {"over-long sequence", {"\033[" + long_parameters + "~x"}, {Key(0x2D78)}},
      {"over-long then a key", {"\033[" + long_parameters + "\033[B"}, {Key(key::kDown)}},
      {"over-long cut by timeout", {"\033[" + long_parameters, "x"}, {Key(0x2D78)}},
      {"Linux console unknown", {"\033[[Zx"}, {Key(0x2D78)}},
  });
}

TEST(KeyDecoderTest, Mouse) {
  // In the "<" form M is a press and m a release. The button number is 0 left, 1 middle, 2 right
  // or 3 none, plus 16 for Ctrl, 32 for motion and 64 for the wheel, so 35 is motion with no
  // button. Presses report all buttons held: after left, right and a left release, pressing left
  // again gives both. The X10 form adds 32 to each value, so '"' (34) is row 2; its release names
  // no button and clears them all.
  RunCases({
      {"left press", {"\033[<0;10;5M"}, {Press(kL, 10, 5)}},
      {"release emits nothing", {"\033[<0;10;5M\033[<0;10;5m"}, {Press(kL, 10, 5)}},
      {"right press", {"\033[<2;80;25M"}, {Press(kR, 80, 25)}},
      {"right while left held",
       {"\033[<0;10;5M\033[<2;11;5M"},
       {Press(kL, 10, 5), Press(kBoth, 11, 5)}},
      {"release right, then left",
       {"\033[<2;3;4M\033[<2;3;4m\033[<0;3;4M"},
       {Press(kR, 3, 4), Press(kL, 3, 4)}},
      {"release left while both held",
       {"\033[<0;1;1M\033[<2;1;1M\033[<0;1;1m\033[<0;2;2M"},
       {Press(kL, 1, 1), Press(kBoth, 1, 1), Press(kBoth, 2, 2)}},
      {"drag", {"\033[<0;1;1M\033[<32;7;8M"}, {Press(kL, 1, 1), Move(kL, 7, 8)}},
      {"motion without buttons", {"\033[<35;7;8M"}, {Move(0, 7, 8)}},
      {"motion without buttons forgets a lost release",
       {"\033[<0;1;1M\033[<35;2;2M\033[<2;3;3M"},
       {Press(kL, 1, 1), Move(0, 2, 2), Press(kR, 3, 3)}},
      {"wheel ignored", {"\033[<64;5;5M\033[<65;5;5M"}, {}},
      {"middle button ignored", {"\033[<1;5;5M\033[<1;5;5m"}, {}},
      {"Ctrl and left", {"\033[<16;3;4M"}, {Press(kL, 3, 4)}},
      {"cell 0 becomes 1", {"\033[<0;0;0M"}, {Press(kL, 1, 1)}},
      {"far cell clamped", {"\033[<0;5000;999999999M"}, {Press(kL, 1000, 1000)}},
      {"two numbers only", {"\033[<0;1M"}, {}},
      {"other marker", {"\033[>0;1;1M"}, {}},
      {"X10 press", {"\033[M !\""}, {Press(kL, 1, 2)}},
      {"X10 release", {"\033[M !!\033[M#!!\033[M\"!!"}, {Press(kL, 1, 1), Press(kR, 1, 1)}},
  });
}

TEST(KeyDecoderTest, PendingUntilTheSequenceIsComplete) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  EXPECT_FALSE(decoder.Pending());
  // The s suffix matters: looping over a plain literal would also feed its terminating NUL.
  // Pending has to be true from the ESC onwards, since it tells a caller that a timeout still has
  // work to do.
  for (const char c : "\033[1;5"s) {
    decoder.Feed(static_cast<std::uint8_t>(c), events);
    EXPECT_TRUE(decoder.Pending());
  }
  EXPECT_TRUE(events.empty());
  decoder.Feed('C', events);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(DescribeAll(events), DescribeAll({Key(key::kCtrlRight)}));

  events.clear();
  // A UTF-8 lead byte is held too, but a timeout drops it silently, unlike a lone ESC, which
  // becomes a key.
  decoder.Feed(0xC3, events);
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout(events);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_TRUE(events.empty());
}

TEST(KeyDecoderTest, TimeoutWithNothingHeldDoesNothing) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  // An idle timeout must not invent an event such as Esc, neither on a fresh decoder nor after a
  // finished key.
  decoder.Timeout(events);
  decoder.Feed('a', events);
  decoder.Timeout(events);
  EXPECT_EQ(DescribeAll(events), DescribeAll({Key(0x1E61)}));
}

TEST(KeyDecoderTest, EveryPrintableCharacterIsItsKey) {
  for (int ch = 0x20; ch <= 0x7E; ++ch) {
    KeyDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(static_cast<std::uint8_t>(ch), events);
    // This has to stop the test, because the next lines index the first event.
    ASSERT_EQ(events.size(), 1u) << ch;
    EXPECT_EQ(events[0].key, KeyOfChar(static_cast<std::uint8_t>(ch))) << ch;
    // Comparing with KeyOfChar alone would miss a character that has no scan code, as both sides
    // would agree on it.
    EXPECT_NE(key::Scan(events[0].key), 0) << ch;
  }
}

}  // namespace
}  // namespace platform

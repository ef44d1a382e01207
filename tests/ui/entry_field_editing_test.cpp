// Editing inside the fields of an entry screen, as the tuning screens and the
// station editor set them up (the first key replaces the text, overtype in
// the fields): what a refused keystroke does, inserting into a number, and
// the mouse in the fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/entry_screen.h"
#include "ui/program_colors.h"
#include "ui/toolkit.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::KeyCode;
using platform::KeyOfChar;

// Four fields one under the other at content column 10 of a window whose
// interior starts at screen column 10, row 5: field n stands on screen row
// 5 + n from column 19.
//   0  real "######.##"  9580.00
//   1  byte "999"        17
//   2  text "xxxxx"      ABCDE (full)
//   3  yes/no            N
class FieldEditingTest : public kestrel_test::UiTest {
 protected:
  static constexpr int kFieldColumn = 19;
  static constexpr int kWidths[4] = {9, 3, 5, 1};

  void SetUp() override {
    UiTest::SetUp();
    screen.reset();
    frequency = 9580.0;
    channel = 17;
    text = "ABCDE";
    yes = false;
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{10, 5, 60, 12}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
    screen->AddField("Real", 1, 2, 1, 10, ui::MakeRealField("######.##", 0.0, 456000.0, frequency));
    screen->AddField("Byte", 2, 2, 2, 10, ui::MakeByteField("999", 0, 199, channel));
    screen->AddField("Text", 3, 2, 3, 10, ui::MakeTextField("xxxxx", text));
    screen->AddField("Y/N", 4, 2, 4, 10, ui::MakeYesNoField(yes));
    ASSERT_EQ(screen->Status(), ui::kStatusOk);
    screen->Draw();
    pc.speaker.tones.clear();
  }
  static std::string Shown(int field) {
    return ScreenText(5 + field, kFieldColumn, kFieldColumn + kWidths[field] - 1);
  }
  // The keys after Tab to `field`; what the field shows, the cursor's
  // column and the tones so far, read before an Esc ends the screen.
  struct After {
    std::string shown;
    int cursor_column = 0;
    std::size_t tones = 0;
  };
  After Keys(int field, const std::vector<KeyCode>& keys) {
    for (int i = 0; i < field; ++i) pc.Key(key::kTab);
    for (KeyCode k : keys) pc.Key(k);
    After after;
    pc.Check([&] {
      after.shown = Shown(field);
      after.cursor_column = platform::Video().cursor_column;
      after.tones = pc.speaker.tones.size();
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    return after;
  }

  double frequency = 9580.0;
  std::uint8_t channel = 17;
  std::string text = "ABCDE";
  bool yes = false;
  std::unique_ptr<ui::EntryScreen> screen;
};

// Wrong input sounds the error tone (700 Hz for 100 ms) and changes nothing.
TEST_F(FieldEditingTest, ARefusedKeystrokeSoundsTheToneAndChangesNothing) {
  const struct {
    const char* what;
    int field;
    std::vector<KeyCode> keys;
    std::size_t tones;
    const char* shown;
  } cases[] = {
      {"a letter as a number's first key", 0, {KeyOfChar('a')}, 1, "  9580.00"},
      {"and the first key is still to come", 0, {KeyOfChar('a'), KeyOfChar('7')}, 1, "7        "},
      {"a letter after digits", 0, {KeyOfChar('1'), KeyOfChar('x')}, 1, "1        "},
      {"a character after the end of a full number", 0, {key::kEnd, KeyOfChar('1')}, 1,
       "  9580.00"},
      {"a minus in a byte field", 1, {KeyOfChar('-')}, 1, " 17"},
      {"a full text field inserting", 2, {key::kIns, key::kHome, KeyOfChar('Q')}, 1, "ABCDE"},
      {"a character after the end of a full text", 2, {key::kEnd, KeyOfChar('F')}, 1, "ABCDE"},
      {"a letter other than Y or N", 3, {KeyOfChar('x')}, 1, "N"},
      {"two refused keys, two tones", 0, {KeyOfChar('a'), KeyOfChar('b')}, 2, "  9580.00"},
      {"accepted characters sound nothing", 0, {KeyOfChar('7'), KeyOfChar('1')}, 0, "71       "},
      {"a letter in a text field", 2, {KeyOfChar('z')}, 0, "z    "},
  };
  for (const auto& c : cases) {
    SetUp();
    const After after = Keys(c.field, c.keys);
    EXPECT_EQ(after.tones, c.tones) << c.what;
    EXPECT_EQ(after.shown, c.shown) << c.what;
    for (const platform::ToneRecord& tone : pc.speaker.tones) {
      EXPECT_EQ(tone.hertz, 700u) << c.what;
      EXPECT_EQ(tone.milliseconds, 100u) << c.what;
    }
  }
}

// Insert mode in a number field that holds a value: the number stands
// right-aligned, so the blanks in front of it make room.
TEST_F(FieldEditingTest, InsertingIntoANumberTakesRoomFromTheBlanksInFront) {
  const struct {
    const char* what;
    int field;
    std::vector<KeyCode> keys;  // after Ins
    const char* shown;
    double stored;  // the real field, or the byte field
    std::size_t tones;
  } cases[] = {
      {"on the blanks in front", 0, {key::kHome, KeyOfChar('1')}, " 19580.00", 19580.0, 0},
      {"on the first digit", 0, {key::kHome, key::kRight, key::kRight, KeyOfChar('1')},
       " 19580.00", 19580.0, 0},
      {"inside the number", 0,
       {key::kHome, key::kRight, key::kRight, key::kRight, key::kRight, KeyOfChar('1')},
       " 95180.00", 95180.0, 0},
      {"among the decimals", 0, {key::kEnd, key::kLeft, key::kLeft, KeyOfChar('7')}, " 9580.700",
       9580.7, 0},
      {"two in a row", 0, {key::kHome, KeyOfChar('1'), KeyOfChar('2')}, "129580.00", 129580.0, 0},
      {"no blank left", 0, {key::kHome, KeyOfChar('1'), KeyOfChar('2'), KeyOfChar('3')},
       "129580.00", 129580.0, 1},
      {"a byte", 1, {key::kHome, KeyOfChar('1')}, "117", 117.0, 0},
      {"a letter is still refused", 0, {key::kHome, KeyOfChar('a')}, "  9580.00", 9580.0, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    for (int i = 0; i < c.field; ++i) pc.Key(key::kTab);
    pc.Key(key::kIns);
    for (KeyCode k : c.keys) pc.Key(k);
    std::string shown;
    pc.Check([&] { shown = Shown(c.field); });
    pc.Key(key::kCtrlEnter);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); })) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(c.field == 0 ? frequency : channel, c.stored) << c.what;
    EXPECT_EQ(pc.speaker.tones.size(), c.tones) << c.what;
  }
}

class FieldMouseTest : public FieldEditingTest {
 protected:
  void SetUp() override {
    pc.mouse.present = true;
    FieldEditingTest::SetUp();
    ui::InitToolkit();
    ui::EntryCommands.EnableMouse();
  }
  void Click(int row, int column) { pc.Click({platform::MouseEvent::kLeft, row, column}); }
};

// A click is a cursor move: the cursor goes under it, in the field being
// edited or in another one, and the next character no longer replaces the text.
TEST_F(FieldMouseTest, AClickPutsTheCursorUnderItAndTheNextCharacterTypesThere) {
  const struct {
    const char* what;
    std::vector<KeyCode> before;  // keys before the click
    int row, column;              // of the click
    std::vector<KeyCode> after;
    int field;          // holding the cursor at the end
    int cursor_column;  // after the click
    std::string real, text;
    std::uint8_t byte;
  } cases[] = {
      {"in the number being edited", {}, 5, 23, {KeyOfChar('7')}, 0, 23, "  9570.00", "ABCDE", 17},
      {"in the text being edited", {key::kTab, key::kTab}, 7, 21, {KeyOfChar('X')}, 2, 21,
       "  9580.00", "ABXDE", 17},
      {"on another field", {}, 7, 22, {KeyOfChar('X')}, 2, 22, "  9580.00", "ABCXE", 17},
      {"on another number", {}, 6, 20, {KeyOfChar('5')}, 1, 20, "  9580.00", "ABCDE", 57},
      {"on the text's last position, which fills it", {}, 7, 23, {KeyOfChar('Q')}, 3, 23,
       "  9580.00", "ABCDQ", 17},
      {"on a prompt: nothing", {}, 7, 12, {KeyOfChar('7')}, 0, 19, "7        ", "ABCDE", 17},
      {"after a refused character", {KeyOfChar('a')}, 5, 21, {KeyOfChar('1')}, 0, 21, "  1580.00",
       "ABCDE", 17},
  };
  for (const auto& c : cases) {
    SetUp();
    for (KeyCode k : c.before) pc.Key(k);
    Click(c.row, c.column);
    int cursor_column = 0;
    pc.Check([&] { cursor_column = platform::Video().cursor_column; });
    for (KeyCode k : c.after) pc.Key(k);
    std::string real, text, byte;
    int field = -2;
    pc.Check([&] {
      real = Shown(0);
      text = Shown(2);
      field = screen->CurrentField();
    });
    pc.Key(key::kCtrlEnter);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); })) << c.what;
    EXPECT_EQ(cursor_column, c.cursor_column) << c.what;
    EXPECT_EQ(field, c.field) << c.what;
    EXPECT_EQ(real, c.real) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(channel, c.byte) << c.what;
  }
}

// Keys and clicks act in the order they came, whichever kind comes first.
TEST_F(FieldMouseTest, KeysAndClicksKeepTheirOrder) {
  pc.Type("1");
  Click(7, 21);
  pc.Type("X");
  Click(6, 20);
  pc.Type("5");
  Click(5, 26);  // the first decimal of "     1.00"
  pc.Type("7");
  pc.Key(key::kCtrlEnter);
  EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
  EXPECT_EQ(text, "ABXDE");
  EXPECT_EQ(channel, 57);
  EXPECT_EQ(frequency, 1.7) << "\"1\" replaced 9580.00, the 7 went under the last click";
}

// A click on another field ends the visit as Tab would: a value that does
// not validate keeps the cursor where it is.
TEST_F(FieldMouseTest, AClickAwayFromABadValueIsRefused) {
  pc.Type("1.2.3");
  Click(7, 21);
  int field = -2;
  pc.Check([&] { field = screen->CurrentField(); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
  EXPECT_EQ(field, 0);
  EXPECT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(frequency, 9580.0);
}

}  // namespace

// Editing inside the fields of an entry screen, as the tuning screens and the
// station editor set them up (the first key replaces the text, overtype in
// the fields): what a refused keystroke does, inserting into a number, and
// the mouse in the fields.
#include <gtest/gtest.h>

#include <cstdio>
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

// The text cursor never leaves the field: after its last position (End on
// a full field, the last character typed, a character refused there) it
// stands on the field's last cell. The screen has no advance when full, so
// the visit stays in the field. Field n's last cell is column 19 + width - 1.
TEST_F(FieldEditingTest, TheCursorStaysOnAFullFieldsLastCell) {
  const struct {
    const char* what;
    int field;
    std::vector<KeyCode> keys;
    int cursor_column;
    std::size_t tones;
  } cases[] = {
      {"End on a full number", 0, {key::kEnd}, 27, 0},
      {"and a character refused there", 0, {key::kEnd, KeyOfChar('1')}, 27, 1},
      {"Right over the last digit", 0, {key::kEnd, key::kLeft, key::kRight}, 27, 0},
      {"the last digit typed", 1, {KeyOfChar('1'), KeyOfChar('9'), KeyOfChar('9')}, 21, 0},
      {"End on a full text", 2, {key::kEnd}, 23, 0},
      {"the one position of a yes/no field", 3, {key::kEnd}, 19, 0},
      {"a number not full", 1, {KeyOfChar('7'), key::kEnd}, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    screen->SetOptions(ui::kFirstCharReplaces | ui::kOvertypeInFields);
    const After after = Keys(c.field, c.keys);
    EXPECT_EQ(after.cursor_column, c.cursor_column);
    EXPECT_EQ(after.tones, c.tones);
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

namespace {

using platform::CtrlKey;

// The keys that move and edit inside a field, on the kinds of field the
// program has and a date with its fixed slashes, the screen set up as the
// tuning screens and the station editor set theirs (the first key replaces
// the text, overtype in the fields). Field n stands on screen row 5 + n
// from column 19:
//   0  text "x" x 17   "BBC World"
//   1  date "mm/dd/yy" 03/07/96
//   2  real "######.##" 9580.00
//   3  yes/no          N
class EditingKeysTest : public kestrel_test::UiTest {
 protected:
  static constexpr int kFieldColumn = 19;
  static constexpr int kWidths[4] = {17, 8, 9, 1};
  // The cursor has left the field's row: the last position was filled and
  // the visit moved on.
  static constexpr int kMovedOn = -1;

  void SetUp() override {
    pc.mouse.present = true;
    UiTest::SetUp();
    ui::EntryCommands.EnableMouse();
    screen.reset();
    text = "BBC World";
    date = ui::DateValue{1996, 3, 7};
    frequency = 9580.0;
    yes = false;
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{10, 5, 60, 12}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
    screen->AddField("Text", 1, 2, 1, 10, ui::MakeTextField("xxxxxxxxxxxxxxxxx", text));
    screen->AddField(
        "Date", 2, 2, 2, 10,
        ui::MakeDateField(
            "mm/dd/yy", [this] { return date; }, [this](ui::DateValue d) { date = d; }));
    screen->AddField("Real", 3, 2, 3, 10, ui::MakeRealField("######.##", 0.0, 456000.0, frequency));
    screen->AddField("Y/N", 4, 2, 4, 10, ui::MakeYesNoField(yes));
    ASSERT_EQ(screen->Status(), ui::kStatusOk);
    screen->Draw();
    pc.speaker.tones.clear();
  }
  static std::string Shown(int field) {
    return ScreenText(5 + field, kFieldColumn, kFieldColumn + kWidths[field] - 1);
  }
  // The bound value of a field in words.
  std::string Stored(int field) const {
    char words[32];
    switch (field) {
      case 0:
        return text;
      case 1:
        if (date.month == 0) return "no date";
        std::snprintf(words, sizeof words, "%04d-%02d-%02d", date.year, date.month, date.day);
        return words;
      case 2:
        std::snprintf(words, sizeof words, "%.2f", frequency);
        return words;
      default:
        return yes ? "Y" : "N";
    }
  }

  // Tab to `field`, then `keys`; what the field shows and where the cursor
  // stands in it then, and after `ending` (Ctrl-Enter or Esc) whether the
  // screen ended.
  struct After {
    std::string shown;
    int cursor = kMovedOn;  // from the field's first position
    std::size_t tones = 0;
    bool ended = false;
  };
  After Run(int field, const std::vector<KeyCode>& keys, KeyCode ending = key::kCtrlEnter) {
    for (int i = 0; i < field; ++i) pc.Key(key::kTab);
    for (KeyCode k : keys) pc.Key(k);
    After after;
    pc.Check([&] {
      after.shown = Shown(field);
      if (platform::Video().cursor_row == 5 + field) {
        after.cursor = platform::Video().cursor_column - kFieldColumn;
      }
      after.tones = pc.speaker.tones.size();
    });
    pc.Key(ending);
    after.ended = RunsToEnd([this] { screen->Process(); });
    return after;
  }

  std::string text;
  ui::DateValue date;
  double frequency = 0;
  bool yes = false;
  std::unique_ptr<ui::EntryScreen> screen;
};

std::vector<KeyCode> Typed(const std::string& text, std::vector<KeyCode> keys = {}) {
  for (char ch : text) keys.push_back(KeyOfChar(static_cast<std::uint8_t>(ch)));
  return keys;
}

// Each move puts the cursor where the next character goes in, and spends
// the visit's first key: the character then overtypes one position instead
// of replacing the text. A date's slashes take no character and count as no
// word: the cursor passes over them.
TEST_F(EditingKeysTest, MovesPutTheCursorWhereTheNextCharacterGoes) {
  const struct {
    const char* what;
    int field;
    std::vector<KeyCode> keys;
    const char* shown;
    int cursor;
    const char* stored;
  } cases[] = {
      {"Left on the first position stays there", 0, Typed("X", {key::kLeft}), "XBC World        ",
       1, "XBC World"},
      {"Left from the end of the text", 0, Typed("!", {key::kEnd, key::kLeft, key::kLeft}),
       "BBC Wor!d        ", 8, "BBC Wor!d"},
      {"Ctrl-S is Left", 0, Typed("!", {key::kEnd, CtrlKey('s')}), "BBC Worl!        ", 9,
       "BBC Worl!"},
      {"word right to the next word", 0, Typed("w", {key::kCtrlRight}), "BBC world        ", 5,
       "BBC world"},
      {"Ctrl-F from inside a word", 0, Typed("w", {key::kRight, CtrlKey('f')}), "BBC world        ",
       5, "BBC world"},
      {"word left from the end of the text", 0, Typed("w", {key::kEnd, key::kCtrlLeft}),
       "BBC world        ", 5, "BBC world"},
      {"word left from inside a word goes to its start", 0,
       Typed("w", {key::kEnd, key::kLeft, key::kLeft, key::kCtrlLeft}), "BBC world        ", 5,
       "BBC world"},
      {"Ctrl-A twice reaches the first word", 0,
       Typed("b", {key::kEnd, CtrlKey('a'), CtrlKey('a')}), "bBC World        ", 1, "bBC World"},
      {"Right passes over the date's slash", 1, Typed("1", {key::kRight, key::kRight}), "03/17/96",
       4, "1996-03-17"},
      {"Left passes back over it", 1, Typed("4", {key::kRight, key::kRight, key::kLeft}),
       "04/07/96", 3, "1996-04-07"},
      {"Left from after the year to the day", 1,
       Typed("2", {key::kEnd, key::kLeft, key::kLeft, key::kLeft}), "03/02/96", 6, "1996-03-02"},
      {"word right goes from the month to the day", 1, Typed("1", {key::kCtrlRight}), "03/17/96", 4,
       "1996-03-17"},
      {"word right twice to the year", 1, Typed("8", {key::kCtrlRight, key::kCtrlRight}),
       "03/07/86", 7, "1986-03-07"},
      {"word left from the year to the day", 1,
       Typed("1", {key::kEnd, key::kLeft, key::kLeft, key::kCtrlLeft}), "03/17/96", 4,
       "1996-03-17"},
      {"End in a date cut after its month goes on after the month", 1,
       Typed("0896", {key::kRight, key::kRight, CtrlKey('q'), CtrlKey('y'), key::kEnd}), "03/08/96",
       kMovedOn, "1996-03-08"},
      {"word left in an emptied date goes to its start", 1,
       Typed("120596",
             {CtrlKey('y'), key::kRight, key::kRight, key::kRight, key::kRight, key::kCtrlLeft}),
       "12/05/96", kMovedOn, "1996-12-05"},
      {"word right from the blanks in front of a number reaches it", 2,
       Typed("1", {key::kCtrlRight}), "  1580.00", 3, "1580.00"},
      {"word left from a number's end goes over its point", 2,
       Typed("7", {key::kEnd, key::kCtrlLeft}), "  7580.00", 3, "7580.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const After after = Run(c.field, c.keys);
    EXPECT_EQ(after.shown, c.shown);
    EXPECT_EQ(after.cursor, c.cursor);
    EXPECT_EQ(after.tones, 0u);
    EXPECT_TRUE(after.ended);
    EXPECT_EQ(Stored(c.field), c.stored);
  }
}

std::vector<KeyCode> Join(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> keys;
  for (const std::vector<KeyCode>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Deleting to the end (Ctrl-Q Ctrl-Y), restoring the text the visit began
// with (Ctrl-Q Ctrl-L) and switching to inserting (Ctrl-V); a date keeps its
// slashes and a yes/no field its letter.
TEST_F(EditingKeysTest, DeletingRestoringAndInserting) {
  const std::vector<KeyCode> delete_to_end = {CtrlKey('q'), CtrlKey('y')};
  const std::vector<KeyCode> restore = {CtrlKey('q'), CtrlKey('l')};
  const struct {
    const char* what;
    int field;
    std::vector<KeyCode> keys;
    const char* shown;
    int cursor;
    KeyCode ending;
    const char* stored;
  } cases[] = {
      {"Ctrl-Q Ctrl-Y deletes from the cursor to the end", 0,
       Join({{key::kCtrlRight}, delete_to_end}), "BBC              ", 4, key::kCtrlEnter, "BBC"},
      {"Ctrl-Q Ctrl-Y on the first position empties the text", 0, delete_to_end,
       "                 ", 0, key::kCtrlEnter, ""},
      {"Ctrl-Q Ctrl-Y keeps the date's slashes", 1,
       Join({{key::kRight, key::kRight}, delete_to_end}), "03/  /  ", 3, key::kEsc, "1996-03-07"},
      {"Ctrl-Q Ctrl-Y on a date's first position leaves no date", 1, delete_to_end, "  /  /  ", 0,
       key::kCtrlEnter, "no date"},
      {"Ctrl-Q Ctrl-Y in a number keeps what stands before the cursor", 2,
       Join({{key::kRight, key::kRight, key::kRight, key::kRight}, delete_to_end}), "  95     ", 4,
       key::kCtrlEnter, "95.00"},
      {"Ctrl-Q Ctrl-L gives back the text and the next key overtypes", 0,
       Join({Typed("Voice"), restore, Typed("R")}), "RBC World        ", 1, key::kCtrlEnter,
       "RBC World"},
      {"Ctrl-Q Ctrl-L after Ctrl-Y", 0, Join({{CtrlKey('y')}, restore}), "BBC World        ", 0,
       key::kCtrlEnter, "BBC World"},
      {"Ctrl-Q Ctrl-L in a date", 1, Join({Typed("12"), restore}), "03/07/96", 0, key::kCtrlEnter,
       "1996-03-07"},
      {"Ctrl-Q Ctrl-L in a number", 2, Join({Typed("7"), restore}), "  9580.00", 0, key::kCtrlEnter,
       "9580.00"},
      {"Ctrl-Q Ctrl-L goes back to where this visit began, not the first", 0,
       Join({Typed("Voice"), {key::kTab, key::kShiftTab}, Typed("X"), restore}),
       "Voice            ", 0, key::kCtrlEnter, "Voice"},
      {"a yes/no field keeps its letter", 3, Join({delete_to_end, restore, {CtrlKey('y')}}), "N", 0,
       key::kCtrlEnter, "N"},
      {"Backspace on the first position deletes nothing", 0, Typed("X", {key::kBackspace}),
       "XBC World        ", 1, key::kCtrlEnter, "XBC World"},
      {"Ctrl-V switches to inserting", 0, Typed("X", {CtrlKey('v')}), "XBBC World       ", 1,
       key::kCtrlEnter, "XBBC World"},
      {"Ctrl-V twice switches back to overtyping", 0, Typed("X", {CtrlKey('v'), CtrlKey('v')}),
       "XBC World        ", 1, key::kCtrlEnter, "XBC World"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const After after = Run(c.field, c.keys, c.ending);
    EXPECT_EQ(after.shown, c.shown);
    EXPECT_EQ(after.cursor, c.cursor);
    EXPECT_EQ(after.tones, 0u);
    EXPECT_TRUE(after.ended);
    EXPECT_EQ(Stored(c.field), c.stored);
  }
}

// A click on a date's slash puts the cursor on the digit after it.
TEST_F(EditingKeysTest, AClickOnADatesSlashPutsTheCursorOnTheNextDigit) {
  const struct {
    int column;  // of the click, on the date's row
    char typed;
    const char* stored;
  } cases[] = {{21, '1', "1996-03-17"}, {24, '8', "1986-03-07"}, {20, '4', "1996-04-07"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    SetUp();
    pc.Click({platform::MouseEvent::kLeft, 6, c.column});
    pc.Key(KeyOfChar(static_cast<std::uint8_t>(c.typed)));
    pc.Key(key::kCtrlEnter);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    EXPECT_EQ(Stored(1), c.stored);
  }
}

}  // namespace

namespace {

// A scrolled entry screen: twelve real fields, one a content line, shown four
// at a time (interior rows 5 to 8 from screen column 10). Field n stands on
// content line n + 1 from screen column 19 and holds (n + 1) * 100.
class ScrolledClickTest : public kestrel_test::UiTest {
 protected:
  static constexpr int kFields = 12;

  void SetUp() override {
    pc.mouse.present = true;
    UiTest::SetUp();
    ui::EntryCommands.EnableMouse();
    screen.reset();
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{10, 5, 60, 8}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
    screen->SetContentSize(kFields, 50);
    for (int n = 0; n < kFields; ++n) {
      values[n] = (n + 1) * 100.0;
      screen->AddField("Line " + std::to_string(n + 1), n + 1, 2, n + 1, 10,
                       ui::MakeRealField("######.##", 0.0, 456000.0, values[n]));
    }
    ASSERT_EQ(screen->Status(), ui::kStatusOk);
    screen->Draw();
  }

  double values[kFields] = {};
  std::unique_ptr<ui::EntryScreen> screen;
};

// A click goes to the field drawn under it, wherever the view stands; the
// view stays where it is.
TEST_F(ScrolledClickTest, AClickOnAScrolledScreenReachesTheFieldUnderIt) {
  const struct {
    const char* what;
    std::vector<KeyCode> keys;  // before the click
    int row, column;            // of the click
    int field;                  // that holds the cursor afterwards
    double value;               // the field's value after a "5" and Ctrl-Enter
    int top_line;
  } cases[] = {
      // The first decimal of "   900.00": "5" overtypes it.
      {"the view at its end, the first line in view", {key::kCtrlPgDn}, 5, 26, 8, 900.5, 9},
      {"the view at its end, the last line in view", {key::kCtrlPgDn}, 8, 26, 11, 1200.5, 9},
      {"the view moved part of the way",
       {key::kTab, key::kTab, key::kTab, key::kTab, key::kTab, key::kTab},
       5,
       26,
       3,
       400.5,
       4},
      {"on a prompt: nothing, the next key replaces the text", {key::kCtrlPgDn}, 6, 13, 11, 5.0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (KeyCode k : c.keys) pc.Key(k);
    pc.Click({platform::MouseEvent::kLeft, c.row, c.column});
    int field = -2, top_line = 0;
    pc.Check([&] {
      field = screen->CurrentField();
      top_line = screen->TopLine();
    });
    pc.Key(KeyOfChar('5'));
    pc.Key(key::kCtrlEnter);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(top_line, c.top_line);
    for (int n = 0; n < kFields; ++n) {
      EXPECT_EQ(values[n], n == c.field ? c.value : (n + 1) * 100.0) << "field " << n;
    }
  }
}

// A screen whose only field is protected has nothing to edit: keys and
// clicks do nothing, and only the endings end it.
TEST_F(ScrolledClickTest, AScreenWithNothingToEditOnlyEnds) {
  const struct {
    KeyCode ending;
    ui::Command command;
  } cases[] = {{key::kEsc, ui::Command::kQuit},
               {key::kCtrlEnter, ui::Command::kDone},
               {key::kMouseRight, ui::Command::kQuit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    double value = 9580.0;
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{10, 5, 60, 8}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->AddField("Only", 1, 2, 1, 10, ui::MakeRealField("######.##", 0.0, 456000.0, value));
    screen->SetProtected(0, true);
    screen->Draw();
    pc.speaker.tones.clear();
    pc.Keys({key::kTab, KeyOfChar('7'), platform::CtrlKey('y'), key::kEnter, key::kDown});
    pc.Click({platform::MouseEvent::kLeft, 5, 21});
    pc.Key(c.ending);
    EXPECT_TRUE(RunsToEnd([this] { screen->Process(); }));
    EXPECT_EQ(screen->LastCommand(), c.command);
    EXPECT_EQ(screen->CurrentField(), -1);
    EXPECT_EQ(value, 9580.0);
    EXPECT_EQ(kestrel_test::ScreenText(5, 19, 27), "  9580.00");
    EXPECT_TRUE(pc.speaker.tones.empty());
    screen.reset();
  }
}

}  // namespace

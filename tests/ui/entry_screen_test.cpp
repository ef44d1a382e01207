/*
 * Runs whole entry screens against a simulated PC: a test queues keys, lets Process consume them,
 * and then looks at the bound variables, the screen cells, the speaker and the last command.
 * Checks queued among the keys run at that point of the sequence, which is how a state in the
 * middle of a visit is seen. One fixture has a single real field, for the rules of editing,
 * validating and leaving; the other has 154 fields in a scrolling area, for moving between fields,
 * scrolling, colours and the after-field hook.
 */
#include "ui/entry_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/program_colors.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;
using ui::Command;

// The cast keeps characters above 127 from turning negative where char is signed.
std::vector<KeyCode> Typed(const std::string& text) {
  std::vector<KeyCode> keys;
  for (char ch : text) keys.push_back(KeyOfChar(static_cast<std::uint8_t>(ch)));
  return keys;
}

// The error routine is a plain function without a context argument, so it records into this shared
// list. OneFieldTest::Build empties it, which makes each rebuilt screen start with no messages.
std::vector<std::string> messages;
void RecordMessage(std::string_view message) {
  messages.emplace_back(message);
}

// One real field as the tuning screens have it: interior columns 45 to 74,
// rows 7 to 9, the field on row 2 at column 20 (screen row 8, columns 64 to
// 72), the first key replacing the text and overtype in the field.
class OneFieldTest : public kestrel_test::UiTest {
 protected:
  // Interior column 45 plus field column 20 less 1 is 64, and the nine places of the picture end
  // at 72. The row is 7 + 2 - 1 = 8.
  static constexpr int kRow = 8, kFirst = 64, kLast = 72;

  void Build() {
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{45, 7, 74, 9}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
    ASSERT_EQ(screen->AddField("Frequency in KHz", 2, 3, 2, 20,
                               ui::MakeRealField("######.##", 0.0, 456000.0, frequency)),
              ui::kStatusOk);
    screen->Draw();
    messages.clear();
  }
  void SetUp() override {
    UiTest::SetUp();
    Build();
  }
  // SetUp leaves frequency alone and draws the old value. The field is bound to the variable
  // itself, so assigning it and drawing again is enough to show the new one.
  void Rebuild(double value) {
    screen.reset();
    SetUp();
    frequency = value;
    screen->Draw();
  }
  // Returns whether Process came to its end. Keys that do not end the screen, such as a lone "7",
  // give false, and a later Run can go on with the same screen, as the test of the tone does.
  bool Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) pc.Key(k);
    return RunsToEnd([this] { screen->Process(); });
  }
  // Takes the keys by value, so the const lists of the case tables can be extended without being
  // changed.
  static std::vector<KeyCode> Then(std::vector<KeyCode> keys, std::initializer_list<KeyCode> more) {
    keys.insert(keys.end(), more);
    return keys;
  }
  std::string Shown() const { return ScreenText(kRow, kFirst, kLast); }

  double frequency = 9580.0;
  // Declared after frequency so that it is destroyed first: its field refers to that variable.
  std::unique_ptr<ui::EntryScreen> screen;
};

// The cursor starts on the first place of "  9580.00". Right moves it to the second blank, where 7
// gives " 79580.00". Del removes the first blank, and 1 then overtypes the other one, giving
// "19580.00 ". Both keys use up the replacing first key, while the refused "x" does not.
TEST_F(OneFieldTest, TheFirstCharacterOfAVisitReplacesTheWholeText) {
  const struct {
    double initial;
    std::vector<KeyCode> keys;
    double stored;
  } cases[] = {
      {9580.0, Typed("7"), 7.0},
      {9580.0, Typed("x5"), 5.0},  // a refused character does not spend the first key
      {ui::EmptyReal, Typed("7120"), 7120.0},
      {9580.0, {key::kRight, KeyOfChar('7')}, 79580.0},  // a move first: overtype in place
      {9580.0, {key::kDel, KeyOfChar('1')}, 19580.0},
  };
  for (const auto& c : cases) {
    Rebuild(c.initial);
    EXPECT_TRUE(Run(Then(c.keys, {key::kCtrlEnter})));
    EXPECT_EQ(frequency, c.stored) << c.initial;
  }
  Rebuild(9580.0);
  EXPECT_EQ(Shown(), "  9580.00");
  // With no key to leave the field, the screen shows the raw text as typed, at the left; it is
  // formatted and right-aligned once it has been stored.
  EXPECT_FALSE(Run(Typed("7")));
  EXPECT_EQ(Shown(), "7        ");
}

TEST_F(OneFieldTest, OvertypeInTheFieldAndTheInsertStateRestoredOnLeaving) {
  for (bool insert_before : {true, false}) {
    Rebuild(9580.0);
    platform::TheKeyboard().SetInsertState(insert_before);
    // Starts as true, so a check that did not run would fail the test. It is queued before the
    // keys and so sees the state at the start of the visit, with overtype already switched on.
    bool during = true;
    pc.Check([&] { during = platform::TheKeyboard().InsertState(); });
    // Ins switches to inserting for the rest of the visit.
    EXPECT_TRUE(Run({KeyOfChar('7'), key::kHome, key::kIns, KeyOfChar('1'), key::kCtrlEnter}));
    EXPECT_FALSE(during);
    EXPECT_EQ(frequency, 17.0);
    EXPECT_EQ(platform::TheKeyboard().InsertState(), insert_before);
  }
}

// Text is checked when the visit tries to end, not while typing. "456000.01" has nine characters,
// so filling the field makes the first attempt and Ctrl-Enter the second, hence two messages; "-1"
// is short and gets one. A refused text stays on the screen as typed, and the variable keeps 9580.
TEST_F(OneFieldTest, BadValuesGoToTheErrorRoutineAndKeepTheCursorInTheField) {
  const struct {
    std::string typed;
    std::vector<KeyCode> Typed(const std::string& text) {
      std::vector<KeyCode> keys;
      for (char ch : text) keys.push_back(KeyOfChar(static_cast<std::uint8_t>(ch)));
      return keys;
    }

    std::vector<std::string> messages;  // after the typing and one Ctrl-Enter
    bool ends;
    double stored;
    const char* shown;
  } cases[] = {
      {"12a", {""}, true, 12.0, "    12.00"},  // "a" is refused: the tone, no text
      {"456000", {}, true, 456000.0, "456000.00"},
      {"456000.01",
       {"Value not in valid range", "Value not in valid range"},
       false,
       9580.0,
       "456000.01"},  // the ninth character fills the field and tries to move on
      {"-1", {"Value not in valid range"}, false, 9580.0, "-1       "},
      {"1.2.3", {"Invalid number"}, false, 9580.0, "1.2.3    "},
      {"1 2", {"Invalid number"}, false, 9580.0, "1 2      "},
  };
  for (const auto& c : cases) {
    Rebuild(9580.0);
    ui::SetErrorRoutine(RecordMessage);
    EXPECT_EQ(Run(Then(Typed(c.typed), {key::kCtrlEnter})), c.ends) << c.typed;
    EXPECT_EQ(messages, c.messages) << c.typed;
    EXPECT_EQ(frequency, c.stored) << c.typed;
    EXPECT_EQ(Shown(), c.shown) << c.typed;
    if (!c.ends) {
      EXPECT_EQ(screen->CurrentField(), 0);
      EXPECT_EQ(platform::Video().cursor_row, kRow) << c.typed;
    }
  }
}

TEST_F(OneFieldTest, CtrlEnterOnABadValueSoundsTheToneAndTheEscStillLeaves) {
  // "500000" is six characters and does not fill the field, so the two tones come from the two
  // Ctrl-Enters alone.
  EXPECT_FALSE(Run(Then(Typed("500000"), {key::kCtrlEnter, key::kCtrlEnter})));
  ASSERT_EQ(pc.speaker.tones.size(), 2u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_EQ(pc.speaker.tones[0].milliseconds, 100u);
  // This second run goes on in the field with the bad text still in it; Esc leaves without
  // checking it.
  EXPECT_TRUE(Run({key::kEsc}));
  EXPECT_EQ(screen->LastCommand(), Command::kQuit);
  EXPECT_EQ(frequency, 9580.0);
}

TEST_F(OneFieldTest, EscPutsBackTheTextAndEndsWithQuit) {
  std::string while_typing;
  pc.Keys({KeyOfChar('1'), KeyOfChar('2'), KeyOfChar('3')});
  // Queued between the typing and the Esc, so it sees the text before it is put back.
  pc.Check([&] { while_typing = Shown(); });
  EXPECT_TRUE(Run({key::kEsc}));
  EXPECT_EQ(while_typing, "123      ");
  EXPECT_EQ(Shown(), "  9580.00");
  EXPECT_EQ(screen->LastCommand(), Command::kQuit);
  EXPECT_EQ(frequency, 9580.0);
}

// The letter after Ctrl-K may be typed with or without Ctrl, and D and Q both end the screen. The
// number behind kDone is checked as well as its name.
TEST_F(OneFieldTest, DoneKeysStoreTheFieldAndEndWithDone) {
  const std::vector<std::vector<KeyCode>> endings = {
      {key::kCtrlEnter},
      {CtrlKey('k'), CtrlKey('d')},
      {CtrlKey('k'), KeyOfChar('q')},
      {CtrlKey('k'), KeyOfChar('D')},
  };
  for (const auto& ending : endings) {
    Rebuild(9580.0);
    std::vector<KeyCode> keys = Typed("42");
    keys.insert(keys.end(), ending.begin(), ending.end());
    EXPECT_TRUE(Run(keys));
    EXPECT_EQ(screen->LastCommand(), Command::kDone);
    EXPECT_EQ(static_cast<int>(screen->LastCommand()), 47);
    EXPECT_EQ(frequency, 42.0);
    EXPECT_EQ(Shown(), "    42.00");
  }
}

// With one field, every move leads back to it, but as a new visit: 5 is stored and shown as "
// 5.00", and the cursor returns to the first place. The next 6 then replaces the text; had the old
// visit gone on, the text would have become "56".
TEST_F(OneFieldTest, MovingOnFromTheOnlyFieldStartsANewVisitOfIt) {
  for (KeyCode move_on : {key::kEnter, key::kTab, key::kShiftTab, key::kDown}) {
    Rebuild(9580.0);
    double after_move = 0;
    std::string shown;
    int cursor_column = 0;
    pc.Keys({KeyOfChar('5'), move_on});
    pc.Check([&] {
      after_move = frequency;
      shown = Shown();
      cursor_column = platform::Video().cursor_column;
    });
    EXPECT_TRUE(Run({KeyOfChar('6'), key::kCtrlEnter}));
    EXPECT_EQ(after_move, 5.0) << "the visit stored its value";
    EXPECT_EQ(shown, "     5.00");
    EXPECT_EQ(cursor_column, kFirst);
    EXPECT_EQ(frequency, 6.0) << "the new visit's first key replaced the text again";
  }
}

TEST_F(OneFieldTest, EmptyRealShowsEmptyAndAnUntouchedFieldIsNotValidated) {
  Rebuild(ui::EmptyReal);
  EXPECT_EQ(Shown(), "         ");
  EXPECT_TRUE(Run({key::kEnter, key::kCtrlEnter}));
  EXPECT_EQ(frequency, ui::EmptyReal);
  EXPECT_TRUE(pc.speaker.tones.empty());
  EXPECT_EQ(screen->LastCommand(), Command::kDone);
}

TEST_F(OneFieldTest, TheFieldHoldingTheCursorTakesTheSelectedColours) {
  const kestrel_test::AttrLegend legend = {{'S', 0x30}, {'P', 0x1E}, {'F', 0x17}, {'t', 0x1F}};
  std::string during_prompt, during_field;
  int cursor_row = 0, cursor_column = 0;
  pc.Check([&] {
    during_prompt = kestrel_test::ScreenAttrs(kRow, legend, 47, 62);
    // Reads one column more on each side of the field, to show that the highlight covers exactly
    // its nine places.
    during_field = kestrel_test::ScreenAttrs(kRow, legend, 63, 73);
    cursor_row = platform::Video().cursor_row;
    cursor_column = platform::Video().cursor_column;
  });
  EXPECT_TRUE(Run({key::kEsc}));
  EXPECT_EQ(ScreenText(kRow, 47, 62), "Frequency in KHz");
  EXPECT_EQ(during_prompt, std::string(16, 'S'));
  EXPECT_EQ(during_field, "t" + std::string(9, 'S') + "t");
  EXPECT_EQ(cursor_row, kRow);
  EXPECT_EQ(cursor_column, kFirst);
  EXPECT_EQ(kestrel_test::ScreenAttrs(kRow, legend, 47, 62), std::string(16, 'P'));
  EXPECT_EQ(kestrel_test::ScreenAttrs(kRow, legend, 64, 72), std::string(9, 'F'));
}

TEST_F(OneFieldTest, ByteFieldsTakeDigitsOnly) {
  std::uint8_t channel = 17;
  screen.reset();
  ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{48, 7, 69, 9}, ui::kFramedClearedWindow,
                                    ui::ProgramColors),
            ui::kStatusOk);
  screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
  screen->AddField("Channel Number", 2, 3, 2, 18, ui::MakeByteField("999", 0, 199, channel));
  screen->Draw();
  EXPECT_EQ(ScreenText(8, 65, 67), " 17");
  ui::SetErrorRoutine(RecordMessage);
  // "250" fills the field: the visit tries to end and the range check keeps it.
  std::string refused;
  std::size_t messages_then = 0;
  pc.Keys({KeyOfChar('-'), KeyOfChar('2'), KeyOfChar('.'), KeyOfChar('5'), KeyOfChar('0'),
           key::kCtrlEnter});
  // The text and the message count are taken before the backspaces, while 250 is still refused.
  pc.Check([&] {
    refused = ScreenText(8, 65, 67);
    messages_then = messages.size();
  });
  // Two backspaces leave "2", which is in range, so this Ctrl-Enter stores it and ends the screen.
  EXPECT_TRUE(Run({key::kBackspace, key::kBackspace, key::kCtrlEnter}));
  EXPECT_EQ(refused, "250");
  EXPECT_EQ(messages_then, 4u) << "the refused - and ., then 250 twice";
  EXPECT_EQ(channel, 2);
  EXPECT_EQ(ScreenText(8, 65, 67), "  2");
}

// The station editor's shape: a content area of 28 lines shown 15 at a
// time, a protected date, a yes/no field and 150 real cells, wrapping.
class ScrollingScreenTest : public kestrel_test::UiTest {
 protected:
  // The first attribute of each pair is for a colour display, and the colour test below compares
  // against it.
  static constexpr ui::ColorPair kPrompt{0x1E, 0x07}, kText{0x1F, 0x07};

  // Tests call this again for every case, so it drops the old screen and puts back the values that
  // typing may have changed. Fields are numbered in the order they are added: 0 name, 1 country, 2
  // date, 3 yes/no, and the cells from 4.
  void SetUp() override {
    UiTest::SetUp();
    screen.reset();
    name = "BBC";
    country = "England";
    daylight = false;
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->window().SetFrame(ui::DoubleFrame);
    screen->window().AddScrollBar();
    screen->SetContentSize(28, 64);
    screen->SetWrap(true);
    screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces | ui::kOvertypeInFields);
    screen->AddText(3, 7, "Freq 1");
    screen->AddText(28, 2, "--");
    screen->AddField("Name", 1, 2, 1, 7, ui::MakeTextField("xxxxxxxxxxxxxxxxx", name));
    screen->AddField("Country", 1, 25, 1, 33, ui::MakeTextField("xxxxxxxxxxxxxxxxxx", country));
    screen->AddField(
        "Date", 1, 52, 1, 57,
        ui::MakeDateField(
            "mm/dd/yy", [this] { return date; }, [this](ui::DateValue d) { date = d; }));
    screen->SetProtected(2, true);
    screen->AddField("Station is currently observing Daylight Savings Time (Y/N)", 2, 2, 2, 62,
                     ui::MakeYesNoField(daylight));
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 6; ++column) {
        screen->AddField("", 4 + row, 6 + 10 * column, 4 + row, 6 + 10 * column,
                         ui::MakeRealField("######.##", 0.0, 456000.0, cells[row][column]));
      }
    }
    // The cells are left out and keep the default colours.
    for (int field = 0; field < 4; ++field) screen->SetFieldColors(field, kPrompt, kText);
    ASSERT_EQ(screen->Status(), ui::kStatusOk);
    ASSERT_EQ(screen->FieldCount(), 154);
    screen->Draw();
  }
  bool Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) pc.Key(k);
    return RunsToEnd([this] { screen->Process(); });
  }
  // Reports the field current after the keys, read before the Esc that ends the run. -2 is no
  // field number, so it would show that the check did not run.
  int FieldAfter(const std::vector<KeyCode>& keys) {
    int field = -2;
    for (KeyCode k : keys) pc.Key(k);
    pc.Check([&] { field = screen->CurrentField(); });
    Run({key::kEsc});
    return field;
  }

  std::string name = "BBC", country = "England";
  ui::DateValue date{1996, 3, 7};
  bool daylight = false;
  double cells[25][6] = {};
  std::unique_ptr<ui::EntryScreen> screen;
};

// The yes/no field stands at column 62, and the nearest cell below it is the one at column 56,
// field 4 + 5 = 9. Another Down adds the six cells of a line and gives 15.
TEST_F(ScrollingScreenTest, TheCursorSkipsTheProtectedDateAndWrapsRound) {
  const struct {
    std::vector<KeyCode> keys;
    int field;
  } cases[] = {
      {{key::kTab}, 1},
      {{key::kTab, key::kTab}, 3},  // the date is passed over
      {{key::kTab, key::kTab, key::kShiftTab}, 1},
      {{key::kShiftTab}, 153},  // back from the first field to the last
      {{key::kShiftTab, key::kTab}, 0},
      {{key::kTab, key::kTab, key::kEnter}, 4},
      {{key::kTab, key::kTab, key::kDown}, 9},  // the nearest cell by column
      {{key::kTab, key::kTab, key::kDown, key::kDown}, 15},
      {{key::kTab, key::kTab, key::kDown, key::kUp}, 3},
      {{key::kCtrlPgDn}, 153},
      {{key::kTab, key::kCtrlPgUp}, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(FieldAfter(c.keys), c.field);
  }
}

TEST_F(ScrollingScreenTest, ARunStartsOnTheFieldSetAndTheNextRunGoesOnWhereTheLastEnded) {
  screen->SetCurrentField(2);  // protected: refused
  EXPECT_EQ(FieldAfter({}), 0);
  // A fresh screen, so that the refused setting above has no part in what follows. The last call
  // below has no SetUp before it: the same screen must start its next run on 101, where Tab had
  // left it.
  SetUp();
  screen->SetCurrentField(100);
  EXPECT_EQ(FieldAfter({key::kTab}), 101);
  EXPECT_EQ(FieldAfter({}), 101);
}

TEST_F(ScrollingScreenTest, TheViewScrollsToKeepTheCurrentFieldInSight) {
  int top = 0;
  std::string bottom_row, bar;
  pc.Key(key::kShiftTab);
  pc.Check([&] {
    top = screen->TopLine();
    bottom_row = ScreenText(21, 8, 20);
    for (int row : {7, 20, 21}) bar.push_back(static_cast<char>(platform::Video().at(row, 73).ch));
  });
  int top_after_wrap = 0;
  std::string first_row;
  pc.Key(key::kTab);
  pc.Check([&] {
    top_after_wrap = screen->TopLine();
    first_row = ScreenText(7, 8, 11);
  });
  Run({key::kEsc});
  EXPECT_EQ(top, 14);  // line 28 on the last of the 15 rows
  EXPECT_EQ(bottom_row, "--       0.00");
  EXPECT_EQ(bar, "\x18\xB2\x19");
  EXPECT_EQ(top_after_wrap, 1);
  EXPECT_EQ(first_row, "Name");
}

TEST_F(ScrollingScreenTest, FieldsDrawInTheirOwnProtectedAndSelectedColours) {
  const kestrel_test::AttrLegend legend = {{'S', 0x30}, {'P', 0x1E}, {'T', 0x1F}, {'F', 0x17}};
  // Name holds the cursor; Country and the protected date take their own colours.
  EXPECT_EQ(ScreenText(7, 8, 11), "Name");
  EXPECT_EQ(ScreenText(7, 63, 70), "03/07/96");
  std::string attrs;
  // The selected colours belong to a running screen, so they are captured before the Esc; the
  // cell's default colours can be read after the run.
  pc.Check([&] { attrs = kestrel_test::ScreenAttrs(7, legend, 8, 70); });
  Run({key::kEsc});
  // The string starts at content column 2, so an item's index is its content column less 2:
  // Country's prompt at column 25 is at 23, and its field at 33 is at 31.
  const std::string name_prompt = attrs.substr(0, 4), name_field = attrs.substr(5, 17);
  EXPECT_EQ(name_prompt, "SSSS");
  EXPECT_EQ(name_field, std::string(17, 'S'));
  EXPECT_EQ(attrs.substr(23, 7), "PPPPPPP") << "Country's prompt";
  EXPECT_EQ(attrs.substr(31, 18), std::string(18, 'T'));
  EXPECT_EQ(attrs.substr(50, 4), "PPPP") << "the date's prompt, protected";
  EXPECT_EQ(attrs.substr(55, 8), std::string(8, 'T'));
  EXPECT_EQ(kestrel_test::ScreenAttrs(10, legend, 12, 20), std::string(9, 'F')) << "a real cell";
}

// Two Tabs pass 0 and 1 and reach field 3, whose single place is filled by the typed letter, so
// the visit ends by itself. A "Y" changes the value and the hook asks for kDone; field 4 is then
// entered and left at once, making four visits. "n" repeats the value already held, which does not
// count as a change, so the screen goes on waiting in field 4.
TEST_F(ScrollingScreenTest, TheAfterFieldHookCanEndTheScreenAtOnce) {
  const struct {
    char typed;
    bool ends;
    bool daylight;
    int field;
  } cases[] = {{'Y', true, true, 4}, {'y', true, true, 4}, {'n', false, false, 4}};
  for (const auto& c : cases) {
    SetUp();
    std::vector<std::pair<int, bool>> visits;
    screen->SetAfterFieldHook([&visits](ui::EntryScreen& s) {
      visits.emplace_back(s.CurrentField(), s.FieldChanged());
      if (s.CurrentField() == 3 && s.FieldChanged()) s.SetPendingCommand(Command::kDone);
    });
    EXPECT_EQ(Run({key::kTab, key::kTab, KeyOfChar(static_cast<std::uint8_t>(c.typed))}), c.ends);
    EXPECT_EQ(daylight, c.daylight);
    EXPECT_EQ(screen->CurrentField(), c.field);
    ASSERT_GE(visits.size(), 3u);
    // The column that says whether the run ends also gives the expected change flag, as the hook
    // ends the run just when field 3 changed.
    EXPECT_EQ(visits[2], std::make_pair(3, c.ends)) << c.typed;
    if (c.ends) {
      EXPECT_EQ(screen->LastCommand(), Command::kDone);
      EXPECT_EQ(visits.size(), 4u) << "the pending command ends the next visit at once";
    }
  }
}

// "Radio Netherlands" is exactly 17 characters, so its last letter stores the name and moves to
// field 1, and the later Esc does not undo it. The "X" is still being edited when Esc comes, so it
// is dropped.
TEST_F(ScrollingScreenTest, FillingTheLastPositionMovesOnAndStoresTheText) {
  EXPECT_EQ(FieldAfter(Typed("Radio Netherlands")), 1);
  EXPECT_EQ(name, "Radio Netherlands");
  SetUp();
  EXPECT_EQ(FieldAfter({KeyOfChar('X')}), 0);
  EXPECT_EQ(name, "BBC") << "Esc keeps the old text";
  SetUp();
  // End comes first and uses up the replacing first key, so "!" is added after "BBC".
  EXPECT_TRUE(Run({key::kEnd, KeyOfChar('!'), key::kCtrlEnter}));
  EXPECT_EQ(name, "BBC!");
}

}  // namespace

/*
 * Drives ui::PickList with scripted keys and mouse clicks and compares the highlight, the scroll
 * position, the screen cells and the way a run ends. The tests first queue input and checks in
 * `pc`, in the order they are to happen, and then Run lets the list work through them. A queued
 * check runs in the middle of the run, so it copies what it sees into locals that are compared
 * afterwards. Run gives false when the script was used up with the list still waiting, and true
 * when a choice or a quit ended it. Item numbers count from 0 throughout, while the texts shown
 * count from 1.
 */
#include "ui/pick_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/component.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"
#include "ui/type_ahead.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::KeyCode;
using platform::KeyOfChar;
using platform::MouseEvent;
using ui::Command;

// The shapes the program's lists have: the station pick list of the
// schedule by name (four columns of 18 in 72 x 15), the hour list (four
// columns of 3 in 12 x 8) and the station list window (one column of 17).
struct Shape {
  // Left, top, right and bottom screen cells inside the frame, counted from 1 with both ends
  // included: columns 5 to 76 are 72 wide and rows 7 to 21 are 15 high.
  ui::Rect interior;
  int columns;
  // Cells each item takes, trailing blanks included. Columns times width fills the interior in the
  // first two shapes: 4 * 18 = 72 and 4 * 3 = 12.
  int width;
};
constexpr Shape kByName{{5, 7, 76, 21}, 4, 18};
constexpr Shape kHours{{35, 9, 46, 16}, 4, 3};
constexpr Shape kOneColumn{{32, 6, 48, 20}, 1, 17};

// Item i (from 0) shows as "Item 01" for i = 0, "Item 61" for i = 60: the
// screen fixtures read as a listener counts the items.
std::string ItemName(int item) {
  const int shown = item + 1;
  return shown < 10 ? "Item 0" + std::to_string(shown) : "Item " + std::to_string(shown);
}

// The hours from 00 on, as two digits.
std::string HourText(int item) {
  const int hour = item;
  // Adding an int to '0' gives an int, which cannot be appended to a string, hence the casts. Hour
  // 16 gives '1' and '6'; the sum holds for 0 to 99 only.
  return std::string(1, static_cast<char>('0' + hour / 10)) + static_cast<char>('0' + hour % 10);
}

// Texts side by side, each padded to `width`.
std::string Row(const std::vector<std::string>& texts, int width) {
  std::string row;
  // Taken by value, so that the resize pads a copy and not the caller's text. A text longer than
  // `width` would be cut to it.
  for (std::string text : texts) {
    text.resize(static_cast<std::size_t>(width), ' ');
    row += text;
  }
  return row;
}

class PickListTest : public kestrel_test::UiTest {
 protected:
  std::unique_ptr<ui::PickList> MakeList(const Shape& shape, int count,
                                         ui::PickList::ItemText text = ItemName) {
    std::unique_ptr<ui::PickList> list;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has to return the list.
    EXPECT_EQ(
        ui::PickList::Create(list, shape.interior, ui::kFramedPickListWindow, ui::ProgramColors),
        ui::kStatusOk);
    list->window().SetShadow(true);
    list->window().AddScrollBar();
    list->SetColumns(shape.columns);
    list->SetItemWidth(shape.width);
    list->SetItemText(std::move(text));
    // Setting the count also puts the highlight back on the first item, so a test that wants
    // another start calls SetCurrent after this.
    list->SetItemCount(count);
    return list;
  }

  // Runs the list over the script; true when it ended before the script did.
  bool Run(ui::PickList& list) {
    return RunsToEnd([&] { list.Process(); });
  }

  std::uint8_t Attr(int row, int column) { return platform::Video().at(row, column).attr; }
};

// Where a key takes the highlight and the view, from `start` highlighted
// in a list just built (its view scrolled the least that shows `start`).
struct MoveCase {
  int start;
  KeyCode key;
  int current;
  // The item in the top left cell of the view. With several columns it moves by whole columns, so
  // it is a multiple of the row count.
  int top;
};

class PickListMoveTest : public PickListTest {
 protected:
  void CheckMoves(const Shape& shape, int count, const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
      // Each case gets a new list, so no scroll position is carried over from the case before.
      auto list = MakeList(shape, count);
      list->SetCurrent(c.start);
      int current = -1, top = -1;
      pc.Key(c.key);
      // Queued behind the key, so it reads the list after the move and before the end of the
      // script stops the run.
      pc.Check([&] {
        current = list->Current();
        top = list->TopItem();
      });
      // None of the movement keys may end the run; the script has to run out first.
      EXPECT_FALSE(Run(*list));
      EXPECT_EQ(current, c.current)
          << "key " << std::hex << c.key << std::dec << " from " << c.start;
      EXPECT_EQ(top, c.top) << "key " << std::hex << c.key << std::dec << " from " << c.start;
    }
  }
};

TEST_F(PickListMoveTest, SixtyOneItemsInFourColumnsOfFifteen) {
  // The view holds 4 * 15 = 60 items. Item 60 opens a fifth column, so showing it moves the top by
  // one column, to 15. Right adds 15 and Left takes 15 away, held within the list: 46 + 15 = 61
  // stops at 60, and 9 - 15 stops at 0. Up from 60 keeps top 15, since 59 is still in view.
  CheckMoves(kByName, 61,
             {
                 {0, key::kDown, 1, 0},
                 {14, key::kDown, 15, 0},
                 // The 61st is reached by scrolling a whole column.
                 {59, key::kDown, 60, 15},
                 {0, key::kEnd, 60, 15},
                 {0, key::kCtrlPgDn, 60, 15},
                 {45, key::kRight, 60, 15},
                 {46, key::kRight, 60, 15},
                 {0, key::kRight, 15, 0},
                 {60, key::kUp, 59, 15},
                 {60, key::kLeft, 45, 15},
                 {15, key::kLeft, 0, 0},
                 {9, key::kLeft, 0, 0},
                 {60, key::kHome, 0, 0},
                 {60, key::kCtrlPgUp, 0, 0},
                 {0, key::kUp, 0, 0},
                 {60, key::kDown, 60, 15},
                 {1, key::kPgDn, 60, 15},
                 {60, key::kPgUp, 0, 0},
             });
}

TEST_F(PickListMoveTest, PagesKeepTheHighlightsPlaceWhileTheListAllows) {
  // A page is 60 items and moves the highlight and the top together: 4 becomes 64 while the top
  // goes from 0 to 60. Starting at 64 the top is 15, the least scroll that shows it, so PgUp would
  // take the top below 0 and it stops there. From 189 the highlight stops at 199, which lies in
  // the column starting at 195, and three columns before that give top 150.
  CheckMoves(kByName, 200,
             {
                 {4, key::kPgDn, 64, 60},
                 {129, key::kPgDn, 189, 135},  // 54 items after the top, before and after
                 {189, key::kPgDn, 199, 150},  // the last view ends with the last item
                 {199, key::kPgUp, 139, 90},
                 {64, key::kPgUp, 4, 0},
             });
}

TEST_F(PickListMoveTest, TheHoursInThreeFilledColumnsOfEight) {
  // 24 items over 8 rows fill columns starting at 0, 8 and 16, and all fit in the 32 cells, so the
  // top stays 0. Right from 16 would be item 24, which does not exist, and goes to the last item,
  // 23. PgDn from 4 stops there too.
  CheckMoves(kHours, 24,
             {
                 {0, key::kDown, 1, 0},
                 {7, key::kDown, 8, 0},
                 {8, key::kUp, 7, 0},
                 {0, key::kRight, 8, 0},
                 {8, key::kRight, 16, 0},
                 {16, key::kRight, 23, 0},  // the fourth column is empty
                 {19, key::kRight, 23, 0},
                 {16, key::kLeft, 8, 0},
                 {2, key::kLeft, 0, 0},
                 {23, key::kDown, 23, 0},
                 {0, key::kUp, 0, 0},
                 {4, key::kPgDn, 23, 0},
                 {19, key::kPgUp, 0, 0},
                 {0, key::kEnd, 23, 0},
                 {23, key::kHome, 0, 0},
             });
}

TEST_F(PickListMoveTest, OneColumnScrollsByItemsAndIgnoresLeftAndRight) {
  const Shape ten_rows{{32, 6, 48, 15}, 1, 17};
  // With one column the top moves an item at a time: Down from 9, the last of ten rows, shows 1 to
  // 10. Starting at 34 the top is 25; PgDn would reach 44 but stops at 39, with 30 to 39 in view.
  CheckMoves(ten_rows, 40,
             {
                 {9, key::kDown, 10, 1},
                 {0, key::kRight, 0, 0},
                 {4, key::kLeft, 4, 0},
                 {2, key::kPgDn, 12, 10},
                 {39, key::kPgUp, 29, 20},
                 {34, key::kPgDn, 39, 30},
                 {0, key::kEnd, 39, 30},
             });
}

TEST_F(PickListTest, SixtyItemsShowAtOnceAndTheSixtyFirstAfterScrolling) {
  auto list = MakeList(kByName, 61);
  std::vector<std::string> before, after;
  const auto rows = [](std::vector<std::string>& into) {
    for (int row = 7; row <= 21; ++row) into.push_back(ScreenText(row, 5, 76));
  };
  // No key comes before this check, so it sees the list as first drawn.
  pc.Check([&] { rows(before); });
  pc.Key(key::kEnd);
  pc.Check([&] { rows(after); });
  EXPECT_FALSE(Run(*list));
  // Fatal, because the lines below index into the rows.
  ASSERT_EQ(before.size(), 15u);
  EXPECT_EQ(before[0], Row({"Item 01", "Item 16", "Item 31", "Item 46"}, 18));
  EXPECT_EQ(before[14], Row({"Item 15", "Item 30", "Item 45", "Item 60"}, 18));
  // One column has scrolled away, so the first row starts at item 16 and the last column holds
  // item 61 alone.
  EXPECT_EQ(after[0], Row({"Item 16", "Item 31", "Item 46", "Item 61"}, 18));
  EXPECT_EQ(after[1], Row({"Item 17", "Item 32", "Item 47", ""}, 18));
  EXPECT_EQ(after[14], Row({"Item 30", "Item 45", "Item 60", ""}, 18));
  const ui::ColorSet& colors = ui::ProgramColors;
  // The fourth column starts at 5 + 3 * 18 = 59 and ends at 76. Both ends are checked because the
  // highlight covers the item's whole width and not just its text.
  EXPECT_EQ(Attr(7, 59), colors.Attr(ui::kHighlightColor)) << "61 highlighted";
  EXPECT_EQ(Attr(7, 76), colors.Attr(ui::kHighlightColor));
  EXPECT_EQ(Attr(8, 59), colors.Attr(ui::kTextColor)) << "the blank cells in the text colour";
  // The slider at the foot of the scroll bar: item 61 of 61.
  EXPECT_EQ(platform::Video().at(20, 77).ch, 0xB2);
}

// Fifteen items in the one-column window's fifteen rows: no move scrolls,
// and after each the slider alone stands at current - 1 of 14 on the
// track of rows 7 to 19.
TEST_F(PickListTest, TheSliderFollowsAMoveInsideTheView) {
  auto list = MakeList(kOneColumn, 15);
  std::vector<std::vector<int>> sliders;
  // Collects every row that shows the slider in column 49, just right of the interior, so a slider
  // left behind at its old place would appear as a second entry.
  const auto note_slider = [&] {
    pc.Check([&] {
      std::vector<int> rows;
      for (int row = 6; row <= 20; ++row) {
        if (platform::Video().at(row, 49).ch == 0xB2) rows.push_back(row);
      }
      sliders.push_back(rows);
    });
  };
  note_slider();
  pc.Keys({key::kDown, key::kDown});
  note_slider();
  pc.Keys({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown});
  note_slider();
  pc.Key(key::kEnd);
  note_slider();
  pc.Key(key::kUp);
  note_slider();
  pc.Key(key::kHome);
  note_slider();
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(list->TopItem(), 0);
  // The expected rows fit 7 + item * 12 / 14 rounded down, as the track's 13 rows give 12 steps.
  // Items 0, 2, 7, 14, 13 and 0 give 7, 8, 13, 19, 18 and 7.
  EXPECT_EQ(sliders, (std::vector<std::vector<int>>{{7}, {8}, {13}, {19}, {18}, {7}}));
}

TEST_F(PickListTest, TheHoursFillThreeColumnsAndTheFourthStaysBlank) {
  auto list = MakeList(kHours, 24, HourText);
  std::vector<std::string> rows;
  pc.Check([&] {
    for (int row = 9; row <= 16; ++row) rows.push_back(ScreenText(row, 35, 46));
  });
  EXPECT_FALSE(Run(*list));
  ASSERT_EQ(rows.size(), 8u);
  // Items run down the columns, so a row's neighbours are 8 apart. Three cells of three and the
  // empty fourth column make the 12 characters.
  EXPECT_EQ(rows[0], "00 08 16    ");
  EXPECT_EQ(rows[1], "01 09 17    ");
  EXPECT_EQ(rows[7], "07 15 23    ");
}

TEST_F(PickListTest, HighlightAndTextColoursOnColourAndMonochrome) {
  const struct {
    bool monochrome;
    std::uint8_t highlight, text;
  } cases[] = {{false, 0x3F, 0x1F}, {true, 0x70, 0x0F}};
  for (const auto& c : cases) {
    // The display is chosen before the list is made, drawn and run, and both kinds use the same
    // colour set.
    pc.display.kind =
        c.monochrome ? platform::DisplayKind::kMonochrome : platform::DisplayKind::kColour;
    auto list = MakeList(kHours, 24, HourText);
    list->SetCurrent(9);  // 09: second column, second row
    std::string row9, row10;
    const kestrel_test::AttrLegend legend = {{'H', c.highlight}, {'t', c.text}};
    pc.Check([&] {
      row9 = kestrel_test::ScreenAttrs(9, legend, 35, 46);
      row10 = kestrel_test::ScreenAttrs(10, legend, 35, 46);
    });
    EXPECT_FALSE(Run(*list));
    EXPECT_EQ(row9, "tttttttttttt") << "monochrome " << c.monochrome;
    // Item 9 is in column 9 / 8 = 1 and row 9 % 8 = 1, which puts it on screen row 10, columns 38
    // to 40. The highlight includes the blank after the two digits.
    EXPECT_EQ(row10, "tttHHHtttttt") << "monochrome " << c.monochrome;
  }
}

TEST_F(PickListTest, EnterEndsWithTheChosenItemAndTheNextRunKeepsTheHighlight) {
  auto list = MakeList(kByName, 61);
  // Right goes from 0 to 15 and Down to 16, which shows as "Item 17".
  pc.Keys({key::kRight, key::kDown, key::kEnter});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenItem(), 16);
  EXPECT_EQ(list->ChosenText(), "Item 17");
  EXPECT_TRUE(list->IsShown()) << "the caller erases it";
  list->Erase();

  // The list is not rebuilt between runs, so Down starts from 16 and Enter chooses 17.
  pc.Keys({key::kDown, key::kEnter});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->ChosenItem(), 17);

  pc.Key(key::kEsc);
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kQuit);
  // Quitting clears the choice of the run before, but the highlight stays on 17.
  EXPECT_EQ(list->ChosenItem(), ui::kNoIndex);
  EXPECT_EQ(list->ChosenText(), "");
  EXPECT_EQ(list->Current(), 17);

  // Built afresh, the list starts on the first item.
  list->SetItemCount(61);
  EXPECT_EQ(list->Current(), 0);
  EXPECT_EQ(list->TopItem(), 0);
}

TEST_F(PickListTest, AChoiceRoutineDecidesWhetherTheRunEnds) {
  auto list = MakeList(kOneColumn, 5);
  std::vector<int> asked;
  // Enter calls this with the highlighted item. GoOn keeps the run waiting for more input, while
  // EndWith ends it with the given command.
  list->SetChoice([&](ui::PickList& chosen_in, int item) {
    asked.push_back(item);
    EXPECT_EQ(&chosen_in, list.get());
    if (item != 0) return ui::Outcome::EndWith(Command::kSelect);
    // Runs while Process is still at work on the same list. The count falls from 5 to 3 and the
    // highlight goes to item 1, so the list must go on with the new values.
    list->SetItemCount(3, 1);  // rebuilt meanwhile, as the directory list does
    return ui::Outcome::GoOn();
  });
  int count_after_first = 0, current_after_first = 0;
  pc.Key(key::kEnter);
  pc.Check([&] {
    count_after_first = list->ItemCount();
    current_after_first = list->Current();
  });
  pc.Keys({key::kDown, key::kEnter});
  EXPECT_TRUE(Run(*list));
  // Item 0 came from the first Enter. After the rebuild, Down went from 1 to 2, and the second
  // Enter asked about that.
  EXPECT_EQ(asked, (std::vector<int>{0, 2}));
  EXPECT_EQ(count_after_first, 3);
  EXPECT_EQ(current_after_first, 1);
  EXPECT_EQ(list->ChosenItem(), 2);
  // Three items take rows 6 to 8. Row 9 showed "Item 04" before the rebuild and has to be wiped.
  EXPECT_EQ(ScreenText(9, 32, 48), std::string(17, ' ')) << "rows after the last item are blank";
}

class PickListMouseTest : public PickListTest {
 protected:
  void SetUp() override {
    // The mouse is made present before the base set-up runs; the pick list's commands are told to
    // use it afterwards.
    pc.mouse.present = true;
    PickListTest::SetUp();
    ui::PickCommands.EnableMouse();
  }
};

TEST_F(PickListMouseTest, ALeftClickChoosesTheItemUnderIt) {
  auto list = MakeList(kByName, 61);
  // The frame and a cell beside the window do nothing; row 9, column 44 is
  // in the third column, third row: item 33.
  pc.Click(MouseEvent{MouseEvent::kLeft, 6, 30});
  pc.Click(MouseEvent{MouseEvent::kLeft, 12, 2});
  // (44 - 5) / 18 is column 2 and 9 - 7 is row 2, counted from 0, so the item is 2 * 15 + 2 = 32.
  pc.Click(MouseEvent{MouseEvent::kLeft, 9, 44});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenItem(), 32);
  EXPECT_EQ(list->ChosenText(), "Item 33");

  // Scrolls the top to 15, leaving item 60 alone in the fourth column, on row 7.
  list->SetCurrent(60);
  pc.Click(MouseEvent{MouseEvent::kLeft, 8, 60});  // beside 61, below it: nothing
  pc.Click(MouseEvent{MouseEvent::kLeft, 7, 60});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->ChosenItem(), 60);
}

TEST_F(PickListMouseTest, TheScrollBarsArrowsMoveAnItemAndTheRightButtonQuits) {
  auto list = MakeList(kHours, 24, HourText);
  std::vector<int> at;
  for (int row : {16, 16, 9, 12}) {  // down arrow, down arrow, up arrow, the track
    // Column 47 is just right of the interior, where the scroll bar stands. Its arrows are on the
    // interior's first and last rows, 9 and 16.
    pc.Click(MouseEvent{MouseEvent::kLeft, row, 47});
    pc.Check([&] { at.push_back(list->Current()); });
  }
  // (45 - 35) / 3 is column 3 and row 10 is its second row, which would be item 25 of a list that
  // ends at 23.
  pc.Click(MouseEvent{MouseEvent::kLeft, 10, 45});  // the empty fourth column
  pc.Check([&] { at.push_back(list->Current()); });
  // The click lies on an item, yet the right button quits without choosing it.
  pc.Click(MouseEvent{MouseEvent::kRight, 12, 40});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(at, (std::vector<int>{1, 2, 1, 1, 1}));
  EXPECT_EQ(list->LastCommand(), Command::kQuit);
  EXPECT_EQ(list->ChosenItem(), ui::kNoIndex);
}

TEST_F(PickListTest, EscAndCtrlBreakQuit) {
  for (KeyCode quit : {key::kEsc, key::kCtrlBreak}) {
    auto list = MakeList(kOneColumn, 5);
    // Down comes first, so that the highlight kept after quitting can be told from the starting
    // one.
    pc.Keys({key::kDown, quit});
    EXPECT_TRUE(Run(*list));
    EXPECT_EQ(list->LastCommand(), Command::kQuit);
    EXPECT_EQ(list->ChosenItem(), ui::kNoIndex);
    EXPECT_EQ(list->Current(), 1);
  }
}

TEST_F(PickListTest, AnEmptyListHighlightsNothingAndEnterSoundsTheTone) {
  auto list = MakeList(kOneColumn, 0);
  int current = -1;
  std::vector<std::string> rows;
  pc.Keys({key::kDown, key::kEnd, KeyOfChar('a'), key::kEnter});
  pc.Check([&] {
    current = list->Current();
    for (int row = 6; row <= 20; ++row) rows.push_back(ScreenText(row, 32, 48));
  });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run(*list));
  // An empty list has no current item at all, not item 0.
  EXPECT_EQ(current, ui::kNoIndex);
  EXPECT_EQ(rows, std::vector<std::string>(15, std::string(17, ' ')));
  // Four keys give a single tone, so the movement keys and the letter are silent here.
  ASSERT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_EQ(pc.speaker.tones[0].milliseconds, 100u);
  EXPECT_EQ(list->LastCommand(), Command::kQuit);
  EXPECT_EQ(list->ChosenItem(), ui::kNoIndex);
}

TEST_F(PickListTest, TheWindowKeepsItsSizeWhateverTheCount) {
  for (int count : {0, 1, 20000}) {
    auto list = MakeList(kOneColumn, count);
    pc.Key(key::kEsc);
    EXPECT_TRUE(Run(*list));
    EXPECT_EQ(list->window().Interior(), kOneColumn.interior) << count << " items";
  }
}

TEST_F(PickListTest, AReshapedWindowIsFollowed) {
  const Shape ten_rows{{32, 6, 48, 15}, 1, 17};
  auto list = MakeList(ten_rows, 40);
  // The list was built for ten rows and now has five, rows 6 to 10. End must give top 40 - 5 = 35;
  // with the old height it would be 30.
  list->window().Reshape(ui::Rect{32, 6, 48, 10});
  std::string last_row;
  pc.Key(key::kEnd);
  pc.Check([&] { last_row = ScreenText(10, 32, 48); });
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(list->TopItem(), 35);
  EXPECT_EQ(last_row, Row({"Item 40"}, 17));
}

TEST_F(PickListTest, CreationFailuresGiveNoList) {
  std::unique_ptr<ui::PickList> list;
  // The interior alone takes all of the 80 by 25 screen, which leaves no cells for the frame.
  EXPECT_EQ(ui::PickList::Create(list, ui::Rect{1, 1, 80, 25}, ui::kFramedPickListWindow,
                                 ui::ProgramColors),
            ui::kStatusWindowDoesNotFit);
  EXPECT_EQ(list, nullptr);
  // Makes just the next creation fail, with this status, although the window would fit.
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory);
  EXPECT_EQ(
      ui::PickList::Create(list, kHours.interior, ui::kFramedPickListWindow, ui::ProgramColors),
      ui::kStatusOutOfMemory);
  EXPECT_EQ(list, nullptr);
}

// The item-text routine is asked only for what is drawn, however long the list.
TEST_F(PickListTest, AKeyAsksForTheTextsOfWhatItDrawsOnly) {
  const struct {
    Shape shape;
    int last_in_first_view;
    // A move inside the view redraws two items, the one losing the highlight and the one gaining
    // it. A scroll redraws the whole view.
    std::vector<int> texts;  // first draw, Down within, Down that scrolls, PgDn, End
  } cases[] = {
      // The last view holds items 19950 to 19999: 50.
      {kByName, 59, {60, 2, 60, 60, 50}},
      {kOneColumn, 14, {15, 2, 15, 15, 15}},
  };
  for (const auto& c : cases) {
    int asked = 0;
    auto list = MakeList(c.shape, 20000, [&asked](int item) {
      ++asked;
      return ItemName(item);
    });
    std::vector<int> counts;
    const auto record = [&] {
      counts.push_back(asked);
      asked = 0;
    };
    pc.Check(record);
    pc.Key(key::kDown);
    pc.Check(record);
    // Puts the highlight on the last item in view, so that the next Down has to scroll. The count
    // is cleared afterwards, so texts asked for by this step are not charged to that key.
    pc.Check([&] {
      list->SetCurrent(c.last_in_first_view);
      asked = 0;
    });
    for (KeyCode k : {key::kDown, key::kPgDn, key::kEnd}) {
      pc.Key(k);
      pc.Check(record);
    }
    EXPECT_FALSE(Run(*list));
    EXPECT_EQ(counts, c.texts) << c.shape.columns << " columns";
    EXPECT_EQ(list->Current(), 19999);
  }
}

TEST_F(PickListTest, ATypeAheadSearchReadsTheItemsItPassesOnly) {
  int searched = 0;
  auto list = MakeList(kByName, 20000,
                       [](int item) { return item == 9 ? std::string("Zed") : ItemName(item); });
  // The search has its own text routine, so the texts read for drawing are not counted.
  list->SetSearchText([&searched](int item) {
    ++searched;
    return item == 9 ? std::string("Zed") : ItemName(item);
  });
  list->SetTypeAhead(std::make_unique<ui::SingleLetterSearch>());
  std::vector<int> counts;
  // Clears whatever was read before the key, so that the count is the search's alone.
  pc.Check([&] { searched = 0; });
  pc.Key(KeyOfChar('z'));
  pc.Check([&] {
    counts.push_back(searched);
    counts.push_back(list->Current());
  });
  EXPECT_FALSE(Run(*list));
  // The search starts after the highlighted item 0 and stops at the first match, item 9, leaving
  // the remaining thousands unread. The small 'z' finds "Zed", so case is ignored.
  EXPECT_EQ(counts, (std::vector<int>{9, 9})) << "items 1 to 9";
}

// The station list window's items and rule: the type-ahead through the list.
class PickListTypeAheadTest : public PickListTest {
 protected:
  std::unique_ptr<ui::PickList> MakeStationList() {
    // Static, because the list's text routine reads these items after this function has returned.
    // They are in alphabetical order without regard to case.
    static const std::vector<std::string> kItems = {"Add Station",     "BBC World",  "Radio Alpha",
                                                    "Radio Australia", "Radio Bras", "radio prague",
                                                    "Voice of Asia"};
    auto list = MakeList(kOneColumn, static_cast<int>(kItems.size()),
                         [](int item) { return kItems[static_cast<std::size_t>(item)]; });
    list->SetTypeAhead(std::make_unique<ui::AccumulatingSearch>());
    return list;
  }
  std::vector<int> at;
  // Only queues the reading. The list is held by reference and read during Run, so it has to live
  // until then.
  void Note(ui::PickList& list) {
    pc.Check([&] { at.push_back(list.Current()); });
  }
};

TEST_F(PickListTypeAheadTest, BackspaceTakesBackALetterAndTheHighlightStays) {
  auto list = MakeStationList();
  pc.Type("radio b");
  Note(*list);
  // "radio " alone would match item 2 first, so staying on 4 shows that taking back a letter does
  // not search again.
  pc.Key(key::kBackspace);
  Note(*list);
  pc.Type("p");
  Note(*list);
  EXPECT_FALSE(Run(*list));
  // Radio Bras; still there; "RADIO P" finds radio prague.
  EXPECT_EQ(at, (std::vector<int>{4, 4, 5}));
}

TEST_F(PickListTypeAheadTest, AMoveOfTheHighlightStartsANewSearch) {
  auto list = MakeStationList();
  pc.Type("ra");
  Note(*list);
  // Leaves the match on item 2 for item 3 and drops the "ra" typed so far.
  pc.Key(key::kDown);
  Note(*list);
  pc.Type("v");  // "V" alone: "RAV" would find nothing
  Note(*list);
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(at, (std::vector<int>{2, 3, 6}));
}

TEST_F(PickListTypeAheadTest, EachRunStartsWithAnEmptySearch) {
  auto list = MakeStationList();
  pc.Type("r");
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run(*list));
  // The highlight outlasts the run even though the typed letters do not.
  EXPECT_EQ(list->Current(), 2);
  pc.Type("v");  // "V" alone: "RV" would find nothing
  Note(*list);
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(at, (std::vector<int>{6}));
}

TEST_F(PickListTest, WithoutATypeAheadRuleCharactersDoNothing) {
  auto list = MakeList(kOneColumn, 30);
  // With a search rule this could have found "Item 20", item 19.
  pc.Type("Item 2");
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(list->Current(), 0);
}

}  // namespace

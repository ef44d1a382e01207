// The one rule of moves over cells (BlockLayout::MoveFor): the commands that
// go from cell to cell, and the same keys taking an entry screen's cursor
// and a selector's highlight to the same places over the same cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/ui/ui_fixture.h"
#include "ui/block_layout.h"
#include "ui/creation_status.h"
#include "ui/entry_screen.h"
#include "ui/program_colors.h"
#include "ui/scrolling_view.h"
#include "ui/selector.h"

namespace {

namespace key = platform::key;
using platform::KeyCode;
using ui::Command;

constexpr ui::ColorPair kCell{0x1F, 0x07};

// The station editor's shape of cells: Name and Country on line 1 (the date
// between them protected), the daylight-saving letter on line 2, then 25
// rows of six cells from line 4.
std::vector<ui::BlockCell> EditorCells() {
  // The order here fixes the indexes the tests use: 0 Name, 1 Country, 2 the date, 3 the letter,
  // then 4 + 6 * row + slot. The last cell is 4 + 6 * 24 + 5 = 153.
  std::vector<ui::BlockCell> cells = {
      {1, 7, 17, kCell, false}, {1, 33, 18, kCell, false}, {1, 57, 8, kCell, true},
      {2, 62, 1, kCell, false}};
  for (std::int16_t row = 0; row < 25; ++row) {
    for (std::int16_t slot = 0; slot < 6; ++slot) {
      cells.push_back({static_cast<std::int16_t>(4 + row),
                       static_cast<std::int16_t>(6 + 10 * slot), 9, kCell, false});
    }
  }
  return cells;
}

class CellMovesTest : public kestrel_test::UiTest {};

TEST_F(CellMovesTest, EachMoveCommandHasItsMove) {
  std::unique_ptr<ui::Window> window;
  ASSERT_EQ(ui::Window::Create(window, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow,
                               ui::ProgramColors),
            ui::kStatusOk);
  // Rows 7 to 21 of the screen show 15 lines, so the last full view starts at 28 - 15 + 1 = 14.
  ui::ScrollingView view(*window, 28, 64);  // 15 lines shown, the last view from line 14
  const ui::BlockLayout layout = ui::BlockLayout::SingleBlock(EditorCells());
  const struct {
    const char* what;
    Command command;
    int from;
    bool wrap;
    int cell;
    bool moves_view;
    int top_line;
  } cases[] = {
      {"Tab passes the protected date", Command::kNextField, 1, false, 3, false, 1},
      {"Tab from the last cell, wrapping", Command::kNextField, 153, true, 0, false, 1},
      {"and without wrap", Command::kNextField, 153, false, 153, false, 1},
      {"Shift-Tab from the first, wrapping", Command::kPreviousField, 0, true, 153, false, 1},
      {"Down from Name: the letter", Command::kDown, 0, false, 3, false, 1},
      {"Down from the letter: the nearest cell", Command::kDown, 3, false, 9, false, 1},
      {"Up from a cell of row 0", Command::kUp, 4, false, 3, false, 1},
      {"Right along the row", Command::kRight, 4, false, 5, false, 1},
      {"Left from Country: Name", Command::kLeft, 1, false, 0, false, 1},
      {"Home on a row", Command::kHome, 8, false, 4, false, 1},
      {"End on a row", Command::kEnd, 4, false, 9, false, 1},
      {"PgDn: fifteen lines, the view with it", Command::kPageDown, 0, false, 76, true, 16},
      {"PgUp", Command::kPageUp, 76, false, 0, true, -14},
      {"Ctrl-PgDn", Command::kLast, 5, false, 153, true, 14},
      {"Ctrl-PgUp", Command::kFirst, 100, false, 0, true, 1},
  };
  for (const auto& c : cases) {
    ui::CellMove move;
    ASSERT_TRUE(layout.MoveFor(c.command, c.from, c.wrap, view, move)) << c.what;
    EXPECT_EQ(move.cell, c.cell) << c.what;
    EXPECT_EQ(move.moves_view, c.moves_view) << c.what;
    // The top line is compared just for the moves that take the view along; the others leave the
    // view to follow the cell.
    if (c.moves_view) {
      EXPECT_EQ(move.top_line, c.top_line) << c.what;
    }
  }
  ui::CellMove move;
  // False tells the caller that the command is no move over cells and is left for it to handle.
  for (Command other : {Command::kSelect, Command::kChar, Command::kQuit, Command::kMouseChoice}) {
    EXPECT_FALSE(layout.MoveFor(other, 4, true, view, move));
  }
}

// The same cells as an entry screen's fields and as a selector's cells: the
// keys both share take the cursor and the highlight to the same cell, with
// the view at the same line.
TEST_F(CellMovesTest, AnEntryScreenAndASelectorMoveAlike) {
  const std::vector<ui::BlockCell> cells = EditorCells();
  std::vector<double> values(cells.size(), 0.0);
  // Each walk starts afresh at cell 0. The first goes 1, 3 (past the protected date), 9, 15; the
  // fourth goes 1, 3, 4, then fifteen lines down to 94 and one more to 100. The walks with two
  // page moves or Ctrl-PgDn also bring the view against the end of the content.
  const std::vector<std::vector<KeyCode>> walks = {
      {key::kTab, key::kTab, key::kDown, key::kDown},
      {key::kPgDn},
      {key::kPgDn, key::kPgDn, key::kPgUp},
      {key::kTab, key::kTab, key::kTab, key::kPgDn, key::kDown},
      {key::kCtrlPgDn, key::kUp, key::kUp, key::kPgUp},
      {key::kShiftTab, key::kTab},
      {key::kCtrlPgDn, key::kShiftTab, key::kShiftTab, key::kCtrlPgUp, key::kDown},
  };
  for (const auto& walk : walks) {
    std::string keys;
    for (KeyCode k : walk) keys += std::to_string(k) + " ";

    std::unique_ptr<ui::EntryScreen> screen;
    ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow,
                                      ui::ProgramColors),
              ui::kStatusOk);
    screen->SetContentSize(28, 64);
    screen->SetWrap(true);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ui::BlockCell& c = cells[i];
      // Fields are added in the order of the cells, so field i is cell i and the two indexes can
      // be compared at the end. The prompt is empty and the picture is as long as the cell is
      // wide, which gives both screens the same geometry.
      screen->AddField("", c.line, c.column, c.line, c.column,
                       ui::MakeRealField(std::string(static_cast<std::size_t>(c.width), '#'), 0.0,
                                         1e9, values[i]));
      screen->SetProtected(static_cast<int>(i), c.is_protected);
    }
    // The whole script is queued before Process runs. The check has to stand between the walk and
    // Esc, so that it reads the cursor after the last move and while the screen is still being
    // processed.
    for (KeyCode k : walk) pc.Key(k);
    int field = -2, field_top = -2;
    pc.Check([&] {
      field = screen->CurrentField();
      field_top = screen->TopLine();
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(RunsToEnd([&] { screen->Process(); }));
    // The entry screen goes before the selector is created on the same rectangle, so the two never
    // stand on the display together.
    screen.reset();

    std::unique_ptr<ui::Selector> selector;
    ASSERT_EQ(ui::Selector::Create(selector, ui::Rect{7, 7, 72, 21}, ui::kFramedClearedWindow,
                                   ui::ProgramColors),
              ui::kStatusOk);
    selector->SetContentSize(28, 64);
    selector->SetWrap(true);
    // The selector gets the very same cells, protected date included, as one block. Size and wrap
    // match the entry screen's too, so a difference in the results can come only from how the
    // moves are made.
    selector->SetLayout(ui::BlockLayout::SingleBlock(cells));
    for (KeyCode k : walk) pc.Key(k);
    int cell = -2, cell_top = -2;
    pc.Check([&] {
      cell = selector->CurrentCell();
      cell_top = selector->TopLine();
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(RunsToEnd([&] { selector->Process(); }));

    EXPECT_EQ(field, cell) << "keys " << keys;
    EXPECT_EQ(field_top, cell_top) << "keys " << keys;
  }
}

}  // namespace

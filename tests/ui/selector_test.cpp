/*
 * Drives a ui::Selector from the virtual PC's script and checks where the highlight, the view, the
 * choices and the screen end up. The fixture builds one of two layouts on top of Create, whose
 * choice function records cells in `chosen`, while the layouts' text functions count their calls
 * in `text_calls`. Tests queue keys, clicks and Check callbacks on `pc`; the script is played when
 * Run calls Process, and a Check reads the selector at its own place in it. A script therefore
 * needs an input at its end that ends the run. Cells count from 0, content lines and screen
 * positions from 1.
 */
#include "ui/selector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/mouse_input.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::KeyCode;
using platform::KeyOfChar;
using platform::MouseEvent;
using ui::Command;

// The first attribute of a pair shows on a colour display, the second on monochrome.
constexpr ui::ColorPair kNameColors{0x1E, 0x07}, kFrequencyColors{0x1F, 0x07};

// `format` must hold one conversion for a double, which is why even the whole hours go through
// "%02.0f". Text beyond 31 characters would be cut.
std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

class SelectorTest : public kestrel_test::UiTest {
 protected:
  // The schedule by name: interior columns 9 to 71, rows 6 to 20, 25 lines
  // of six 9-wide cells with an hour label before each, wrapping. A cell's
  // text is 8 wide.
  void BuildSchedule() {
    Create(ui::Rect{9, 6, 71, 20});
    selector->SetContentSize(25, 63);
    for (int i = 0; i < 24; ++i) selector->AddText(i + 1, 2, Formatted("%02.0f", (14 + i) % 24));
    selector->AddText(25, 2, "--");
    std::vector<ui::BlockCell> row;
    for (std::int16_t c = 0; c < 6; ++c) {
      // Line in the block, first column, width, colours, protected. The columns run 5, 15, ... 55,
      // and the last cell ends at 63, the content width.
      row.push_back({1, static_cast<std::int16_t>(5 + 10 * c), 9, kFrequencyColors, false});
    }
    selector->SetLayout(ui::BlockLayout(row, 1, 25));
    selector->SetCellText([this](int cell) {
      ++text_calls;
      return Formatted("%8.2f", 5000.0 + 5.0 * cell);
    });
  }

  // The hour table: interior columns 2 to 79, rows 6 to 21, a block of four
  // lines a station (a protected name and 18 frequencies), "End of File."
  // on the last block's blank line.
  void BuildHourTable(int stations) {
    Create(ui::Rect{2, 6, 79, 21});
    selector->SetContentSize(4 * stations, 77);
    // The name comes first in the block, so cell 19 * s is the name of station s (from 0) and the
    // 18 after it are its frequencies. The flag `true` protects it from the highlight.
    std::vector<ui::BlockCell> block{{1, 1, 17, kNameColors, true}};
    for (std::int16_t line = 1; line <= 3; ++line) {
      for (std::int16_t c = 0; c < 6; ++c) {
        block.push_back({line, static_cast<std::int16_t>(19 + 10 * c), 9, kFrequencyColors, false});
      }
    }
    selector->SetLayout(ui::BlockLayout(block, 4, stations));
    selector->AddText(4 * stations, 1, "End of File.");
    selector->SetCellText([this](int cell) {
      ++text_calls;
      if (cell % 19 == 0) return "Station " + std::to_string(cell / 19 + 1);
      // The text tells station and field apart: cell 20 is field 1 of station 1 and reads 1.01.
      return Formatted("%9.2f", cell / 19 + cell % 19 / 100.0);
    });
  }

  void Create(const ui::Rect& interior) {
    // Some tests build twice, so the selector of the earlier build is destroyed before the next
    // one is created.
    selector.reset();
    ASSERT_EQ(ui::Selector::Create(selector, interior, ui::kFramedClearedWindow, ui::ProgramColors),
              ui::kStatusOk);
    selector->window().SetFrame(ui::DoubleFrame);
    selector->window().AddScrollBar();
    selector->SetWrap(true);
    selector->SetChoice([this](ui::Selector& s, int cell) {
      chosen.push_back(cell);
      // With the flag set, a choice leaves Next Field pending, and the selector carries it out
      // after the choice as if Tab had followed.
      if (move_on_choice) s.SetPendingCommand(Command::kNextField);
      return ui::Outcome::GoOn();
    });
    chosen.clear();
    text_calls = 0;
  }

  // False means the script ran out while Process was still waiting, so expecting true also checks
  // that the last input ended the run.
  bool Run() {
    return RunsToEnd([this] { selector->Process(); });
  }
  // The highlighted cell after `keys` from `from`; the run is then left with Esc.
  int CellAfter(int from, const std::vector<KeyCode>& keys) {
    // The highlight outlives a run, so the start has to be set anew for each case.
    selector->SetCurrentCell(from);
    for (KeyCode k : keys) pc.Key(k);
    // -1 is a real answer, no current cell; -2 remains only if the Check never ran.
    int cell = -2;
    pc.Check([&] { cell = selector->CurrentCell(); });
    pc.Key(key::kEsc);
    EXPECT_TRUE(Run());
    return cell;
  }
  // The selector's command set is shared by selectors, not held by one, so the mouse is enabled
  // there and not on `selector`.
  void UseMouse() {
    pc.mouse.present = true;
    ui::ResetMouse();
    ui::SelectorCommands.EnableMouse();
  }

  // Being a member of the derived class, it is destroyed before the base's `pc`.
  std::unique_ptr<ui::Selector> selector;
  std::vector<int> chosen;
  bool move_on_choice = true;
  int text_calls = 0;
};

struct KeyCase {
  int from;
  std::vector<KeyCode> keys;
  int to;
};

TEST_F(SelectorTest, ScheduleByNameKeysMoveTheHighlight) {
  BuildSchedule();
  const KeyCase cases[] = {
      {5, {key::kTab}, 6},  // the last cell of a row to the next row
      {149, {key::kTab}, 0},
      {0, {key::kShiftTab}, 149},
      {6, {key::kShiftTab}, 5},
      {3, {key::kDown}, 9},
      {3, {key::kUp}, 3},
      {147, {key::kDown}, 147},
      {8, {key::kLeft}, 7},
      {6, {key::kLeft}, 6},
      {6, {key::kRight}, 7},
      {9, {key::kHome}, 6},
      {6, {key::kEnd}, 11},
      {0, {key::kPgDn}, 90},
      {0, {key::kPgDn, key::kPgDn}, 144},
      {144, {key::kPgUp}, 54},
      {50, {key::kCtrlPgDn}, 149},
      {50, {key::kCtrlPgUp}, 0},
      {50, {KeyOfChar('x'), key::kIns, key::kF1}, 50},  // other keys do nothing
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(CellAfter(c.from, c.keys), c.to) << "from " << c.from;
  }
}

TEST_F(SelectorTest, HourTableKeysNeverStopOnANameCell) {
  BuildHourTable(10);
  const KeyCase cases[] = {
      {6, {key::kTab}, 7},        {18, {key::kTab}, 20},      {189, {key::kTab}, 1},
      {1, {key::kShiftTab}, 189}, {20, {key::kShiftTab}, 18}, {13, {key::kDown}, 20},
      {20, {key::kUp}, 13},       {26, {key::kUp}, 20},       {1, {key::kLeft}, 1},
      {3, {key::kHome}, 1},       {3, {key::kEnd}, 6},        {1, {key::kPgDn}, 77},
      {77, {key::kPgUp}, 1},      {1, {key::kCtrlPgDn}, 189}, {100, {key::kCtrlPgUp}, 1},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(CellAfter(c.from, c.keys), c.to) << "from " << c.from;
  }
  // Down from the first frequency all the way: column 19 of every line with
  // cells, never a name, never the blank line.
  std::vector<int> downs;
  selector->SetCurrentCell(1);
  // Ten stations have 30 lines with cells, so 29 Downs reach the last and two more must change
  // nothing.
  for (int i = 0; i < 31; ++i) {
    pc.Key(key::kDown);
    pc.Check([&] { downs.push_back(selector->CurrentCell()); });
  }
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  ASSERT_EQ(downs.size(), 31u);
  for (int i = 0; i < 29; ++i) {
    const int station = (i + 1) / 3, line = (i + 1) % 3;
    EXPECT_EQ(downs[i], 19 * station + 1 + 6 * line) << i;
  }
  EXPECT_EQ(downs[29], 184);
  EXPECT_EQ(downs[30], 184);
}

TEST_F(SelectorTest, PageKeysMoveTheViewAndTheHighlightTogether) {
  BuildHourTable(10);  // 40 lines, 16 shown: the view ends at top line 25
  const struct {
    KeyCode key;
    int cell, top;
  } steps[] = {
      {key::kPgDn, 77, 17},   // four blocks on, on the same row of the window
      {key::kPgDn, 153, 25},  // the view stops at the end; the highlight goes a page
      {key::kPgDn, 184, 25},  // the last line with cells
      {key::kPgUp, 108, 9},  {key::kPgUp, 32, 1},
      {key::kPgUp, 1, 1},  // the view cannot go on; the highlight goes to the first line
  };
  std::vector<std::pair<int, int>> seen;
  for (const auto& step : steps) {
    pc.Key(step.key);
    pc.Check([&] { seen.emplace_back(selector->CurrentCell(), selector->TopLine()); });
  }
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], std::make_pair(steps[i].cell, steps[i].top)) << i;
  }
}

// The choice must see the cell that was highlighted at Enter, and the move must follow without
// another key. Next Field obeys the rules of Tab: 18 skips name 19, and 56, the last of three
// stations, wraps to 1.
TEST_F(SelectorTest, EnterRunsTheChoiceAndItsPendingNextFieldMovesAtOnce) {
  BuildHourTable(3);
  const struct {
    int from;
    int highlight_after;
  } cases[] = {{3, 4}, {6, 7}, {18, 20}, {56, 1}};
  for (const auto& c : cases) {
    int after = -2;
    selector->SetCurrentCell(c.from);
    pc.Key(key::kEnter);
    pc.Check([&] { after = selector->CurrentCell(); });
    pc.Key(key::kEsc);
    chosen.clear();
    EXPECT_TRUE(Run());
    EXPECT_EQ(chosen, std::vector<int>{c.from});
    EXPECT_EQ(after, c.highlight_after) << "from " << c.from;
  }
  // A run of Enters steps through the frequencies.
  chosen.clear();
  // Three choices at 17, 18 and 20 leave the highlight on 21, since the third one moves on too.
  selector->SetCurrentCell(17);
  pc.Keys({key::kEnter, key::kEnter, key::kEnter, key::kEsc});
  EXPECT_TRUE(Run());
  EXPECT_EQ(chosen, (std::vector<int>{17, 18, 20}));
  EXPECT_EQ(selector->CurrentCell(), 21);
}

TEST_F(SelectorTest, ScheduleByNameEnterOnTheLastCellMovesToTheFirst) {
  BuildSchedule();
  selector->SetCurrentCell(149);
  int top_at_end = 0, top_after = 0;
  pc.Check([&] { top_at_end = selector->TopLine(); });
  pc.Key(key::kEnter);
  pc.Check([&] { top_after = selector->TopLine(); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(chosen, std::vector<int>{149});
  EXPECT_EQ(selector->CurrentCell(), 0);
  EXPECT_EQ(top_at_end, 11);
  EXPECT_EQ(top_after, 1);
}

TEST_F(SelectorTest, ALeftClickChoosesAnEnterableCellOnly) {
  UseMouse();
  BuildHourTable(3);
  // Without the move after a choice, the highlight stays on the clicked cell and can be compared
  // with it.
  move_on_choice = false;
  // Cell 45 (line 10, columns 19 to 27) is on screen row 15, columns 20 to
  // 28; the third name (cell 38) on row 14, columns 2 to 18.
  pc.Click(MouseEvent{MouseEvent::kLeft, 14, 5});   // a name: nothing
  pc.Click(MouseEvent{MouseEvent::kLeft, 9, 20});   // the blank line 4: nothing
  pc.Click(MouseEvent{MouseEvent::kLeft, 5, 20});   // the frame: nothing
  pc.Click(MouseEvent{MouseEvent::kLeft, 15, 29});  // between two cells: nothing
  int after_misses = -2;
  // The Check stands between the misses and the hit, so it shows that the four misses left the
  // highlight on cell 1, where a new selector starts.
  pc.Check([&] { after_misses = selector->CurrentCell(); });
  pc.Click(MouseEvent{MouseEvent::kLeft, 15, 28});
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(after_misses, 1);
  EXPECT_EQ(chosen, std::vector<int>{45});
  EXPECT_EQ(selector->CurrentCell(), 45);

  // A right click ends the run by itself, even over an enterable cell, so no Esc follows.
  pc.Click(MouseEvent{MouseEvent::kRight, 15, 28});
  EXPECT_TRUE(Run());
  EXPECT_EQ(selector->LastCommand(), Command::kQuit);
}

// The commands are compared as numbers, which pins the values of the enumeration as well. The last
// row reaches Done by a two-key command, Ctrl-K and then d. A case's final key must end its run,
// or its successor would start in the middle of this one.
TEST_F(SelectorTest, RunsEndWithQuitDoneAndTheUserCommands) {
  ui::SelectorCommands.AddUserCommand(KeyOfChar('m'), Command::kUser0);
  ui::SelectorCommands.AddUserCommand(KeyOfChar('p'), Command::kUser1);
  BuildSchedule();
  const struct {
    std::vector<KeyCode> keys;
    int command;
  } cases[] = {
      {{KeyOfChar('m')}, 200},
      {{KeyOfChar('p')}, 201},
      {{KeyOfChar('M'), KeyOfChar('P'), key::kEsc}, 4},  // the capitals are no commands
      {{key::kCtrlBreak}, 4},
      {{key::kCtrlEnter}, 47},
      {{platform::CtrlKey('k'), KeyOfChar('d')}, 47},
  };
  for (const auto& c : cases) {
    for (KeyCode k : c.keys) pc.Key(k);
    EXPECT_TRUE(Run());
    EXPECT_EQ(static_cast<int>(selector->LastCommand()), c.command);
  }
  EXPECT_TRUE(chosen.empty());
}

TEST_F(SelectorTest, ASecondRunGoesOnFromTheSameHighlight) {
  ui::SelectorCommands.AddUserCommand(KeyOfChar('m'), Command::kUser0);
  BuildSchedule();
  // PgDn goes to cell 90 and Tab to 91; the user command then ends the run without moving the
  // highlight.
  pc.Keys({key::kPgDn, key::kTab, KeyOfChar('m')});
  EXPECT_TRUE(Run());
  EXPECT_EQ(selector->CurrentCell(), 91);
  const int top = selector->TopLine();
  int first_key_of_second_run = -2;
  pc.Key(key::kTab);
  pc.Check([&] { first_key_of_second_run = selector->CurrentCell(); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(first_key_of_second_run, 92);
  EXPECT_EQ(selector->TopLine(), top);
}

// Interior column 1 is screen column 9, so the label is on screen columns 10 and 11, cell 0 on 13
// to 21 and cell 1 on 23 to 31. The formatted text has 8 characters, which leaves the ninth column
// of a cell blank.
TEST_F(SelectorTest, CellTextStandsFromTheCellsFirstColumnAndIsCutToItsWidth) {
  BuildSchedule();
  selector->Draw();
  // Line 1 on row 6: the label at interior column 2, cell 0 (highlighted)
  // at 5 to 13, cell 1 at 15 to 23.
  EXPECT_EQ(ScreenText(6, 10, 33), "14  5000.00   5005.00   ");
  EXPECT_EQ(ScreenText(20, 10, 11), "04");
  // The highlight covers cell 0 whole, its blank ninth column too.
  EXPECT_EQ(kestrel_test::ScreenAttrs(6, {{'S', 0x30}, {'t', 0x1F}}, 12, 22), "tSSSSSSSSSt");
  // Cells show 0x07 on monochrome, window text 0x0F: cell 1's extent.
  UseMonochrome();
  selector->Draw();
  EXPECT_EQ(kestrel_test::ScreenAttrs(6, {{'c', 0x07}, {'t', 0x0F}}, 22, 32), "tccccccccct");

  BuildHourTable(2);
  // Replaces the text function of the build. The name is cut to 17 characters, the last of them a
  // blank, and a frequency to 9, so neither spills into the gap before the next cell.
  selector->SetCellText([](int cell) {
    return cell == 0 ? std::string("A Station With A Long Name") : std::string("123456789ABC");
  });
  selector->Draw();
  EXPECT_EQ(ScreenText(6, 2, 38), "A Station With A  123456789 123456789");
}

TEST_F(SelectorTest, ColoursOfNamesFrequenciesAndTheHighlight) {
  // Monochrome must come second, as nothing in the loop switches the display back to colour.
  for (const bool mono : {false, true}) {
    if (mono) UseMonochrome();
    BuildHourTable(2);
    // Cell 2 is the second frequency, interior columns 29 to 37, one further right on the screen.
    // On monochrome its 0x0F equals the window text, so the highlight stands out there only
    // against the 0x07 of other cells.
    selector->SetCurrentCell(2);
    selector->Draw();
    const std::uint8_t selected = ui::ProgramColors.Attr(ui::kSelectedFieldColor);
    EXPECT_EQ(selected, mono ? 0x0F : 0x30);
    const struct {
      int first, last;
      std::uint8_t attr;
    } expected[] = {
        {2, 18, static_cast<std::uint8_t>(mono ? 0x07 : 0x1E)},   // the protected name
        {20, 28, static_cast<std::uint8_t>(mono ? 0x07 : 0x1F)},  // a frequency
        {30, 38, selected},                                       // the highlighted one
        {50, 58, static_cast<std::uint8_t>(mono ? 0x07 : 0x1F)},
    };
    for (const auto& e : expected) {
      for (int column = e.first; column <= e.last; ++column) {
        EXPECT_EQ(platform::Video().at(6, column).attr, e.attr) << mono << " column " << column;
      }
    }
    EXPECT_EQ(platform::Video().at(6, 19).attr, mono ? 0x0F : 0x1F) << "window text between cells";
    EXPECT_EQ(platform::Video().at(13, 2).attr, mono ? 0x0F : 0x1F) << "End of File.";
    EXPECT_EQ(ScreenText(13, 2, 13), "End of File.");
  }
}

TEST_F(SelectorTest, TheScrollBarShowsWhereTheViewStands) {
  BuildSchedule();
  // The bar on the right frame, column 72: arrows on rows 6 and 20, the
  // track between them.
  std::string at_start, at_end;
  // Samples both arrows and the first and last rows of the track. 0xB2 is the slider and 0xB0 the
  // bare track, so the slider has to go from row 7 to row 19.
  const auto bar = [] {
    std::string chars;
    for (int row : {6, 7, 19, 20})
      chars.push_back(static_cast<char>(platform::Video().at(row, 72).ch));
    return chars;
  };
  pc.Check([&] { at_start = bar(); });
  pc.Key(key::kCtrlPgDn);
  pc.Check([&] { at_end = bar(); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(at_start, "\x18\xB2\xB0\x19");
  EXPECT_EQ(at_end, "\x18\xB0\xB2\x19");
  EXPECT_EQ(selector->TopLine(), 11);
  EXPECT_EQ(ScreenText(20, 10, 11), "--");
}

// 20 000 stations: 380 000 cells. Only what the window shows is asked for:
// 16 lines hold four blocks, 76 cells.
TEST_F(SelectorTest, CellTextsAreAskedForOnlyForCellsInView) {
  constexpr int kStations = 20000, kVisible = 76;
  BuildHourTable(kStations);
  ASSERT_EQ(selector->Layout().Count(), 380000);
  selector->Draw();
  EXPECT_LE(text_calls, kVisible) << "the first draw";
  EXPECT_EQ(ScreenText(6, 2, 10), "Station 1");

  std::vector<int> calls;
  // Records the calls since the last count and starts again at 0, so an entry covers just the step
  // before it.
  const auto count = [&] {
    calls.push_back(text_calls);
    text_calls = 0;
  };
  pc.Check(count);  // the run starts on the drawn highlight
  pc.Key(key::kTab);
  pc.Check(count);
  pc.Keys({key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown,
           key::kDown, key::kDown, key::kDown, key::kDown});
  // Drops the calls of the eleven Downs without recording them, which keeps `calls` at five
  // entries.
  pc.Check([&] { text_calls = 0; });
  pc.Key(key::kDown);  // from the bottom row of the view: one line on
  pc.Check(count);
  pc.Key(key::kPgDn);
  pc.Check(count);
  pc.Key(key::kCtrlPgDn);
  pc.Check(count);
  pc.Key(key::kEsc);
  // The script has not been played yet, so this discards the calls of the Draw above and leaves
  // calls[0] to the start of the run.
  text_calls = 0;
  EXPECT_TRUE(Run());
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], 0) << "starting the run";
  EXPECT_LE(calls[1], 2) << "a move inside the view";
  EXPECT_LE(calls[2], kVisible) << "Down that scrolls";
  EXPECT_LE(calls[3], kVisible) << "PgDn";
  EXPECT_LE(calls[4], kVisible) << "Ctrl-PgDn";
  EXPECT_EQ(selector->CurrentCell(), 379999);
  EXPECT_EQ(selector->TopLine(), 80000 - 16 + 1);
  EXPECT_EQ(ScreenText(21, 2, 13), "End of File.");
  EXPECT_EQ(ScreenText(20, 20, 28), " 19999.13") << "the first primary of station 20 000";
  EXPECT_EQ(ScreenText(20, 70, 78), " 19999.18");
  EXPECT_EQ(platform::Video().at(20, 70).attr, 0x30);
}

// Five protected cells give the highlight nowhere to go: the current cell is -1, and Tab, Enter
// and Down must pass without a choice until Ctrl-Enter ends the run.
TEST_F(SelectorTest, WithoutAnEnterableCellOnlyTheEndingsWork) {
  Create(ui::Rect{2, 6, 79, 21});
  selector->SetLayout(
      ui::BlockLayout(std::vector<ui::BlockCell>{{1, 1, 17, kNameColors, true}}, 1, 5));
  pc.Keys({key::kTab, key::kEnter, key::kDown, key::kCtrlEnter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(selector->LastCommand(), Command::kDone);
  EXPECT_EQ(selector->CurrentCell(), -1);
  EXPECT_TRUE(chosen.empty());
}

// The frame needs one more column on the left, and column 0 does not exist. A failed Create passes
// on the window's status and leaves the pointer null.
TEST_F(SelectorTest, CreationFailsAsTheWindowDoes) {
  EXPECT_EQ(ui::Selector::Create(selector, ui::Rect{1, 6, 79, 21}, ui::kFramedClearedWindow,
                                 ui::ProgramColors),
            ui::kStatusWindowDoesNotFit);
  EXPECT_EQ(selector, nullptr);
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory);
  EXPECT_EQ(ui::Selector::Create(selector, ui::Rect{2, 6, 79, 21}, ui::kFramedClearedWindow,
                                 ui::ProgramColors),
            ui::kStatusOutOfMemory);
  EXPECT_EQ(selector, nullptr);
  Create(ui::Rect{2, 6, 79, 21});
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory);
  // AddText returns its own result, but Status keeps the earlier failure even after a later call
  // succeeds.
  EXPECT_EQ(selector->AddText(1, 1, "End of File."), ui::kStatusOutOfMemory);
  EXPECT_EQ(selector->AddText(2, 1, "End of File."), ui::kStatusOk);
  EXPECT_EQ(selector->Status(), ui::kStatusOutOfMemory);
}

}  // namespace

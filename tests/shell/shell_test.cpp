// The program's shell, run whole: the menu loop, the status bar and its UTC
// clock, the About window and the way out.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "shell/main_menu.h"
#include "shell/utc_clock.h"
#include "shell/wait_for_key.h"
#include "tests/support/program_harness.h"
#include "ui/command_processor.h"
#include "ui/mouse_input.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::AltKey;
using platform::KeyOfChar;
namespace key = platform::key;

// The date is fixed because the tests vary and compare only the time of day.
platform::DateTime At(int hour, int minute, int second) {
  platform::DateTime t;
  t.year = 2026;
  t.month = 12;
  t.day = 23;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// The hour shown is local time plus the offset, wrapped at 24: 22 + 5 = 27 gives 03, and 23 + 23 =
// 46 gives 22. Minutes pass through unchanged and seconds are dropped, so 12:34:59 shows as 12:34.
TEST(ShellClockTest, ClockShowsUtcFromTheOffset) {
  const struct {
    const char* offset;
    platform::DateTime local;
    const char* shown;
  } cases[] = {
      {"5", At(22, 30, 10), "03:30"},
      {"23", At(23, 59, 59), "22:59"},
      {"0", At(0, 0, 0), "00:00"},
      {"0", At(12, 34, 59), "12:34"},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    harness.pc.clock.SetLocalTime(c.local);
    const ProgramRun run = harness.Run({"2", c.offset});
    // The label "|UTC " takes columns 69 to 73, which puts the five clock cells in 74 to 78.
    EXPECT_EQ(RowText(run.screen, 24, 74, 78), c.shown) << c.offset;
    // The clock keeps the status bar's attribute.
    EXPECT_EQ(RowAttributes(run.screen, 24, 74, 78), "1F1F1F1F1F");
  }
}

// Waits are in milliseconds: 10:59:30 plus 45 seconds passes the full hour and lands at about
// 11:00:15. No key is queued, so the new time can only come from the program's own waiting.
TEST(ShellClockTest, ClockRunsWhileTheMenuWaits) {
  ProgramHarness harness;
  harness.pc.clock.SetLocalTime(At(10, 59, 30));
  std::string before;
  harness.pc.Wait(1);  // the menu's first wait draws the clock
  harness.pc.Check([&] { before = RowText(platform::Video(), 24, 74, 78); });
  harness.pc.Wait(45 * 1000);
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(before, "10:59");
  EXPECT_EQ(RowText(run.screen, 24, 74, 78), "11:00");
}

// The sum is returned without the wrap that the clock display applies: 23 + 23 stays 46. A result
// of 24 or more means that the UTC date is a day ahead of the local one, which a reduced hour
// would hide.
TEST(ShellClockTest, CurrentUtcHourIsNotReduced) {
  const struct {
    std::uint8_t offset;
    platform::DateTime local;
    std::int32_t hour;
  } cases[] = {{23, At(23, 59, 59), 46}, {0, At(0, 59, 59), 0}, {5, At(22, 30, 10), 27}};
  for (const auto& c : cases) {
    platform::VirtualPc pc;
    pc.Install();
    pc.clock.SetLocalTime(c.local);
    // The program is not started here, so the offset that a run takes from its second argument is
    // set directly.
    shell::UtcOffsetHours = c.offset;
    EXPECT_EQ(shell::CurrentUtcHour(), c.hour);
  }
}

// In code page 437 the corners D5, B8, D4 and BE join a double horizontal line, CD, to single
// sides, B3.
TEST(ShellTest, StatusBarCellsAndAttributes) {
  ProgramHarness harness;
  harness.pc.clock.SetLocalTime(At(9, 5, 0));
  const ProgramRun run = harness.Run({"2", "0"});
  const std::string row23 = RowText(run.screen, 23);
  const std::string row25 = RowText(run.screen, 25);
  EXPECT_EQ(row23, "\xD5" + std::string(78, '\xCD') + "\xB8");
  EXPECT_EQ(row25, "\xD4" + std::string(78, '\xCD') + "\xBE");
  // The row adds up to 80 cells: one side, 67 blanks, 11 for the UTC field with its separators,
  // and the other side. No reply is set up on the line here, and the receiver's fields stay blank.
  EXPECT_EQ(RowText(run.screen, 24), "\xB3" + std::string(67, ' ') + "|UTC 09:05|\xB3");
  EXPECT_EQ(RowAttributes(run.screen, 23, 1, 2), "1313");
  EXPECT_EQ(RowAttributes(run.screen, 24, 1, 3), "131F1F");
  EXPECT_EQ(RowAttributes(run.screen, 24, 69, 80), "131E1E1E1F1F1F1F1F1F1313");
}

TEST(ShellTest, MonochromeDisplayTakesTheMonoAttributes) {
  ProgramHarness harness;
  // Set before Run, because the program draws its screen in there.
  harness.pc.display.kind = platform::DisplayKind::kMonochrome;
  const ProgramRun run = harness.Run({"2", "0"});
  // The frame, the title and the menu text in their monochrome attributes.
  EXPECT_EQ(RowAttributes(run.screen, 1, 1, 1), "07");
  // Column 36 is the blank that opens the title, so it already carries the title's attribute and
  // not the frame's.
  EXPECT_EQ(RowAttributes(run.screen, 1, 36, 36), "70");
  EXPECT_EQ(RowAttributes(run.screen, 24, 2, 2), "0F");
  // Load is the current item: highlighted.
  EXPECT_EQ(RowAttributes(run.screen, 2, 3, 6), "70707070");
}

// Nor do the keys that end other programs: only Load / Exit does.
TEST(ShellTest, EscOnTheBarNeverEndsTheProgram) {
  ProgramHarness harness;
  // The menu itself returns kQuit for Esc on the bar, so it is the program's loop that must start
  // it again each time. Q is no item's hot key in either case.
  harness.pc.Keys({key::kEsc, key::kEsc, key::kEsc, key::kCtrlBreak, KeyOfChar('q'), KeyOfChar('Q'),
                   key::kEsc});
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.exit_code, platform::kScriptEnded) << "still running when the keys ran out";
  // Nothing may have gone out on the line either, unlike a real exit, which sends H0.
  EXPECT_EQ(run.line_at_stop, "");
}

// Each way must reach Exit, item 2 of Load's pull-down. With three Downs the first opens it at
// item 0 and the other two move to 2; with Enter and Up the step wraps from 0 to 2.
TEST(ShellTest, ExitFromTheLoadPullDown) {
  const std::vector<std::vector<platform::KeyCode>> ways = {
      {AltKey('l'), KeyOfChar('e')},
      {KeyOfChar('l'), KeyOfChar('e')},  // the letters alone, from the bar
      {KeyOfChar('L'), KeyOfChar('E')},
      {key::kEnter, key::kUp, key::kEnter},  // Up wraps to the last item
      {key::kDown, key::kDown, key::kDown, key::kEnter},
      {AltKey('l'), key::kEnd, key::kEnter},
  };
  for (const auto& keys : ways) {
    ProgramHarness harness;
    for (auto k : keys) harness.pc.Key(k);
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.line, "H0");
  }
}

// The key that closes the window is not used up: the menu reads it next, on the bar with Load
// current. Enter therefore opens Load again and E moves to Edit, while Esc makes the menu return
// and be run again, with nothing changed on the screen.
TEST(ShellTest, AboutWindowAndTheKeyThatClosesIt) {
  const struct {
    platform::KeyCode closing_key;
    bool pull_down_open_after;  // the key reaches the menu, on the bar with Load current
    int current_after;
  } cases[] = {
      {key::kEnter, true, 0},      // Enter opens the Load pull-down again
      {KeyOfChar('e'), false, 1},  // E chooses Edit
      {key::kEsc, false, 0},       // Esc does nothing
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    std::string header, footer, line2;
    harness.pc.Keys({AltKey('l'), KeyOfChar('a')});
    // Check only queues the function, which runs inside harness.Run at this point of the script.
    // The strings it fills are captured by reference and must outlive that call.
    harness.pc.Check([&] {
      header = RowText(platform::Video(), 6, 4, 68);
      footer = RowText(platform::Video(), 16, 4, 68);
      line2 = RowText(platform::Video(), 8, 6, 66);
    });
    harness.pc.Key(c.closing_key);
    std::string after_bar;
    bool open_after = false;
    int current_after = -1;
    harness.pc.Check([&] {
      // With the pull-down open, its frame is in column 2 and a blank in 3, so the L of its first
      // item falls on row 4, column 4.
      open_after = platform::Video().at(4, 4).ch == 'L';  // " Load Data" in the pull-down
      after_bar = RowText(platform::Video(), 7, 4, 68);
      current_after = shell::MainMenu->CurrentBarItem();
    });
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_NE(header.find("About This Program"), std::string::npos);
    // The cast is needed where char is signed: 0xC9, the double-line corner, would otherwise be
    // negative and never equal the constant.
    EXPECT_EQ(static_cast<unsigned char>(header[0]), 0xC9);
    EXPECT_NE(footer.find("Press Any Key to Continue."), std::string::npos);
    EXPECT_NE(line2.find("Kestrel"), std::string::npos);
    EXPECT_EQ(open_after, c.pull_down_open_after);
    EXPECT_EQ(current_after, c.current_after) << "the bar item current after the key";
    EXPECT_EQ(after_bar.find("About"), std::string::npos) << "the About window is gone";
    EXPECT_EQ(run.exit_code, platform::kScriptEnded);
  }
}

// The interior is 63 cells wide, columns 5 to 67. Text starts in column 6, so 61 characters end in
// 66 and the cell at index 62, column 67, must still be blank.
TEST(ShellTest, AboutLinesAreAtMostSixtyOneCharactersInWindowText) {
  ProgramHarness harness;
  harness.pc.Keys({AltKey('l'), KeyOfChar('a')});
  std::vector<std::string> rows;
  std::string attrs;
  harness.pc.Check([&] {
    for (int row = 8; row <= 14; ++row) rows.push_back(RowText(platform::Video(), row, 5, 67));
    attrs = RowAttributes(platform::Video(), 8, 6, 8);
  });
  harness.pc.Key(key::kEsc);
  harness.Run({"2", "0"});
  // Without this stop an empty list, left by a check that never ran, would let the loop below pass
  // without testing anything.
  ASSERT_EQ(rows.size(), 7u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[0], ' ') << "column 1 of the interior stays blank";
    EXPECT_EQ(row.substr(62), " ") << "at most 61 characters from column 2";
  }
  EXPECT_EQ(attrs, "1F1F1F");
}

}  // namespace

namespace {

using kestrel_test::ProgramHarness;
using platform::KeyOfChar;

// The five command sets must read through WaitForKey with a mouse and without one; only the cursor
// and the mouse setting follow the hardware.
TEST(ShellMouseTest, WithAMouseTheCursorShowsAndTheReadersAreWaitForKey) {
  for (bool mouse : {false, true}) {
    ProgramHarness harness;
    harness.pc.mouse.present = mouse;
    bool shown = false, menu_reads_wait = false, selector_m = false, selector_capital_m = false;
    harness.pc.Check([&] {
      shown = ui::MouseShown();
      menu_reads_wait = ui::MenuCommands.Reader() == shell::WaitForKey &&
                        ui::PickCommands.Reader() == shell::WaitForKey &&
                        ui::DialogCommands.Reader() == shell::WaitForKey &&
                        ui::EntryCommands.Reader() == shell::WaitForKey &&
                        ui::SelectorCommands.Reader() == shell::WaitForKey;
      // The low bytes 0x6D and 0x70 are the ASCII codes of m and p. The lookup tells case apart,
      // so capital M must not give the same command.
      selector_m = ui::SelectorCommands.CommandOf(0x326D) == ui::Command::kUser0 &&
                   ui::SelectorCommands.CommandOf(0x1970) == ui::Command::kUser1;
      selector_capital_m = ui::SelectorCommands.CommandOf(KeyOfChar('M')) == ui::Command::kUser0;
    });
    harness.Run({"2", "0"});
    EXPECT_EQ(shown, mouse);
    // Read after the run has ended: the command sets are globals and keep what the program set in
    // them.
    EXPECT_EQ(ui::MenuCommands.MouseEnabled(), mouse);
    EXPECT_TRUE(menu_reads_wait) << "mouse " << mouse;
    EXPECT_TRUE(selector_m);
    EXPECT_FALSE(selector_capital_m);
  }
}

}  // namespace

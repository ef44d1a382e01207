// The main menu in the running program: Left and Right from a pull-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/main_menu.h"
#include "tests/support/program_harness.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
namespace key = platform::key;

// Right from the Load pull-down: Edit becomes current on the bar with no
// pull-down; the next Right opens Select's. Esc on Edit cancels the opening.
TEST(MainMenuRunTest, RightFromAPullDownStopsOnEveryBarItem) {
  // The bar's items on row 2: the current one in the highlight colour.
  auto highlighted = [] {
    std::string text;
    for (int column = 2; column <= 79; ++column) {
      if (platform::Video().at(2, column).attr == 0x3F) {
        text += static_cast<char>(platform::Video().at(2, column).ch);
      }
    }
    return text;
  };
  auto pull_down = [] { return RowText(platform::Video(), 4, 2, 27); };
  struct Seen {
    std::string current, row4;
  };
  const std::string background(26, '\xB1');
  std::string select_open(15, '\xB1');  // the pull-down's frame starts at column 17
  select_open += "\xB3 by Time \xB3";

  ProgramHarness harness;
  std::vector<Seen> seen;
  auto look = [&] { harness.pc.Check([&] { seen.push_back({highlighted(), pull_down()}); }); };
  harness.pc.Key(key::kEnter);
  look();
  harness.pc.Key(key::kRight);
  look();
  harness.pc.Key(key::kRight);
  look();
  harness.pc.Keys({key::kEsc, key::kLeft, key::kLeft});
  look();
  harness.pc.Key(key::kEsc);
  look();
  harness.pc.Key(key::kRight);
  look();
  harness.pc.Key(key::kEnter);  // Edit: the station list comes up
  std::string edit_header;
  harness.pc.Check([&] { edit_header = RowText(platform::Video(), 5, 31, 49); });
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.exit_code, platform::kScriptEnded);
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].current, "Load");
  EXPECT_EQ(seen[0].row4.substr(0, 11), "\xB3 Load Data");
  EXPECT_EQ(seen[1].current, "Edit") << "Right from the Load pull-down";
  EXPECT_EQ(seen[1].row4, background) << "Edit has no pull-down";
  EXPECT_EQ(seen[2].current, "Select");
  EXPECT_EQ(seen[2].row4, select_open) << "the next Right opens Select's pull-down";
  // Esc closed Select's pull-down; Left and Left on the bar only move.
  EXPECT_EQ(seen[3].current, "Load");
  EXPECT_EQ(seen[3].row4, background);
  EXPECT_EQ(seen[4].current, "Load") << "Esc on the bar: the menu runs again";
  EXPECT_EQ(seen[5].current, "Edit");
  EXPECT_EQ(seen[5].row4, background);
  EXPECT_NE(edit_header.find("Station"), std::string::npos) << edit_header;
}

TEST(MainMenuRunTest, EscOnABarItemReachedFromAPullDownCancelsTheOpening) {
  ProgramHarness harness;
  bool open_on_edit = true, open_on_select = true;
  std::string current;
  harness.pc.Keys({key::kEnter, key::kRight, key::kEsc});
  harness.pc.Check([&] { open_on_edit = shell::MainMenu->PullDownOpen(); });
  harness.pc.Key(key::kRight);
  harness.pc.Check([&] {
    open_on_select = shell::MainMenu->PullDownOpen();
    current = RowText(platform::Video(), 4, 18, 27);
  });
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.exit_code, platform::kScriptEnded);
  EXPECT_FALSE(open_on_edit);
  EXPECT_FALSE(open_on_select) << "Right after Esc only moves along the bar";
  EXPECT_EQ(current, std::string(10, '\xB1'));
  EXPECT_EQ(RowAttributes(run.screen, 2, 19, 24), "3F3F3F3F3F3F") << "Select is current";
}

}  // namespace

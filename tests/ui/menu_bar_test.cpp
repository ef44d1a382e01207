#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"

namespace {

namespace key = platform::key;
using platform::AltKey;
using platform::KeyCode;
using platform::KeyOfChar;
using ui::Command;

// A bar of three items starting with A, one with a pull-down of two items
// starting with B, and a plain item; no behaviour options unless a test sets them.
class MenuBarTest : public kestrel_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_EQ(ui::MenuBar::Create(menu, ui::Rect{2, 2, 60, 2}, ui::MenuOrientation::kHorizontal,
                                  ui::ProgramColors),
              ui::kStatusOk);
    menu->AddItem("Alpha", 2, 1, 101);
    menu->AddItem("Apple", 10, 1, 102);
    ASSERT_EQ(menu->BeginPullDown(ui::Rect{10, 4, 20, 5}), ui::kStatusOk);
    menu->AddItem("Bee", 1, 1, 201);
    menu->AddItem("Bird", 2, 1, 202);
    menu->EndPullDown();
    menu->AddItem("Avocado", 18, 1, 103);
    menu->AddItem("Zebra", 30, 1, 104);
    ASSERT_EQ(menu->Status(), ui::kStatusOk);
    menu->Draw();
  }
  bool Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) pc.Key(k);
    return RunsToEnd([this] { menu->Process(); });
  }
  std::unique_ptr<ui::MenuBar> menu;
};

TEST_F(MenuBarTest, ALetterSearchesFromTheItemAfterTheCurrentOne) {
  struct Case {
    std::vector<KeyCode> keys;
    int bar_item;
  } const cases[] = {
      {{KeyOfChar('a')}, 1},
      {{KeyOfChar('a'), KeyOfChar('a')}, 2},
      {{KeyOfChar('a'), KeyOfChar('A'), KeyOfChar('a')}, 0},  // wraps
      {{KeyOfChar('z'), KeyOfChar('a')}, 0},
      {{KeyOfChar('q')}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(Run(c.keys));  // without kHotKeyChooses a letter only moves
    EXPECT_EQ(menu->CurrentBarItem(), c.bar_item);
    EXPECT_FALSE(menu->PullDownOpen());
  }
}

TEST_F(MenuBarTest, WithoutTheOptionsArrowsOnlyCloseAndChoosingKeepsThePullDown) {
  EXPECT_FALSE(Run({key::kRight, key::kEnter, key::kRight}));
  EXPECT_EQ(menu->CurrentBarItem(), 2);
  EXPECT_FALSE(menu->PullDownOpen());

  SetUp();
  EXPECT_FALSE(Run({key::kRight, key::kDown, AltKey('z')}));  // Alt works on the bar only
  EXPECT_TRUE(menu->PullDownOpen());

  SetUp();
  EXPECT_TRUE(Run({key::kRight, key::kEnter, key::kDown, key::kEnter}));
  EXPECT_EQ(menu->ChosenCode(), 202u);
  EXPECT_TRUE(menu->PullDownOpen());
  EXPECT_EQ(kestrel_test::ScreenText(5, 10, 14), " Bird");
  EXPECT_TRUE(Run({key::kUp, key::kEnter}));  // the next run goes on in it
  EXPECT_EQ(menu->ChosenCode(), 201u);
}

TEST_F(MenuBarTest, ArrowsFromAPullDownOpenTheNextOneTheyReach) {
  menu->SetOptions(ui::kArrowsOpenPullDowns);
  // From Apple's pull-down every other item has none: each becomes current
  // on the bar, and Right goes round to Apple's pull-down again.
  const struct {
    std::vector<KeyCode> keys;
    int bar_item;
    bool open;
  } cases[] = {
      {{key::kRight, key::kEnter, key::kRight}, 2, false},
      {{key::kRight, key::kEnter, key::kRight, key::kRight}, 3, false},
      {{key::kRight, key::kEnter, key::kRight, key::kRight, key::kRight}, 0, false},
      {{key::kRight, key::kEnter, key::kRight, key::kRight, key::kRight, key::kRight}, 1, true},
      {{key::kRight, key::kEnter, key::kLeft}, 0, false},
      {{key::kRight, key::kEnter, key::kLeft, key::kLeft}, 3, false},
      // Esc on the way cancels the opening, and does not end the run.
      {{key::kRight, key::kEnter, key::kLeft, key::kEsc, key::kRight}, 1, false},
  };
  for (const auto& c : cases) {
    SetUp();
    menu->SetOptions(ui::kArrowsOpenPullDowns);
    EXPECT_FALSE(Run(c.keys));
    EXPECT_EQ(menu->CurrentBarItem(), c.bar_item);
    EXPECT_EQ(menu->PullDownOpen(), c.open);
  }
  // Esc again on the bar ends the run as always.
  SetUp();
  menu->SetOptions(ui::kArrowsOpenPullDowns);
  EXPECT_TRUE(Run({key::kRight, key::kEnter, key::kRight, key::kEsc, key::kEsc}));
  EXPECT_EQ(menu->LastCommand(), Command::kQuit);
}

TEST_F(MenuBarTest, AnItemThatCannotBeAddedSoundsTheToneAndSetsTheStatus) {
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory);
  EXPECT_EQ(menu->AddItem("Late", 40, 1, 105), ui::kStatusOutOfMemory);
  EXPECT_EQ(menu->AddItem("Later", 50, 1, 106), ui::kStatusOk);
  EXPECT_EQ(menu->Status(), ui::kStatusOutOfMemory);
  ASSERT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_EQ(menu->BeginPullDown(ui::Rect{70, 4, 85, 5}), ui::kStatusWindowDoesNotFit);
  EXPECT_EQ(menu->PullDownWindow(), nullptr);
  EXPECT_EQ(menu->Status(), ui::kStatusOutOfMemory);  // the first failure stays
}

}  // namespace

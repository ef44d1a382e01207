#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/key_decoder.h"
#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/testing_hooks.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenAttrs;
using kestrel_test::ScreenText;
using platform::AltKey;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;
using ui::Command;

// Bar items by index.
constexpr int kLoad = 0, kEdit = 1, kSelect = 2, kParameters = 3, kDown = 8;

class MainMenuTest : public kestrel_test::UiTest {
 protected:
  // The table tests call this again for each row, which replaces the menu with a fresh one
  // standing on Load with nothing open. Without that a row would start where the one before it
  // stopped, because a menu keeps its place between runs.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_EQ(shell::BuildMainMenu(menu), ui::kStatusOk);
    // Drawn before any key is read, so a test can record the bare bar first and compare with it
    // later.
    menu->Draw();
  }
  // Runs the menu over `keys`; true when it returned before they ran out.
  bool Run(const std::vector<KeyCode>& keys) {
    // The whole script is queued before Process starts. A false result therefore means that the
    // menu took the keys and was still waiting for more.
    for (KeyCode k : keys) pc.Key(k);
    return RunsToEnd([this] { menu->Process(); });
  }
  std::unique_ptr<ui::MenuBar> menu;
};

// The screen with the Load pull-down open over the shaded background:
// the bar on rows 1 to 3 with its shadow on row 4 from column 3, the
// pull-down's frame on rows 3 to 7 from column 2 to 14 with its shadow in
// columns 15 and 16 down to row 8 and on row 8 from column 4 to 16.
const char* const kLoadOpenText[] = {
    "{================================== Kestrel ===================================}",
    "| Load    Edit    Select    Parameters    Memory    Freq     Up -Channel- Down |",
    "[{===========}=================================================================]",
    "#| Load Data |##################################################################",
    "#| About     |##################################################################",
    "#| Exit      |##################################################################",
    "#[===========]##################################################################",
    "################################################################################",
};
// f window text 1F, h hot key 1E, H highlight 3F, F frame 13, T title 30,
// S shadow 08, . background 07.
const char* const kLoadOpenAttrs[] = {
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFTTTTTTTTTFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    "FfHHHHffffhfffffffhfffffffffhfffffffffffffhfffffffffhffffffffhfffhffffffffhffffF",
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    ".FHHHHHHHHHHHFSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    ".FfhfffffffffFSS................................................................",
    ".FfhfffffffffFSS................................................................",
    ".FFFFFFFFFFFFFSS................................................................",
    "...SSSSSSSSSSSSS................................................................",
};
// An attribute byte holds the background in its high digit and the foreground in its low one: 0x1F
// is white on blue, and the highlight 0x3F is white on cyan.
const kestrel_test::AttrLegend kColourLegend{{'f', 0x1F}, {'h', 0x1E}, {'H', 0x3F}, {'F', 0x13},
                                             {'T', 0x30}, {'S', 0x08}, {'.', 0x07}};

// Enter opens the pull-down without choosing, so the menu is still waiting and its picture is
// still up when the rows are compared. Row 3 is shared: the pull-down's top edge lies over the
// bar's bottom edge. The shadow changes attributes and leaves characters, which is why shadowed
// cells still read as # in the text table.
TEST_F(MainMenuTest, LoadPullDownOverTheBarWithBothShadows) {
  EXPECT_FALSE(Run({key::kEnter}));
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(ScreenText(row), kLoadOpenText[row - 1]) << "row " << row;
    EXPECT_EQ(ScreenAttrs(row, kColourLegend), kLoadOpenAttrs[row - 1]) << "row " << row;
  }
}

TEST_F(MainMenuTest, MonochromeTakesTheMonoAttributes) {
  // SetUp has already drawn the bar in colour, so it has to be drawn again after the switch for
  // the mono attributes to reach the screen.
  UseMonochrome();
  menu->Draw();
  // frame 07, title 70, text and hot key 0F, highlight 70, shadow 0F.
  const kestrel_test::AttrLegend legend{{'.', 0x07}, {'T', 0x70}, {'t', 0x0F}};
  // The title with its two blanks fills columns 36 to 44, which leaves two frame cells on each
  // side of it in this range.
  EXPECT_EQ(ScreenAttrs(1, legend, 34, 46), "..TTTTTTTTT..");
  // Text and hot keys share 0F here, so the E of Edit in column 11 reads as t like its neighbours;
  // only Load, the current item, stands out.
  EXPECT_EQ(ScreenAttrs(2, legend, 1, 12), ".tTTTTtttttt");
  EXPECT_EQ(ScreenAttrs(4, legend, 1, 6), "..tttt");
}

// Rows 1 to 8 take in all that opening Load touches: the frame down to row 7 and the shadow on row
// 8. Text and attributes are joined per row, so a shadow left behind fails the test even where the
// characters are right.
TEST_F(MainMenuTest, ClosingThePullDownRestoresTheScreenBeneath) {
  std::vector<std::string> before;
  for (int row = 1; row <= 8; ++row)
    before.push_back(ScreenText(row) + ScreenAttrs(row, kColourLegend));
  EXPECT_FALSE(Run({key::kEnter, key::kEsc}));
  EXPECT_FALSE(menu->PullDownOpen());
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(ScreenText(row) + ScreenAttrs(row, kColourLegend), before[row - 1]) << "row " << row;
  }
}

// One script that must make the menu return, and the item code it must return with.
struct Choice {
  const char* what;
  std::vector<KeyCode> keys;
  std::uint32_t code;
};

// A letter goes to the open level first: E is Edit on the bar but Exit inside Load's pull-down.
// Down on the bar opens the pull-down at item 0, so of four Downs the last three step 1, 2 and
// back to 0, Load Data. Where a key should do nothing, a hot key follows it, and its code shows
// that the dead key was passed over.
TEST_F(MainMenuTest, KeysThatChooseAnItem) {
  const Choice cases[] = {
      {"E on the bar", {KeyOfChar('E')}, shell::kEditItem},
      {"e on the bar", {KeyOfChar('e')}, shell::kEditItem},
      {"E in the Load pull-down", {key::kEnter, KeyOfChar('E')}, shell::kExitItem},
      {"C, the second letter", {KeyOfChar('c')}, shell::kChannelItem},
      {"X does nothing", {KeyOfChar('X'), KeyOfChar('F')}, shell::kFreqItem},
      {"Enter twice", {key::kEnter, key::kEnter}, shell::kLoadDataItem},
      {"Down opens, Up wraps", {key::kDown, key::kUp, key::kEnter}, shell::kExitItem},
      {"Down wraps",
       {key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter},
       shell::kLoadDataItem},
      {"End in a pull-down", {key::kEnter, key::kEnd, key::kEnter}, shell::kExitItem},
      {"Ctrl-Q Ctrl-C then Ctrl-Q Ctrl-R",
       {key::kEnter, CtrlKey('q'), CtrlKey('c'), CtrlKey('q'), CtrlKey('r'), key::kEnter},
       shell::kLoadDataItem},
      {"Right to Edit", {key::kRight, key::kEnter}, shell::kEditItem},
      {"Left wraps to Down", {key::kLeft, key::kEnter}, shell::kDownItem},
      {"End on the bar", {key::kEnd, key::kEnter}, shell::kDownItem},
      {"Alt-F from the bar", {AltKey('f')}, shell::kFreqItem},
      {"Alt-F from a pull-down", {key::kEnter, AltKey('f')}, shell::kFreqItem},
      {"Select by Name", {AltKey('s'), KeyOfChar('n')}, shell::kByNameItem},
      {"Select by Time", {KeyOfChar('s'), key::kEnter}, shell::kByTimeItem},
      {"F1 does nothing", {key::kF1, KeyOfChar('u')}, shell::kUpItem},
  };
  for (const Choice& c : cases) {
    SetUp();
    EXPECT_TRUE(Run(c.keys)) << c.what;
    EXPECT_EQ(menu->LastCommand(), Command::kSelect) << c.what;
    EXPECT_EQ(menu->ChosenCode(), c.code) << c.what;
    EXPECT_FALSE(menu->PullDownOpen()) << c.what << ": the pull-down closes before the return";
    // Keys with no meaning here, such as X and F1, are passed over silently; an error tone would
    // show up in this list.
    EXPECT_TRUE(pc.speaker.tones.empty()) << c.what;
  }
}

// One script that must leave the menu waiting, and the place where it must then stand.
struct Where {
  const char* what;
  std::vector<KeyCode> keys;
  int bar_item;
  int pull_down_item;  // -1: no pull-down open
};

// Leaving a pull-down sideways keeps an opening pending: the menu stops on a neighbour that has no
// pull-down, and a further step in that direction opens the next one that has. From Select, item
// 2, seven Rights pass 3 to 8 and wrap to 0, where Load opens. Esc drops the pending opening, and
// Home moves to Load without opening it.
TEST_F(MainMenuTest, KeysThatMoveAndOpen) {
  const Where cases[] = {
      {"X on the bar does nothing", {KeyOfChar('X')}, kLoad, -1},
      {"Enter on Load opens it", {key::kEnter}, kLoad, 0},
      {"Esc in a pull-down closes only it", {key::kEnter, key::kEsc}, kLoad, -1},
      {"Right from Load's pull-down stops on Edit", {key::kEnter, key::kRight}, kEdit, -1},
      {"and the next Right opens Select's",
       {key::kEnter, key::kRight, key::kRight},
       kSelect,
       0},
      {"Esc on Edit cancels the opening",
       {key::kEnter, key::kRight, key::kEsc, key::kRight},
       kSelect,
       -1},
      {"Right from Select's pull-down stops on Parameters", {AltKey('s'), key::kRight}, kParameters,
       -1},
      {"and goes on over the bar to Load's",
       {AltKey('s'), key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight,
        key::kRight},
       kLoad,
       0},
      {"Left from Select's pull-down stops on Edit", {AltKey('s'), key::kLeft}, kEdit, -1},
      {"and the next Left opens Load's", {AltKey('s'), key::kLeft, key::kLeft}, kLoad, 0},
      {"Left from Load's pull-down wraps to Down", {key::kEnter, key::kLeft}, kDown, -1},
      {"Home on the way only moves", {key::kEnter, key::kRight, key::kHome}, kLoad, -1},
      {"Right on the bar only moves", {key::kRight, key::kRight}, kSelect, -1},
      {"Alt-L from Select's pull-down", {AltKey('s'), AltKey('l')}, kLoad, 0},
      {"Alt-L from the bar", {key::kRight, AltKey('l')}, kLoad, 0},
      {"L opens Load", {key::kRight, KeyOfChar('l')}, kLoad, 0},
      {"Up on the bar opens", {key::kUp}, kLoad, 0},
      {"Ctrl-X moves down", {key::kEnter, CtrlKey('x')}, kLoad, 1},
      {"Alt-X is no hot key", {key::kEnter, AltKey('x')}, kLoad, 0},
      {"a letter no item has", {key::kEnter, KeyOfChar('z')}, kLoad, 0},
      {"Home in the bar", {key::kEnd, key::kHome}, kLoad, -1},
  };
  for (const Where& c : cases) {
    SetUp();
    // Checked first, because the positions below describe a menu still waiting, not one that has
    // returned.
    EXPECT_FALSE(Run(c.keys)) << c.what << ": the menu returned";
    EXPECT_EQ(menu->CurrentBarItem(), c.bar_item) << c.what;
    EXPECT_EQ(menu->CurrentPullDownItem(), c.pull_down_item) << c.what;
  }
}

// The bytes a terminal sends, through the terminal's key decoder into the
// menu: Ctrl-Q Ctrl-C goes to the last item, a Ctrl-C of its own is
// Ctrl-Break, which the menu does not bind.
TEST_F(MainMenuTest, TerminalBytesOfTheTwoKeyMoves) {
  struct Bytes {
    const char* what;
    std::string bytes;
    int bar_item;
    int pull_down_item;
  };
  const std::string alt_s = {'\x1b', 's'};
  const Bytes cases[] = {
      {"Ctrl-Q Ctrl-C in Select's pull-down", alt_s + "\021\003", kSelect, 1},
      {"kitty's Ctrl-Q Ctrl-C", alt_s + "\033[113;5u\033[99;5u", kSelect, 1},
      {"modifyOtherKeys' Ctrl-Q Ctrl-C", alt_s + "\033[27;5;113~\033[27;5;99~", kSelect, 1},
      {"then Ctrl-Q Ctrl-R", alt_s + "\021\003\021\022", kSelect, 0},
      {"Ctrl-Q Ctrl-C on the bar", "\021\003", kDown, -1},
      {"Ctrl-C alone", alt_s + "\003", kSelect, 0},
      {"Ctrl-C after Ctrl-Q Ctrl-Q", alt_s + "\021\021\003", kSelect, 0},
  };
  for (const Bytes& c : cases) {
    SetUp();
    platform::KeyDecoder decoder;
    std::vector<platform::InputEvent> events;
    for (const char byte : c.bytes) decoder.Feed(static_cast<std::uint8_t>(byte), events);
    decoder.Timeout(events);
    std::vector<KeyCode> keys;
    for (const platform::InputEvent& event : events) keys.push_back(event.key);
    EXPECT_FALSE(Run(keys)) << c.what << ": the menu returned";
    EXPECT_EQ(menu->CurrentBarItem(), c.bar_item) << c.what;
    EXPECT_EQ(menu->CurrentPullDownItem(), c.pull_down_item) << c.what;
  }
}

// The first Esc closes the pull-down and the second, now on the bar, ends Process with kQuit. The
// current item stays on Load.
TEST_F(MainMenuTest, EscOnTheBarReturnsQuit) {
  EXPECT_TRUE(Run({key::kEnter, key::kEsc, key::kEsc}));
  EXPECT_EQ(menu->LastCommand(), Command::kQuit);
  EXPECT_EQ(menu->CurrentBarItem(), kLoad);
}

// There is no SetUp between the two runs, since the same menu object has to carry its place over.
// Alt-S opens Select at item 0 and Down moves to item 1, so the later Enter must open it at 1
// again.
TEST_F(MainMenuTest, RemembersWhereItWasBetweenRuns) {
  EXPECT_TRUE(Run({AltKey('s'), key::kDown, key::kEnter}));
  EXPECT_EQ(menu->ChosenCode(), shell::kByNameItem);
  // A called screen opens over the bar alone.
  EXPECT_EQ(ScreenText(4, 17, 28), "############");
  EXPECT_FALSE(Run({key::kEnter}));
  EXPECT_EQ(menu->CurrentBarItem(), kSelect);
  EXPECT_EQ(menu->CurrentPullDownItem(), 1);
  // Item 0 is on row 4, so item 1 is on row 5; the frame stands in column 17 and the text starts
  // in 18.
  EXPECT_EQ(ScreenText(5, 18, 26), " by Name ");
}

TEST_F(MainMenuTest, TheMouseChoosesWhatItClicksAndItsRightButtonQuits) {
  pc.mouse.present = true;
  ui::InitToolkit();
  ui::MenuCommands.EnableMouse();
  // The fields are button, row and column. Freq covers columns 53 to 56 of row 2, Load starts at
  // column 3, and About is on row 5 of the open pull-down.
  const platform::MouseEvent freq{platform::MouseEvent::kLeft, 2, 55};
  const platform::MouseEvent load{platform::MouseEvent::kLeft, 2, 3};
  const platform::MouseEvent about{platform::MouseEvent::kLeft, 5, 9};
  const platform::MouseEvent nothing{platform::MouseEvent::kLeft, 12, 40};
  const platform::MouseEvent right{platform::MouseEvent::kRight, 12, 40};

  // A click on the bare background must not end the run; the click on Freq queued behind it is
  // what does.
  pc.Click(nothing);
  pc.Click(freq);
  EXPECT_TRUE(RunsToEnd([this] { menu->Process(); }));
  EXPECT_EQ(menu->LastCommand(), Command::kSelect);
  EXPECT_EQ(menu->ChosenCode(), shell::kFreqItem);

  pc.Click(load);
  pc.Click(about);
  EXPECT_TRUE(RunsToEnd([this] { menu->Process(); }));
  EXPECT_EQ(menu->ChosenCode(), shell::kAboutItem);

  pc.Click(load);
  pc.Click(right);  // closes the pull-down
  pc.Click(right);  // leaves the menu
  EXPECT_TRUE(RunsToEnd([this] { menu->Process(); }));
  EXPECT_EQ(menu->LastCommand(), Command::kQuit);
  EXPECT_EQ(menu->CurrentBarItem(), kLoad);
}

// Load's L is missing because the highlight covers its hot-key colour. The other eight letters
// come out in bar order, and with L they are all different, which is what lets one letter pick one
// item.
TEST_F(MainMenuTest, TheBarItemsCarryTheirCodesAndPlaces) {
  // Hot-key letters by the hot-key colour on row 2.
  std::string hot;
  for (int column = 1; column <= 80; ++column) {
    if (platform::Video().at(2, column).attr == 0x1E) hot += ScreenText(2, column, column);
  }
  EXPECT_EQ(hot, "ESPMFUCD");  // Load is current, drawn whole in the highlight
}

using MainMenuBuildTest = kestrel_test::UiTest;

// `after` counts the creations that succeed before the failing one. The bar is 0, Load 1, its
// pull-down 2 and its three items 3 to 5; Edit is 6, Select 7, its pull-down 8, and so on to Down
// at 16. Adding or moving an item shifts these numbers.
TEST_F(MainMenuBuildTest, BuildFailuresReportTheFirstFailedStepAndKeepNoMenu) {
  struct Case {
    const char* what;
    int after;
    std::uint16_t status;
  } const cases[] = {
      {"the bar does not fit", 0, ui::kStatusWindowDoesNotFit},
      {"no memory for the bar", 0, ui::kStatusOutOfMemory},
      {"no memory for the Load item", 1, ui::kStatusOutOfMemory},
      {"no memory for the Load pull-down", 2, ui::kStatusOutOfMemory},
      {"no memory for Load Data", 3, ui::kStatusOutOfMemory},
      {"no memory for the Select pull-down", 8, ui::kStatusOutOfMemory},
      {"no memory for Freq", 13, ui::kStatusOutOfMemory},
      {"no memory for Down", 16, ui::kStatusOutOfMemory},
  };
  for (const Case& c : cases) {
    ui::InitToolkit();
    // Cleared for each case, so the count below holds only this build's tone.
    pc.speaker.tones.clear();
    ui::testing_hooks::FailNextCreations(1, c.status, c.after);
    std::unique_ptr<ui::MenuBar> menu;
    EXPECT_EQ(shell::BuildMainMenu(menu), c.status) << c.what;
    EXPECT_EQ(menu, nullptr) << c.what;
    // A step inside the menu sounds the error tone; the bar's own creation does not.
    EXPECT_EQ(pc.speaker.tones.size(), c.after > 0 ? 1u : 0u) << c.what;
  }
  ui::InitToolkit();
  std::unique_ptr<ui::MenuBar> menu;
  // Steps 0 to 16 make up the menu, so a failure set for step 17 is not reached and the build
  // succeeds. This pins the total at 17 creations.
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory, 17);  // one step beyond the menu
  EXPECT_EQ(shell::BuildMainMenu(menu), ui::kStatusOk);
}

}  // namespace

/*
 * Drives a dialog box of two radio-button clusters and two push buttons with scripted keys and
 * clicks, then looks at the selected control, the bytes behind the clusters, the ending command
 * and the screen. Input is queued on pc first and handled once Run starts the dialog's Process, so
 * a value needed from the middle of a run is taken by a pc.Check callback queued between the keys.
 * The tests that go through a table call SetUp again for each row, because a run can change the
 * bytes and the selection.
 */
#include "ui/dialog_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"

namespace {

namespace key = platform::key;
using platform::AltKey;
using platform::KeyCode;
using platform::KeyOfChar;
using ui::Command;

// Ten different values stand first in the eleven pairs, 0x70 twice, and the legend of the drawing
// test gives each of them a letter.
const ui::DialogColorSet kColors{{{
    {0x1F, 0x0F},
    {0x20, 0x07},
    {0x2B, 0x07},
    {0x2E, 0x0F},
    {0x2F, 0x0F},
    {0x70, 0x70},
    {0x10, 0x70},
    {0x30, 0x07},
    {0x70, 0x07},
    {0x3E, 0x0F},
    {0x3F, 0x07},
}}};

// Two clusters and two buttons: controls 0 "&Mode" (7 buttons), 1 "&Band"
// (4 buttons), 2 "O&K" (default, 3) and 3 "Cance&l" (4). Interior columns 11
// to 50, rows 5 to 14.
class DialogBoxTest : public kestrel_test::UiTest {
 protected:
  // Called by the test framework and again for each row of a table, so it must undo what a run
  // leaves behind: the old dialog goes before a new one is made, and both bytes get their starting
  // values back.
  void SetUp() override {
    UiTest::SetUp();
    dialog.reset();
    mode = 4;
    band = 0;
    ASSERT_EQ(ui::DialogBox::Create(dialog, ui::Rect{11, 5, 50, 14}, ui::kFramedClearedWindow,
                                    ui::ProgramColors, kColors),
              ui::kStatusOk);
    dialog->AddCluster("&Mode", 2, 6, 3, 3, 10, 7, 10, mode,
                       {"RTTY", "CW", "USB", "LSB", "AM", "FM", "FAX"});
    dialog->AddCluster("&Band", 2, 16, 3, 15, 11, 4, 11, band, {"Wide", "Inter", "Narr", "Aux"});
    dialog->AddPushButton("O&K", 8, 16, 8, Command::kSelect, true);
    dialog->AddPushButton("Cance&l", 8, 28, 8, Command::kQuit, false);
    ASSERT_EQ(dialog->Status(), ui::kStatusOk);
    dialog->Draw();
  }
  // The keys go behind whatever the test has queued already, so an empty list plays just that.
  bool Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) pc.Key(k);
    return RunsToEnd([this] { dialog->Process(); });
  }
  // The control selected once the keys are handled (the run then ends with Esc).
  int ControlAfter(const std::vector<KeyCode>& keys) {
    int control = -1;
    for (KeyCode k : keys) pc.Key(k);
    // Queued behind the keys and ahead of Esc, so the control is read while the dialog is still
    // running.
    pc.Check([&] { control = dialog->CurrentControl(); });
    Run({key::kEsc});
    return control;
  }

  // Declared ahead of the dialog and so destroyed after it, since the clusters write their choices
  // to these bytes.
  std::uint8_t mode = 4, band = 0;
  std::unique_ptr<ui::DialogBox> dialog;
};

// From control 0 of four, three Tabs reach control 3 and a fourth returns to 0, while one
// Shift-Tab goes straight to 3.
TEST_F(DialogBoxTest, TabAndShiftTabGoRoundTheControlsInTheirOrder) {
  const struct {
    std::vector<KeyCode> keys;
    int control;
  } cases[] = {
      {{}, 0},
      {{key::kTab}, 1},
      {{key::kTab, key::kTab, key::kTab}, 3},
      {{key::kTab, key::kTab, key::kTab, key::kTab}, 0},
      {{key::kShiftTab}, 3},
      {{key::kShiftTab, key::kShiftTab}, 2},
      {{key::kRight}, 1},
      {{key::kLeft}, 3},
      {{key::kTab, key::kTab, key::kDown}, 3},  // on a button the arrows move between controls
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(ControlAfter(c.keys), c.control) << c.keys.size();
  }
}

TEST_F(DialogBoxTest, ArrowsWithinAClusterMoveTheChoiceAndSetTheByte) {
  const struct {
    std::uint8_t start;
    std::vector<KeyCode> keys;
    std::uint8_t mode;
  } cases[] = {
      {4, {key::kDown}, 5},
      {4, {key::kUp, key::kUp}, 2},
      {6, {key::kDown}, 0},  // wraps
      {0, {key::kUp}, 6},
      {4, {key::kHome}, 0},
      {4, {key::kEnd}, 6},
      {9, {key::kDown}, 0},  // a value no button has: the first
      {9, {KeyOfChar(' ')}, 0},
      {3, {KeyOfChar(' ')}, 3},
      {4, {key::kTab, key::kDown}, 4},  // the other cluster's arrows leave this one alone
  };
  for (const auto& c : cases) {
    SetUp();
    // Must follow SetUp, which puts 4 back. The dialog has been drawn by then, but the run works
    // from the new value: 6 and Down give 0.
    mode = c.start;
    ControlAfter(c.keys);
    EXPECT_EQ(mode, c.mode) << int{c.start};
  }
}

// Enter presses the selected button, or the default one while a cluster is selected, so one Tab
// and Enter still give kSelect.
TEST_F(DialogBoxTest, EndingsAndTheirCommands) {
  const struct {
    std::vector<KeyCode> keys;
    Command command;
  } cases[] = {
      {{key::kEnter}, Command::kSelect},  // the default button
      {{key::kTab, key::kEnter}, Command::kSelect},
      {{key::kShiftTab, key::kEnter}, Command::kQuit},  // the selected button
      {{key::kShiftTab, KeyOfChar(' ')}, Command::kQuit},
      {{key::kCtrlEnter}, Command::kSelect},
      {{key::kEsc}, Command::kQuit},
      {{KeyOfChar('l')}, Command::kQuit},
      {{KeyOfChar('L')}, Command::kQuit},
      {{AltKey('l')}, Command::kQuit},
      {{KeyOfChar('k')}, Command::kSelect},
      {{AltKey('k')}, Command::kSelect},
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_TRUE(Run(c.keys));
    EXPECT_EQ(dialog->LastCommand(), c.command);
  }
  // Pins the numbers themselves, which comparing names cannot do.
  EXPECT_EQ(static_cast<int>(Command::kSelect), 3);
  EXPECT_EQ(static_cast<int>(Command::kQuit), 4);
}

TEST_F(DialogBoxTest, AClusterHotKeyMovesToItWithoutEnding) {
  const struct {
    KeyCode key;
    int control;
  } cases[] = {{KeyOfChar('b'), 1},
               {KeyOfChar('B'), 1},
               {AltKey('b'), 1},
               {KeyOfChar('m'), 0},
               {KeyOfChar('x'), 0}};
  for (const auto& c : cases) {
    SetUp();
    // Two Tabs first put the selection on OK, control 2, so a move to either cluster shows; x is
    // no control's letter and leaves it there.
    EXPECT_EQ(ControlAfter({key::kTab, key::kTab, c.key}), c.key == KeyOfChar('x') ? 2 : c.control);
  }
}

TEST_F(DialogBoxTest, ClustersAndButtonsDrawInTheDialogColours) {
  // Screen cell of interior (row, column) is (4 + row, 10 + column).
  const kestrel_test::AttrLegend legend = {{'t', 0x1F}, {'p', 0x3F}, {'h', 0x3E}, {'r', 0x30},
                                           {'R', 0x70}, {'b', 0x20}, {'d', 0x2B}, {'k', 0x2E},
                                           {'s', 0x2F}, {'_', 0x10}};
  auto cells = [](int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
      text.push_back(static_cast<char>(platform::Video().at(row, column).ch));
    }
    return text;
  };
  // The first cluster is selected: its prompt highlighted, its choice marked.
  EXPECT_EQ(cells(6, 16, 19), "Mode");
  EXPECT_EQ(kestrel_test::ScreenAttrs(6, legend, 16, 19), "hppp");
  EXPECT_EQ(cells(6, 26, 29), "Band");
  EXPECT_EQ(kestrel_test::ScreenAttrs(6, legend, 26, 29), "httt");
  // The buttons start at interior (3, 3), hence screen (7, 13), one to a row; mode 4 puts the mark
  // on row 7 + 4 = 11.
  EXPECT_EQ(cells(7, 13, 22), "( ) RTTY  ");
  EXPECT_EQ(cells(11, 13, 22), "(\x07) AM    ");
  EXPECT_EQ(kestrel_test::ScreenAttrs(11, legend, 13, 22), std::string(10, 'R'));
  EXPECT_EQ(kestrel_test::ScreenAttrs(10, legend, 13, 22), std::string(10, 'r'));
  EXPECT_EQ(cells(7, 25, 35), "(\x07) Wide   ");
  EXPECT_EQ(kestrel_test::ScreenAttrs(7, legend, 25, 35), std::string(11, 'r'));
  EXPECT_EQ(kestrel_test::ScreenAttrs(10, legend, 25, 35), std::string(11, 'r'));  // "Aux"
  EXPECT_EQ(cells(12, 13, 22), "( ) FM    ");
  // The default button between its markers, its hot key, and the shadows.
  EXPECT_EQ(cells(12, 26, 34), "\x10  OK  \x11\xDC");
  EXPECT_EQ(kestrel_test::ScreenAttrs(12, legend, 26, 34), "ddddkddd_");
  EXPECT_EQ(cells(13, 27, 34), std::string(8, '\xDF'));
  EXPECT_EQ(cells(12, 38, 46), " Cancel \xDC");
  EXPECT_EQ(kestrel_test::ScreenAttrs(12, legend, 38, 46), "bbbbbbkb_");
  EXPECT_EQ(platform::Video().cursor_row, 11);
  EXPECT_EQ(platform::Video().cursor_column, 14);

  // Moving on: the choice moves with the arrows, the button lights up when selected.
  std::string mode_rows, cancel;
  // Down takes the mark from AM on row 11 to FM on row 12. The callbacks fill the strings during
  // Run below, so the comparisons must come after it.
  pc.Keys({key::kDown});
  pc.Check([&] { mode_rows = cells(11, 13, 14) + cells(12, 13, 14); });
  pc.Keys({key::kShiftTab});
  pc.Check([&] { cancel = kestrel_test::ScreenAttrs(12, legend, 38, 46); });
  Run({key::kEsc});
  EXPECT_EQ(mode_rows, "( (\x07");
  EXPECT_EQ(cancel, "ssssssks_");
}

TEST_F(DialogBoxTest, TheMouseChoosesRadioButtonsAndPressesPushButtons) {
  pc.mouse.present = true;
  ui::InitToolkit();
  ui::DialogCommands.EnableMouse();
  // Band's buttons begin on row 7, so row 9 is the third, value 2.
  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 9, 28});  // "Narr"
  int control = -1;
  pc.Check([&] { control = dialog->CurrentControl(); });
  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 12, 40});  // Cancel
  // No Esc is added: the click on Cancel has to end the run.
  EXPECT_TRUE(Run({}));
  EXPECT_EQ(control, 1);
  EXPECT_EQ(band, 2);
  EXPECT_EQ(dialog->LastCommand(), Command::kQuit);
}

}  // namespace

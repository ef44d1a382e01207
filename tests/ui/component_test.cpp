// The one loop every component runs in, and each kind of component driven
// by commands alone, without a key being read.
#include "ui/component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/ui/scripted_commands.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/dialog_box.h"
#include "ui/entry_screen.h"
#include "ui/menu_bar.h"
#include "ui/pick_list.h"
#include "ui/program_colors.h"
#include "ui/selector.h"

namespace {

using kestrel_test::ScriptedCommands;
using platform::KeyOfChar;
using ui::Command;
using ui::Outcome;

// Writes down what the loop asks of it; a user command sets a pending
// next-field, quit and done end the run.
class Recorder : public ui::Component {
 public:
  explicit Recorder(ui::CommandSource& commands) : Component(commands) {}
  std::vector<std::string> calls;

 protected:
  void BeginRun() override { calls.push_back("begin"); }
  void BeforeCommand() override { calls.push_back("before"); }
  Outcome Handle(Command command, platform::KeyCode key) override {
    calls.push_back(std::to_string(static_cast<int>(command)) + "/" + std::to_string(key));
    if (command == Command::kUser0) SetPendingCommand(Command::kNextField);
    // Done leaves a command pending as it ends: the loop drops it.
    if (command == Command::kDone) SetPendingCommand(Command::kUser0);
    if (command == Command::kQuit || command == Command::kDone) return Outcome::EndWith(command);
    return Outcome::GoOn();
  }
};

class ComponentTest : public kestrel_test::UiTest {};

TEST_F(ComponentTest, TheLoopHandsOnCommandsAndAPendingOneComesFirst) {
  ScriptedCommands commands{{Command::kChar, KeyOfChar('a')},
                            {Command::kUser0, 0x326D},
                            {Command::kDown, 0},
                            {Command::kDone, 0},
                            {Command::kDown, 0}};
  Recorder recorder(commands);
  Command ending = Command::kNone;
  EXPECT_TRUE(RunsToEnd([&] { ending = ui::Run(recorder, commands); }));
  EXPECT_EQ(ending, Command::kDone);
  EXPECT_EQ(recorder.LastCommand(), Command::kDone);
  const std::vector<std::string> expected = {
      "begin", "before", "1/" + std::to_string(KeyOfChar('a')), "before", "200/12909",
      "before", "40/0",  // the pending next-field, with no key, before the next command
      "before", "13/0", "before", "47/0"};
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_EQ(commands.Taken(), 4) << "the run read nothing after its end";
}

TEST_F(ComponentTest, APendingCommandDoesNotOutliveTheRunThatEnded) {
  ScriptedCommands commands{{Command::kDone, 0}, {Command::kQuit, 0}, {Command::kDone, 0}};
  Recorder recorder(commands);
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(recorder, commands); }));
  recorder.calls.clear();
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(recorder, commands); }));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "before", "4/0"}))
      << "the command done left pending was dropped";
  // One set between runs is the next run's first.
  recorder.SetPendingCommand(Command::kQuit);
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(recorder, commands); }));
  EXPECT_EQ(recorder.LastCommand(), Command::kQuit);
  EXPECT_EQ(commands.Taken(), 2);
}

// Each kind of component run on commands of the test's own, no key read.
TEST_F(ComponentTest, EveryComponentRunsOnTheCommandsItIsGiven) {
  // A selector of one row of three cells, whose choice moves on.
  std::unique_ptr<ui::Selector> selector;
  ASSERT_EQ(ui::Selector::Create(selector, ui::Rect{10, 5, 60, 8}, ui::kFramedClearedWindow,
                                 ui::ProgramColors),
            ui::kStatusOk);
  selector->SetLayout(ui::BlockLayout::SingleBlock(
      {{1, 1, 5, {0x1F, 0x07}, false}, {1, 10, 5, {0x1F, 0x07}, false},
       {2, 1, 5, {0x1F, 0x07}, false}}));
  std::vector<int> chosen;
  selector->SetChoice([&chosen](ui::Selector& table, int cell) {
    chosen.push_back(cell);
    table.SetPendingCommand(Command::kNextField);
    return Outcome::GoOn();
  });
  ScriptedCommands table_commands{
      {Command::kRight, 0}, {Command::kSelect, 0}, {Command::kSelect, 0}, {Command::kUser1, 0}};
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(*selector, table_commands); }));
  EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
  EXPECT_EQ(selector->CurrentCell(), 2) << "without wrap the last cell stays highlighted";
  EXPECT_EQ(selector->LastCommand(), Command::kUser1);
  selector.reset();

  // A pick list of five items.
  std::unique_ptr<ui::PickList> list;
  ASSERT_EQ(ui::PickList::Create(list, ui::Rect{10, 5, 30, 12}, ui::kFramedPickListWindow,
                                 ui::ProgramColors),
            ui::kStatusOk);
  list->SetItemText([](int item) { return "Item " + std::to_string(item); });
  list->SetItemCount(5);
  ScriptedCommands list_commands{{Command::kDown, 0}, {Command::kDown, 0}, {Command::kSelect, 0}};
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(*list, list_commands); }));
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenItem(), 2);
  EXPECT_EQ(list->ChosenText(), "Item 2");
  list.reset();

  // A menu bar: a hot-key letter chooses.
  std::unique_ptr<ui::MenuBar> menu;
  ASSERT_EQ(ui::MenuBar::Create(menu, ui::Rect{2, 2, 60, 2}, ui::MenuOrientation::kHorizontal,
                                ui::ProgramColors),
            ui::kStatusOk);
  menu->SetOptions(ui::kHotKeyChooses);
  menu->AddItem("Alpha", 2, 1, 101);
  menu->AddItem("Beta", 10, 1, 102);
  ScriptedCommands menu_commands{{Command::kChar, KeyOfChar('b')}};
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(*menu, menu_commands); }));
  EXPECT_EQ(menu->LastCommand(), Command::kSelect);
  EXPECT_EQ(menu->ChosenCode(), 102u);
  menu.reset();

  // A dialog box: Tab to the second button and Enter.
  std::uint8_t choice = 0;
  std::unique_ptr<ui::DialogBox> dialog;
  ASSERT_EQ(ui::DialogBox::Create(dialog, ui::Rect{15, 8, 64, 17}, ui::kFramedClearedWindow,
                                  ui::ProgramColors, ui::DialogColorSet{}),
            ui::kStatusOk);
  dialog->AddCluster("&Mode", 2, 6, 3, 3, 10, 2, 10, choice, {"One", "Two"});
  dialog->AddPushButton("O&K", 8, 16, 8, Command::kSelect, true);
  dialog->AddPushButton("Cance&l", 8, 28, 8, Command::kQuit, false);
  ScriptedCommands dialog_commands{
      {Command::kDown, 0}, {Command::kNextField, 0}, {Command::kNextField, 0}, {Command::kSelect, 0}};
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(*dialog, dialog_commands); }));
  EXPECT_EQ(dialog->LastCommand(), Command::kQuit);
  EXPECT_EQ(choice, 1);
  dialog.reset();

  // An entry screen of one real field: the first character replaces it.
  double frequency = 9580.0;
  std::unique_ptr<ui::EntryScreen> screen;
  ASSERT_EQ(ui::EntryScreen::Create(screen, ui::Rect{45, 7, 74, 9}, ui::kFramedClearedWindow,
                                    ui::ProgramColors),
            ui::kStatusOk);
  screen->SetOptions(ui::kDefaultEntryOptions | ui::kFirstCharReplaces);
  screen->AddField("kHz", 2, 3, 2, 20, ui::MakeRealField("######.##", 0.0, 456000.0, frequency));
  ScriptedCommands entry_commands{
      {Command::kChar, KeyOfChar('7')}, {Command::kChar, KeyOfChar('1')}, {Command::kDone, 0}};
  EXPECT_TRUE(RunsToEnd([&] { ui::Run(*screen, entry_commands); }));
  EXPECT_EQ(screen->LastCommand(), Command::kDone);
  EXPECT_EQ(frequency, 71.0);

  EXPECT_TRUE(pc.script.empty()) << "no key was scripted, and none was read";
}

}  // namespace

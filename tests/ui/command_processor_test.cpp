/*
 * Feeds scripted keys and mouse clicks to the five command processors and checks the command that
 * comes out of Next. A processor takes a key from its reader, reads a second one for a Ctrl-K or
 * Ctrl-Q sequence, and looks at the user commands before its default table. The processors are
 * global objects, so bindings, readers and mouse settings stay until InitToolkit puts them back,
 * which a test here checks. The rest covers the mouse cursor and the error routine, which
 * InitToolkit also resets.
 */
#include "ui/command_processor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/mouse_input.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"
#include "ui/window.h"

namespace {

namespace key = platform::key;
using kestrel_test::UiTest;
using platform::AltKey;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;
using ui::Command;

// One row of the table: the keys are typed in order and together must give one command. The name
// serves only the failure message.
struct KeysCase {
  const char* processor_name;
  ui::CommandProcessor* processor;
  std::vector<KeyCode> keys;
  Command command;
};

class CommandProcessorTest : public UiTest {
 protected:
  // Queues the keys and calls Next once, so a sequence of two keys must be used up by that one
  // call. Leftovers are reported and then dropped, or they would be read as the start of the next
  // case.
  Command Read(ui::CommandProcessor& processor, std::vector<KeyCode> keys) {
    for (KeyCode k : keys) pc.Key(k);
    KeyCode got = 0;
    const Command command = processor.Next(got);
    EXPECT_TRUE(pc.script.empty()) << "keys left unread";
    pc.script.clear();
    return command;
  }
};

TEST_F(CommandProcessorTest, KeyTablesGiveTheirCommands) {
  ui::CommandProcessor* const menu = &ui::MenuCommands;
  ui::CommandProcessor* const entry = &ui::EntryCommands;
  ui::CommandProcessor* const selector = &ui::SelectorCommands;
  ui::CommandProcessor* const pick = &ui::PickCommands;
  ui::CommandProcessor* const dialog = &ui::DialogCommands;
  // The second key of a sequence counts as a control key, a small letter or a capital: Ctrl-K with
  // d, D or Ctrl-D is kDone. An unknown second key, as in Ctrl-K x, still uses up both keys and
  // gives kNone. A key with no binding depends on what it is: a printable character becomes kChar,
  // Alt with a letter kAltLetter, and others, such as Tab in a menu, kNone.
  const KeysCase cases[] = {
      // The menus' table.
      {"menu", menu, {key::kLeft}, Command::kLeft},
      {"menu", menu, {CtrlKey('s')}, Command::kLeft},
      {"menu", menu, {CtrlKey('d')}, Command::kRight},
      {"menu", menu, {CtrlKey('w')}, Command::kUp},
      {"menu", menu, {CtrlKey('e')}, Command::kUp},
      {"menu", menu, {CtrlKey('z')}, Command::kDown},
      {"menu", menu, {CtrlKey('x')}, Command::kDown},
      {"menu", menu, {key::kHome}, Command::kHome},
      {"menu", menu, {CtrlKey('q'), CtrlKey('r')}, Command::kHome},
      {"menu", menu, {CtrlKey('q'), KeyOfChar('r')}, Command::kHome},
      {"menu", menu, {CtrlKey('q'), CtrlKey('c')}, Command::kEnd},
      {"menu", menu, {key::kEnd}, Command::kEnd},
      {"menu", menu, {key::kEnter}, Command::kSelect},
      {"menu", menu, {key::kEsc}, Command::kQuit},
      {"menu", menu, {key::kMouseRight}, Command::kQuit},
      {"menu", menu, {key::kF1}, Command::kHelp},
      {"menu", menu, {key::kMouseBoth}, Command::kHelp},
      {"menu", menu, {key::kMouseLeft}, Command::kMouseChoice},
      {"menu", menu, {KeyOfChar('x')}, Command::kChar},
      {"menu", menu, {KeyOfChar('X')}, Command::kChar},
      {"menu", menu, {AltKey('l')}, Command::kAltLetter},
      {"menu", menu, {key::kTab}, Command::kNone},
      {"menu", menu, {key::kCtrlEnter}, Command::kNone},
      // Entry screens.
      {"entry", entry, {CtrlKey('k'), KeyOfChar('D')}, Command::kDone},
      {"entry", entry, {CtrlKey('k'), KeyOfChar('d')}, Command::kDone},
      {"entry", entry, {CtrlKey('k'), CtrlKey('d')}, Command::kDone},
      {"entry", entry, {CtrlKey('k'), KeyOfChar('q')}, Command::kDone},
      {"entry", entry, {CtrlKey('k'), KeyOfChar('x')}, Command::kNone},
      {"entry", entry, {key::kCtrlEnter}, Command::kDone},
      {"entry", entry, {key::kEsc}, Command::kQuit},
      {"entry", entry, {key::kCtrlBreak}, Command::kQuit},
      {"entry", entry, {key::kEnter}, Command::kSelect},
      {"entry", entry, {key::kTab}, Command::kNextField},
      {"entry", entry, {key::kShiftTab}, Command::kPreviousField},
      {"entry", entry, {key::kBackspace}, Command::kBackspace},
      {"entry", entry, {key::kDel}, Command::kDeleteChar},
      {"entry", entry, {key::kIns}, Command::kInsertToggle},
      {"entry", entry, {key::kPgDn}, Command::kPageDown},
      {"entry", entry, {KeyOfChar(' ')}, Command::kChar},
      // Selectors, pick lists and dialog boxes.
      {"selector", selector, {key::kCtrlBreak}, Command::kQuit},
      {"selector", selector, {CtrlKey('k'), KeyOfChar('q')}, Command::kDone},
      {"selector", selector, {KeyOfChar('m')}, Command::kChar},
      {"pick", pick, {key::kEnter}, Command::kSelect},
      {"pick", pick, {key::kEsc}, Command::kQuit},
      {"pick", pick, {key::kPgDn}, Command::kPageDown},
      {"pick", pick, {KeyOfChar('b')}, Command::kChar},
      {"dialog", dialog, {key::kTab}, Command::kNextField},
      {"dialog", dialog, {key::kMouseRight}, Command::kQuit},
      {"dialog", dialog, {AltKey('k')}, Command::kAltLetter},
  };
  for (const KeysCase& c : cases) {
    EXPECT_EQ(Read(*c.processor, c.keys), c.command)
        << c.processor_name << " key " << std::hex << c.keys.front();
  }
}

TEST_F(CommandProcessorTest, SelectorsMatchUserCharactersAloneAndKeepTheirCase) {
  // A key code has the scan code in its high byte and the character in its low byte: 0x326D is
  // scan code 0x32 with 'm' (0x6D). The same binding goes to the selectors and to the entry
  // screens to show that they compare it differently.
  ui::SelectorCommands.AddUserCommand(0x326D, Command::kUser0);
  ui::SelectorCommands.AddUserCommand(0x1970, Command::kUser1);
  ui::EntryCommands.AddUserCommand(0x326D, Command::kUser0);
  struct Case {
    ui::CommandProcessor* processor;
    KeyCode key;
    Command command;
  } const cases[] = {
      {&ui::SelectorCommands, 0x326D, Command::kUser0},  // m
      {&ui::SelectorCommands, 0x006D, Command::kUser0},  // m with no scan code
      {&ui::SelectorCommands, 0x324D, Command::kChar},   // M
      {&ui::SelectorCommands, 0x1970, Command::kUser1},  // p
      {&ui::SelectorCommands, 0x1950, Command::kChar},   // P
      {&ui::EntryCommands, 0x326D, Command::kUser0},     // the exact key elsewhere
      {&ui::EntryCommands, 0x006D, Command::kChar},      // but not the character alone
      {&ui::PickCommands, 0x326D, Command::kChar},       // and only where it was added
  };
  // Selectors compare the low byte alone, so 0x006D matches the binding of 0x326D, while 0x324D
  // does not, since 'M' is 0x4D. Entry screens want the whole code, so there 0x006D is an ordinary
  // character.
  for (const Case& c : cases) {
    EXPECT_EQ(Read(*c.processor, {c.key}), c.command) << std::hex << c.key;
  }
}

TEST_F(CommandProcessorTest, AUserCommandComesBeforeTheDefaultBindingOfItsKey) {
  ui::MenuCommands.AddUserCommand(key::kEnter, Command::kUser2);
  EXPECT_EQ(Read(ui::MenuCommands, {key::kEnter}), Command::kUser2);
  // Adding a command for a key that already has one makes the later one count.
  ui::MenuCommands.AddUserCommand(key::kEnter, Command::kUser3);
  EXPECT_EQ(Read(ui::MenuCommands, {key::kEnter}), Command::kUser3);
}

// A key reader is a plain function and can carry no state of its own, so its keys wait here.
std::vector<KeyCode> replaced_keys;
KeyCode ReplacedReader() {
  // The list must hold a key at each call, since front() on an empty vector is undefined; a test
  // fills in as many keys as the processor will read.
  const KeyCode k = replaced_keys.front();
  replaced_keys.erase(replaced_keys.begin());
  return k;
}

TEST_F(CommandProcessorTest, AReplacedReaderSuppliesBothKeysOfASequence) {
  replaced_keys = {CtrlKey('k'), KeyOfChar('d')};
  ui::EntryCommands.SetKeyReader(ReplacedReader);
  KeyCode got = 0;
  // Both keys come through the replaced reader. Had the second been read from the keyboard, the
  // 'd' would still be in the list at the end.
  EXPECT_EQ(ui::EntryCommands.Next(got), Command::kDone);
  // The caller gets the last key of the sequence, not the Ctrl-K that opened it.
  EXPECT_EQ(got, KeyOfChar('d'));
  EXPECT_EQ(ui::EntryCommands.LastCommand(), Command::kDone);
  EXPECT_TRUE(replaced_keys.empty());
}

TEST_F(CommandProcessorTest, EnablingTheMouseResetsTheReaderAndDeliversButtons) {
  // The mouse has to be present before InitToolkit, which is where it is looked for.
  pc.mouse.present = true;
  ui::InitToolkit();  // finds the mouse
  ui::DialogCommands.SetKeyReader(ReplacedReader);
  ui::DialogCommands.EnableMouse();
  // EnableMouse puts its own reader in place of the one just set, so a reader of the caller's own
  // would have to be set after it.
  EXPECT_EQ(ui::DialogCommands.Reader(), &ui::ReadKeyOrMouse);

  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 7, 12});
  pc.Click(platform::MouseEvent{platform::MouseEvent::kRight, 1, 1});
  pc.Click(platform::MouseEvent{platform::MouseEvent::kBoth, 2, 2});
  KeyCode got = 0;
  EXPECT_EQ(ui::DialogCommands.Next(got), Command::kMouseChoice);
  EXPECT_EQ(got, key::kMouseLeft);
  // Three clicks are already queued, yet the cell is the first one's: it changes as a click is
  // read, not as it arrives. It therefore has to be asked for before the next call of Next.
  EXPECT_EQ(ui::LastMouseCell().row, 7);
  EXPECT_EQ(ui::LastMouseCell().column, 12);
  EXPECT_EQ(ui::DialogCommands.Next(got), Command::kQuit);
  EXPECT_EQ(ui::DialogCommands.Next(got), Command::kHelp);
  EXPECT_EQ(ui::LastMouseCell().row, 2);
}

TEST_F(CommandProcessorTest, WithoutAMouseTheCursorIsNeitherSetNorShown) {
  pc.mouse.present = false;
  ui::InitToolkit();
  // Without a mouse these calls do nothing, so callers need not ask MouseInstalled first.
  ui::SetMouseCursor(0x04, 0x4F);
  ui::ShowMouse();
  EXPECT_FALSE(ui::MouseInstalled());
  EXPECT_FALSE(pc.mouse.CursorShown());
  EXPECT_FALSE(ui::MouseButtonWaiting());

  pc.mouse.present = true;
  ui::InitToolkit();
  ui::SetMouseCursor(0x04, 0x4F);
  ui::ShowMouse();
  // Showing does not nest: after two calls of ShowMouse a single HideMouse takes the cursor away.
  ui::ShowMouse();
  EXPECT_TRUE(pc.mouse.CursorShown());
  EXPECT_EQ(pc.mouse.CursorAttr(), 0x4F);
  ui::HideMouse();
  EXPECT_FALSE(pc.mouse.CursorShown());
}

// Does nothing; it only has to be a different routine from the default one.
void RecordingErrorRoutine(std::string_view) {}

// Each kind of state is first moved away from its start, then InitToolkit runs once and every one
// is looked at again.
TEST_F(CommandProcessorTest, InitToolkitPutsEverythingBackToItsStart) {
  pc.mouse.present = true;
  ui::SelectorCommands.AddUserCommand(0x326D, Command::kUser0);
  ui::MenuCommands.SetKeyReader(ReplacedReader);
  ui::PickCommands.EnableMouse();
  ui::SetErrorRoutine(RecordingErrorRoutine);
  // Arms a failure for the next creation. Window::Create giving kStatusOk below shows that
  // InitToolkit disarmed it.
  ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory);
  ui::SetFillChar('z');
  std::unique_ptr<ui::Window> window;

  ui::InitToolkit();
  // Finding a mouse and using it are separate: the mouse is installed again, but each processor is
  // back on the keyboard until EnableMouse is called for it.
  EXPECT_TRUE(ui::MouseInstalled());
  EXPECT_EQ(ui::MenuCommands.Reader(), &ui::ReadKeyboard);
  EXPECT_FALSE(ui::PickCommands.MouseEnabled());
  EXPECT_EQ(ui::PickCommands.Reader(), &ui::ReadKeyboard);
  EXPECT_EQ(ui::CurrentErrorRoutine(), &ui::DefaultErrorRoutine);
  EXPECT_EQ(ui::WindowBeingWritten(), nullptr);
  EXPECT_EQ(ui::Window::Create(window, ui::Rect{5, 5, 6, 6}, 0, ui::ProgramColors), ui::kStatusOk);
  // Clearing writes the fill character, so a blank here means the 'z' set above is gone.
  ui::ClearTextWindow();
  EXPECT_EQ(platform::Video().at(1, 1).ch, ' ');
  // The key bound to kUser0 above is an ordinary character again.
  EXPECT_EQ(Read(ui::SelectorCommands, {0x326D}), Command::kChar);
}

std::string reported;
void KeepMessage(std::string_view message) {
  // The text is copied into a string, since a view need not outlive the call that passes it.
  reported = message;
}

TEST_F(UiTest, TheDefaultErrorRoutineSoundsTheToneAndAReplacementGetsTheMessage) {
  ui::ReportError("Invalid number");
  ASSERT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_EQ(pc.speaker.tones[0].milliseconds, 100u);
  ui::SetErrorRoutine(KeepMessage);
  ui::ReportError("Value not in valid range");
  EXPECT_EQ(reported, "Value not in valid range");
  // Still the one tone from the first report: a replacement runs instead of the default routine,
  // not after it, and must make its own sound if one is wanted.
  EXPECT_EQ(pc.speaker.tones.size(), 1u);
}

}  // namespace

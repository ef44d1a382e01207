#include "shell/main_windows.h"

#include <memory>

#include "receiver/status_line.h"
#include "shell/main_menu.h"
#include "shell/wait_for_key.h"
#include "ui/colors.h"
#include "ui/command_processor.h"
#include "ui/message_line.h"
#include "ui/mouse_input.h"
#include "ui/program_colors.h"
#include "ui/window.h"

namespace shell {

namespace {

std::unique_ptr<ui::Window> status_bar_window;

constexpr ui::Rect kStatusBarInterior{2, 24, 79, 24};
constexpr std::uint8_t kClockLabelAttr = 0x1E;
constexpr std::uint8_t kSeparatorAttr = 0x13;
// The diamond of code page 437.
constexpr std::uint8_t kMouseCursorChar = 0x04;
// "m" and "p" with their scan codes: Memory and Parameters in the schedule views.
constexpr platform::KeyCode kLowerM = 0x326D;
constexpr platform::KeyCode kLowerP = 0x1970;

}  // namespace

bool CreateStatusBar() {
  status_bar_window.reset();
  const std::uint16_t status =
      ui::Window::Create(status_bar_window, kStatusBarInterior,
                         ui::kFramed | ui::kSaveBeneath | ui::kClearOnDraw, ui::ProgramColors);
  receiver::StatusBar = status_bar_window.get();
  return status == 0;
}

void SetUpStatusBarAndInput() {
  ui::Window& bar = *status_bar_window;
  bar.Draw();
  bar.WriteAt(1, 69, "UTC", kClockLabelAttr);
  bar.WriteAt(1, 68, "|", kSeparatorAttr);
  bar.WriteAt(1, 78, "|", kSeparatorAttr);
  // Messages about the station file go on the last row of the background,
  // just above the status bar's frame.
  ui::SetMessageRow(kStatusBarInterior.top - 2);

  if (ui::MouseInstalled()) {
    ui::SetMouseCursor(kMouseCursorChar, ui::ProgramColors.Attr(ui::kMouseCursorColor));
    ui::ShowMouse();
    // Enabling mouse input resets a processor's key reader, so the readers
    // are installed after this.
    ui::MenuCommands.EnableMouse();
    ui::EntryCommands.EnableMouse();
    ui::SelectorCommands.EnableMouse();
    ui::PickCommands.EnableMouse();
    ui::DialogCommands.EnableMouse();
  }
  ui::MenuCommands.SetKeyReader(WaitForKey);
  ui::EntryCommands.SetKeyReader(WaitForKey);
  ui::SelectorCommands.SetKeyReader(WaitForKey);
  ui::SelectorCommands.AddUserCommand(kLowerM, ui::Command::kUser0);
  ui::SelectorCommands.AddUserCommand(kLowerP, ui::Command::kUser1);
  ui::PickCommands.SetKeyReader(WaitForKey);
  ui::DialogCommands.SetKeyReader(WaitForKey);
}

void CloseMainWindows() {
  if (MainMenu) MainMenu->Erase();
  status_bar_window.reset();  // erased first when still shown
  receiver::StatusBar = nullptr;
  MainMenu.reset();
  if (ui::MouseInstalled()) ui::HideMouse();
}

}  // namespace shell

#include <memory>
#include <string_view>

#include "platform/pc.h"
#include "receiver/capability_text.h"
#include "receiver/receiver_facts.h"
#include "shell/command_loop.h"
#include "shell/wait_for_key.h"
#include "ui/mouse_input.h"
#include "ui/program_colors.h"
#include "ui/window.h"
#include "ui/window_style.h"

namespace shell {

namespace {

constexpr ui::Rect kAboutInterior{5, 7, 67, 15};

constexpr const char* kNotice[7] = {
    "Kestrel: receiver control and shortwave station schedules",
    "Version 0.1.0",
    "Copyright (c) 2026 The Kestrel developers",
    "Free software under the MIT licence; see the LICENSE file.",
    "It comes with no warranty of any kind.",
    "Questions and reports go to the project's issue tracker.",
    "Serial line: 1200 baud, 8 data bits, no parity, 1 stop bit.",
};

// The notice's last line gives the receiver's line format.
static_assert(receiver::kFacts.line.parity == 'N' && receiver::kFacts.line.stop_bits == 1);
static_assert(std::string_view(kNotice[6]) == receiver::CapabilityText()
                                                  .Add("Serial line: ")
                                                  .AddWhole(receiver::kFacts.line.baud)
                                                  .Add(" baud, ")
                                                  .AddWhole(receiver::kFacts.line.data_bits)
                                                  .Add(" data bits, no parity, ")
                                                  .AddWhole(receiver::kFacts.line.stop_bits)
                                                  .Add(" stop bit.")
                                                  .View());

}  // namespace

void ShowAbout() {
  std::unique_ptr<ui::Window> window;
  if (ui::Window::Create(window, kAboutInterior, ui::kFramed | ui::kSaveBeneath | ui::kClearOnDraw,
                         ui::ProgramColors) != 0) {
    return;
  }
  ui::ApplyWindowStyle(*window, {.frame = ui::DoubleFrame,
                                 .shadow = true,
                                 .header = "About This Program",
                                 .footer = "Press Any Key to Continue."});
  window->Draw();
  for (int line = 0; line < 7; ++line) window->WriteChars(line + 2, 2, kNotice[line]);
  platform::Video().cursor_visible = false;
  // The key stays waiting: the menu takes it next.
  WaitForInputLeftWaiting();
  window->Erase();
}

}  // namespace shell

/*
 * Resets the toolkit's shared state at each start and clears the text window with a fill character
 * that serves once.
 */
#include "ui/toolkit.h"

#include "platform/pc.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/error.h"
#include "ui/message_line.h"
#include "ui/mouse_input.h"
#include "ui/window.h"

namespace ui {
namespace {
std::uint8_t fill_char = ' ';
// InitToolkit raises this but never resets it; windows compare it with the count stored when they
// were drawn.
unsigned starts = 0;
}  // namespace

void InitToolkit() {
  ++starts;
  ResetCommandProcessors();
  ResetMouse();
  fill_char = ' ';
  SetWindowBeingWritten(nullptr);
  SetErrorRoutine(nullptr);
  ResetCreationFailures();
  SetMessageRow(kLowestMessageRow);
}

unsigned ToolkitStarts() {
  return starts;
}

void SetFillChar(std::uint8_t ch) {
  fill_char = ch;
}

void ClearTextWindow() {
  platform::TheConsole().Clear(fill_char);
  fill_char = ' ';
}

}  // namespace ui

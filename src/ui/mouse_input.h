// The mouse as the toolkit's input (the driver itself is platform/mouse.h):
// presence (found at the toolkit's start), the software text cursor, button
// events turned into pseudo-keys that the key readers deliver, with the cell
// where the last button was pressed, and the one reading of keys and clicks
// in the order they came.
#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace ui {

struct ScreenCell {
  int row = 1, column = 1;
};

// Whether a mouse driver was found when the toolkit started.
bool MouseInstalled();

// The cell under the mouse shows `ch` in `attr` while the cursor is shown.
void SetMouseCursor(std::uint8_t ch, std::uint8_t attr);
// Show and hide pair up; each does nothing without a mouse or when the
// cursor already is in that state.
void ShowMouse();
void HideMouse();
bool MouseShown();

// A button event is waiting (never without a mouse).
bool MouseButtonWaiting();
// Takes the next button event (waiting for one) and gives its pseudo-key,
// key::kMouseLeft, kMouseRight or kMouseBoth; remembers its cell.
platform::KeyCode TakeMouseButton();
// The screen cell of the last button event taken.
ScreenCell LastMouseCell();

// A key, or a button event when a mouse is present, is waiting.
bool InputWaiting();
// Takes the key or the button event that came first (waiting for a key when
// neither is waiting): the key code, or the button's pseudo-key.
platform::KeyCode TakeInput();

// Detects the mouse again and forgets all mouse state (the toolkit's start).
void ResetMouse();

}  // namespace ui

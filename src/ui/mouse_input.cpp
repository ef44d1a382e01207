/*
 * Merges mouse buttons and keys into one stream of key codes. ResetMouse decides whether there is
 * a mouse; until it has run, showing, hiding and polling leave the driver alone. Taking a button
 * also stores its cell, so whoever handles the pseudo-key can ask for the cell afterwards.
 */
#include "ui/mouse_input.h"

#include "platform/pc.h"

namespace ui {
namespace {
bool installed = false;
bool shown = false;
ScreenCell last_cell;
}  // namespace

bool MouseInstalled() {
  return installed;
}

void SetMouseCursor(std::uint8_t ch, std::uint8_t attr) {
  if (installed) platform::TheMouse().SetTextCursor(ch, attr);
}

void ShowMouse() {
  if (!installed || shown) return;
  platform::TheMouse().Show();
  shown = true;
}

void HideMouse() {
  if (!installed || !shown) return;
  platform::TheMouse().Hide();
  shown = false;
}

bool MouseShown() {
  return shown;
}

bool MouseButtonWaiting() {
  return installed && platform::TheMouse().EventWaiting();
}

// Does not test `installed` itself, so call it only when a mouse is known to be there, as
// TakeInput does by asking MouseButtonWaiting first.
platform::KeyCode TakeMouseButton() {
  const platform::MouseEvent event = platform::TheMouse().ReadEvent();
  last_cell = ScreenCell{event.row, event.column};
  switch (event.buttons) {
    case platform::MouseEvent::kRight:
      return platform::key::kMouseRight;
    case platform::MouseEvent::kBoth:
      return platform::key::kMouseBoth;
    default:
      return platform::key::kMouseLeft;
  }
}

ScreenCell LastMouseCell() {
  return last_cell;
}

bool InputWaiting() {
  return platform::TheKeyboard().KeyWaiting() || MouseButtonWaiting();
}

platform::KeyCode TakeInput() {
  platform::Keyboard& keyboard = platform::TheKeyboard();
  // A click and the keys typed after it may arrive together: the click goes first.
  if (MouseButtonWaiting() && !keyboard.KeyWaitingFirst()) return TakeMouseButton();
  return keyboard.ReadKey();
}

void ResetMouse() {
  // The null test comes first so that TheMouse() is not called on a machine without one.
  installed = platform::ThePc().mouse != nullptr && platform::TheMouse().Present();
  shown = false;
  last_cell = ScreenCell{};
}

}  // namespace ui

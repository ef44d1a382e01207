// The receiver's part of the status bar: what the receiver reported, drawn
// into columns 1 to 67 of the StatusBar window.
#pragma once

namespace ui {
class Window;
}

namespace receiver {

// The one-row window on screen row 24; created and destroyed by the shell.
extern ui::Window* StatusBar;

// Waits 500 ms for the receiver's reply, decodes it into ReceiverSettings,
// redraws the receiver fields and records the result as sent.
void ShowReceiverStatus();

// Blue on blue over columns 1 to 67, as after "H0".
void BlankReceiverFields();

// "Memo" in blinking bright white at column 25 while memory-store mode is on,
// four blanks when it is off.
void ShowMemoMarker(bool on);

}  // namespace receiver

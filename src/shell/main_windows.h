// The two windows that live from start-up to shutdown: the main menu and the
// status bar, and the mouse and key-reader set-up that goes with them.
#pragma once

#include <cstdint>

namespace shell {

// Creates the StatusBar window (interior row 24, columns 2 to 79). False
// when the toolkit cannot create it.
bool CreateStatusBar();
// Draws the status bar with its fixed texts, puts the message line on the
// row above it, sets up the mouse when one is present, installs WaitForKey in the five command
// processors and binds the selectors' commands 200 and 201 to m and p.
void SetUpStatusBarAndInput();
// Erases the main menu, destroys the status bar and the menu, hides the mouse.
void CloseMainWindows();

}  // namespace shell

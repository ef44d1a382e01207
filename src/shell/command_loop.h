// The main loop: the main menu chooses, the chosen item's screen runs.
#pragma once

namespace shell {

// Runs until Exit is chosen.
void CommandLoop();

// The About window; the key that closes it is left for the menu.
void ShowAbout();

}  // namespace shell

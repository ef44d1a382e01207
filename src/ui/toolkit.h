// The toolkit's start (every part put back as it was, the starts counted),
// and the clearing of the console's current text window with a fill
// character.
#pragma once

#include <cstdint>

namespace ui {

// Puts every part of the toolkit back to its start: the five command
// processors (default key tables and readers, no user commands, no mouse
// input), mouse detection, the fill character, the window being written to,
// the error routine, the message line's row and any forced creation
// failures. The program calls it first; a new run of the program in the
// same process starts clean.
void InitToolkit();

// Counts the toolkit's starts. A window drawn before the latest start
// belongs to an earlier run of the program: erasing it leaves the screen alone.
unsigned ToolkitStarts();

// The character the next ClearTextWindow fills with. It serves one clear;
// that clear puts it back to a blank.
void SetFillChar(std::uint8_t ch);

// Fills the console's text window (the interior of the window drawn last,
// or the whole screen) with the fill character in the console's text
// attribute, and homes the cursor there.
void ClearTextWindow();

}  // namespace ui

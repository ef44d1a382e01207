// The commands a component's key table turns keys into. The numbers are
// those the program's screens test after a run.
#pragma once

#include <cstdint>

namespace ui {

enum class Command : std::uint8_t {
  kNone = 0,         // a key that means nothing here
  kChar = 1,         // a typed printable character
  kSelect = 3,       // Enter: choose, or accept and move on
  kQuit = 4,         // Esc, Ctrl-Break, right mouse button
  kRestore = 5,      // put back the text the field had when the visit began
  kMouseChoice = 6,  // left mouse button: the item or field under the mouse
  kBackspace = 7,    // delete the character left of the cursor
  kHome = 8,         // first item; start of the field
  kEnd = 9,          // last item; end of the field
  kLeft = 10,
  kRight = 11,
  kUp = 12,
  kDown = 13,
  kWordLeft = 14,
  kWordRight = 15,
  kPageUp = 16,
  kPageDown = 17,
  kFirst = 18,          // first field, item or cell of the screen
  kLast = 19,           // last field, item or cell of the screen
  kDeleteChar = 20,     // delete the character at the cursor
  kDeleteToEnd = 21,    // delete from the cursor to the end of the field
  kDeleteLine = 22,     // clear the field
  kInsertToggle = 23,   // switch between insert and overtype
  kHelp = 31,           // F1, both mouse buttons
  kNextField = 40,      // Tab
  kPreviousField = 41,  // Shift-Tab
  kDone = 47,           // Ctrl-Enter, Ctrl-K D, Ctrl-K Q: accept the whole screen
  kAltLetter = 54,      // Alt and a letter
  kUser0 = 200,         // commands the program binds to keys of its own
  kUser1 = 201,
  kUser2 = 202,
  kUser3 = 203,
};

}  // namespace ui

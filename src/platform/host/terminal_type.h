// What a terminal type can do, read from its terminfo description alone:
// nothing is sent to the terminal and its settings stay as they are, so a
// type the screen cannot work with is refused before the terminal is touched.
#pragma once

namespace platform {

enum class TerminalType {
  kUnknown,             // no description of that name
  kNoCursorAddressing,  // cannot move the cursor to a cell ("dumb", printing terminals)
  kFullScreen,          // places the cursor anywhere: the page can be drawn
};

// The type `term` of the terminal on `fd`.
TerminalType ExamineTerminalType(const char* term, int fd);

// The string capability `name` of the terminal description in use, as
// terminfo has it; "" when the description has none (absent, cancelled, or
// not a string capability).
const char* TerminfoString(const char* name);

}  // namespace platform

// Lines left for the user to read after the program has ended and the
// terminal is given back: what the screen could only hint at (which file
// could not be read or written and why, where stations were kept). The
// host writes them to standard error, one a line, in the order they were
// first noted; a text noted again is kept once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void NoteForExit(std::string_view text);
const std::vector<std::string>& ExitNotes();
void ClearExitNotes();

}  // namespace platform

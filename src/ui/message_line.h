// The message line: one row of the whole screen, outside every window, where
// the program writes a message that is not about an entry field (a station
// file that cannot be read or written) while its windows come and go.
//
// A message is written as a console line from the line's first column, over
// what the row showed, which is blanked first in the console's text
// attribute; a message longer than the screen is wide begins as many rows
// higher as it needs, so that it ends on the message line. It goes to the
// console's log like every console line. Afterwards the console's text
// window, the text cursor and its visibility are as they were, so the
// window being run is not disturbed and the one written last (the menu bar,
// one row high) is not scrolled. The message stays until something is drawn
// over it; a window that keeps what lies beneath puts it back when erased.
#pragma once

#include <string_view>

#include "platform/video.h"

namespace ui {

// Two rows above the bottom: the line feeds after a message that fills its
// last row never scroll the screen.
inline constexpr int kLowestMessageRow = platform::kScreenRows - 2;

// The row of the message line, clamped to 1 to kLowestMessageRow, which is
// the row until the program sets one (and again after the toolkit's start).
void SetMessageRow(int row);
int MessageRow();

void WriteMessageLine(std::string_view text);

}  // namespace ui

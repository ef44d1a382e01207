/*
 * Borrows the shared console to print one message on the lower part of the screen. It saves the
 * text window and the cursor, blanks the rows the message will take, writes it as a console line,
 * then puts the saved state back.
 */
#include "ui/message_line.h"

#include <algorithm>

#include "platform/console.h"

namespace ui {
namespace {
int message_row = kLowestMessageRow;
}  // namespace

void SetMessageRow(int row) {
  message_row = std::clamp(row, 1, kLowestMessageRow);
}

int MessageRow() {
  return message_row;
}

void WriteMessageLine(std::string_view text) {
  platform::Console& console = platform::TheConsole();
  platform::VideoMemory& video = platform::Video();
  const platform::TextWindow window_before = console.Window();
  const int row_before = video.cursor_row, column_before = video.cursor_column;
  const bool visible_before = video.cursor_visible;

  // Rounds up: a text exactly as wide as the screen takes 1 row, one character more takes 2. Empty
  // text is handled apart because size() - 1 would wrap round to a huge number.
  const int rows =
      text.empty() ? 1 : static_cast<int>((text.size() - 1) / platform::kScreenColumns) + 1;
  const int first_row = std::max(1, message_row - rows + 1);
  for (int row = first_row; row <= message_row; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      video.at(row, column) = platform::Cell{' ', console.text_attribute};
    }
  }
  console.SetWindow(platform::TextWindow{});
  console.GotoRowColumn(first_row, 1);
  console.WriteLine(text);

  console.SetWindow(window_before);
  video.cursor_row = row_before;
  video.cursor_column = column_before;
  video.cursor_visible = visible_before;
}

}  // namespace ui

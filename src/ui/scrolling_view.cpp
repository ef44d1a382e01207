#include "ui/scrolling_view.h"

#include <algorithm>

namespace ui {

ScrollingView::ScrollingView(Window& window, int lines, int columns)
    : window_(window), lines_(std::max(lines, 1)), columns_(std::max(columns, 1)) {}

int ScrollingView::LastTopLine() const {
  // 30 lines in 10 rows give 21; content that fits gives 1.
  return std::max(1, lines_ - ShownLines() + 1);
}

bool ScrollingView::ScrollTo(int top_line) {
  const int clamped = std::clamp(top_line, 1, LastTopLine());
  if (clamped == top_line_) return false;
  top_line_ = clamped;
  return true;
}

bool ScrollingView::ScrollToShow(int line) {
  if (line < top_line_) return ScrollTo(line);
  if (line >= top_line_ + ShownLines()) return ScrollTo(line - ShownLines() + 1);
  return false;
}

void ScrollingView::Write(int line, int column, std::string_view text, std::uint8_t attr) {
  if (!LineShown(line)) return;
  // Five characters at column 8 of 10 are cut to three.
  if (column + static_cast<int>(text.size()) - 1 > columns_) {
    text = text.substr(0, static_cast<std::size_t>(std::max(0, columns_ - column + 1)));
  }
  window_.WriteAt(line - top_line_ + 1, column, text, attr);
}

void ScrollingView::SetAttrs(int line, int column, int count, std::uint8_t attr) {
  if (!LineShown(line)) return;
  window_.SetAttrs(line - top_line_ + 1, column, std::min(count, columns_ - column + 1), attr);
}

void ScrollingView::PlaceCursor(int line, int column) {
  window_.PlaceCursor(line - top_line_ + 1, column);
}

bool ScrollingView::ContentPositionOf(int screen_row, int screen_column, int& line,
                                      int& column) const {
  int row = 0;
  if (!window_.InteriorPositionOf(screen_row, screen_column, row, column)) return false;
  line = top_line_ + row - 1;
  // Rows below the last content line are inside the window but hold no content.
  return line <= lines_ && column <= columns_;
}

void ScrollingView::UpdateScrollBar() {
  window_.SetScrollPosition(top_line_ - 1, LastTopLine() - 1);
}

}  // namespace ui

// A content area taller than a window: `lines` by `columns` positions (from
// 1) shown through the window's interior and scrolled vertically; content
// line l shows at interior row l - TopLine() + 1, column c at interior
// column c. Entry screens and selectors draw their cells through it, and
// their page moves (BlockLayout::MoveFor) read where it stands. Writing
// touches only the lines in view, clipped to the content's columns; the view
// never scrolls beyond the content (the last view ends with its last line).
// The window's scroll bar shows the view's place when the owner asks
// (UpdateScrollBar): the slider at TopLine() - 1 of LastTopLine() - 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/window.h"

namespace ui {

class ScrollingView {
 public:
  ScrollingView(Window& window, int lines, int columns);

  int Lines() const { return lines_; }
  int Columns() const { return columns_; }
  int TopLine() const { return top_line_; }  // content line on the interior's first row
  int ShownLines() const { return window_.Interior().Height(); }
  int LastTopLine() const;

  // Scrolls the least that brings `line` into view; true when the view moved.
  bool ScrollToShow(int line);
  // Puts `top_line` (clamped) on the first row; true when the view moved.
  bool ScrollTo(int top_line);
  bool LineShown(int line) const { return line >= top_line_ && line < top_line_ + ShownLines(); }

  // Writes at a content position when its line is in view, clipped to the interior.
  void Write(int line, int column, std::string_view text, std::uint8_t attr);
  void SetAttrs(int line, int column, int count, std::uint8_t attr);
  // The text cursor at a content position (a line in view).
  void PlaceCursor(int line, int column);
  // The content position under a screen cell; false outside the interior.
  bool ContentPositionOf(int screen_row, int screen_column, int& line, int& column) const;

  // The window's scroll bar (when it has one) shows the view's place.
  void UpdateScrollBar();

 private:
  Window& window_;
  int lines_;
  int columns_;
  int top_line_ = 1;
};

}  // namespace ui

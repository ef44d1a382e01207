// Rectangles of screen cells: columns 1 to 80, rows 1 to 25, inclusive.
#pragma once

#include "platform/video.h"

namespace ui {

struct Rect {
  int left = 1, top = 1, right = platform::kScreenColumns, bottom = platform::kScreenRows;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  bool Empty() const { return right < left || bottom < top; }
  bool Contains(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
  // The rectangle one cell larger on every side: a frame round an interior.
  Rect Grown() const { return Rect{left - 1, top - 1, right + 1, bottom + 1}; }
  // The part that lies on the screen (may be empty).
  Rect OnScreen() const;
  bool WithinScreen() const {
    return !Empty() && left >= 1 && top >= 1 && right <= platform::kScreenColumns &&
           bottom <= platform::kScreenRows;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::OnScreen() const {
  Rect r = *this;
  if (r.left < 1) r.left = 1;
  if (r.top < 1) r.top = 1;
  if (r.right > platform::kScreenColumns) r.right = platform::kScreenColumns;
  if (r.bottom > platform::kScreenRows) r.bottom = platform::kScreenRows;
  return r;
}

}  // namespace ui

/*
 * Keeps a list of items in a window with one of them current, for a horizontal bar or a vertical
 * list. An item's position is its column in the first and its row in the second, and drawing and
 * mouse lookup both follow that.
 */
#include "ui/menu_pane.h"

#include "ui/label.h"

namespace ui {

char MenuItem::HotKey() const {
  if (hot_place < 1 || hot_place > static_cast<int>(label.size())) return 0;
  return label[hot_place - 1];
}

void MenuPane::Draw() {
  window_->Draw();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) DrawItem(i);
}

void MenuPane::DrawItem(int index) {
  if (!window_->IsShown() || index < 0 || index >= static_cast<int>(items_.size())) return;
  const MenuItem& item = items_[index];
  const ColorSet& colors = window_->Colors();
  const bool is_current = index == current_;
  const std::uint8_t attr = colors.Attr(is_current ? kHighlightColor : kTextColor);
  const std::uint8_t hot_attr = is_current ? attr : colors.Attr(kHotKeyColor);
  if (orientation_ == MenuOrientation::kHorizontal) {
    DrawHotText(*window_, 1, item.position, item.label, item.hot_place - 1, attr, hot_attr);
    return;
  }
  // The blank in front shifts the label by one, so hot_place, counted from 1, is already the index
  // from 0: in " Open" place 1 is the O.
  std::string text = " " + item.label;
  const int width = window_->Interior().Width();
  if (static_cast<int>(text.size()) < width) text.resize(width, ' ');
  DrawHotText(*window_, item.position, 1, text, item.hot_place > 0 ? item.hot_place : -1, attr,
              hot_attr);
}

void MenuPane::MoveTo(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size()) || index == current_) return;
  const int before = current_;
  // Changed before the drawing, because DrawItem picks the highlight by comparing with current_.
  current_ = index;
  DrawItem(before);
  DrawItem(current_);
}

void MenuPane::Step(int delta) {
  const int count = static_cast<int>(items_.size());
  if (count == 0) return;
  // The remainder of a negative number is negative in C++, hence the added count: from item 0 of
  // 4, a step of -1 gives -1, then 3.
  MoveTo(((current_ + delta) % count + count) % count);
}

int MenuPane::FindHotKey(std::uint8_t typed) const {
  const int count = static_cast<int>(items_.size());
  // Starts after the current item and reaches it last, so repeating a letter goes round the items
  // that share it.
  for (int k = 1; k <= count; ++k) {
    const int index = (current_ + k) % count;
    if (IsHotKey(items_[index].HotKey(), typed)) return index;
  }
  return -1;
}

int MenuPane::ItemAt(int screen_row, int screen_column) const {
  int row = 0, column = 0;
  if (!window_->InteriorPositionOf(screen_row, screen_column, row, column)) return -1;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const MenuItem& item = items_[i];
    if (orientation_ == MenuOrientation::kVertical) {
      if (row == item.position) return i;
    } else if (row == 1 && column >= item.position &&
               column < item.position + static_cast<int>(item.label.size())) {
      return i;
    }
  }
  return -1;
}

}  // namespace ui

// One pane of a menu: the bar, or one pull-down. It owns its window and its
// items, knows which item is current, and draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/window.h"

namespace ui {

enum class MenuOrientation { kHorizontal, kVertical };

class MenuPane;

struct MenuItem {
  std::string label;
  int position = 1;   // interior column in a horizontal pane, interior row in a vertical one
  int hot_place = 0;  // place of the hot-key letter in the label, from 1; 0 for none
  std::uint32_t code = 0;
  std::unique_ptr<MenuPane> pull_down;  // the item's pull-down, if it has one

  char HotKey() const;
};

class MenuPane {
 public:
  MenuPane(std::unique_ptr<Window> window, MenuOrientation orientation)
      : window_(std::move(window)), orientation_(orientation) {}

  Window& window() { return *window_; }
  const Window& window() const { return *window_; }
  MenuOrientation orientation() const { return orientation_; }
  std::vector<MenuItem>& items() { return items_; }
  const std::vector<MenuItem>& items() const { return items_; }
  int current() const { return current_; }
  const MenuItem& CurrentItem() const { return items_[current_]; }

  // Draws the window and every item; Erase takes the window off the screen.
  void Draw();
  void Erase() { window_->Erase(); }
  // On a horizontal pane an item is its label at its column; on a vertical
  // one a blank, the label and blanks to the pane's width. The current item
  // is drawn whole in the highlight colour, the others in the text colour
  // with the hot-key letter in the hot-key colour.
  void DrawItem(int index);

  // Makes `index` current (redrawing both items when shown).
  void MoveTo(int index);
  // Moves `delta` items on, wrapping from the last to the first and back.
  void Step(int delta);
  // The item whose hot key is `typed`, searched from the one after the
  // current and wrapping; -1 for none.
  int FindHotKey(std::uint8_t typed) const;
  // The item drawn at a screen cell; -1 for none.
  int ItemAt(int screen_row, int screen_column) const;

 private:
  // Declared first so that the items, with their pull-downs, go first.
  std::unique_ptr<Window> window_;
  MenuOrientation orientation_;
  std::vector<MenuItem> items_;
  int current_ = 0;
};

}  // namespace ui

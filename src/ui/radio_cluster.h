// A cluster of radio buttons bound to a byte: the byte holds the value of
// the chosen button, its position in the cluster counted from 0. The prompt's
// "&" letter is the cluster's hot key. Buttons stand one per row from the
// cluster's top left, down its height (and on in the next column when there
// are more buttons than rows).
//
// Drawn in the dialog colours (positions are interior row and column):
//   prompt             dialog text, its hot key in the cluster hot-key colour;
//                      the selected cluster's prompt in the selected-prompt colour
//   cluster area       radio-button colour, one button a row: "(*) Label" for
//                      the chosen button (the * is the bullet 0x07), "( ) Label"
//                      for the others
//   chosen button      in the selected cluster, the selected radio-button colour
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/colors.h"
#include "ui/label.h"

namespace ui {

class Window;

class RadioCluster {
 public:
  RadioCluster(std::string_view prompt, int prompt_row, int prompt_column, int row, int column,
               int width, int height, int button_width, std::uint8_t& choice);

  void AddButton(std::string_view label);
  int Count() const { return static_cast<int>(buttons_.size()); }
  char HotKey() const { return LabelHotKey(prompt_); }
  // The chosen button's position, or -1 when the byte holds no button's value.
  int Chosen() const { return choice_ < Count() ? choice_ : -1; }
  void Choose(int button);
  // Moves the choice `delta` buttons on, wrapping; with none chosen the first.
  void Step(int delta);

  void Draw(Window& window, const DialogColorSet& colors, bool selected) const;
  // Where the text cursor stands while the cluster is selected.
  void CursorPosition(int& row, int& column) const;
  // The button drawn at an interior position, -1 for none.
  int ButtonAt(int row, int column) const;
  bool PromptAt(int row, int column) const;

 private:
  void ButtonPosition(int button, int& row, int& column) const;

  std::string prompt_;
  int prompt_row_, prompt_column_;
  int row_, column_, width_, height_, button_width_;
  std::uint8_t& choice_;
  std::vector<std::string> buttons_;
};

}  // namespace ui

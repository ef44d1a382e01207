/*
 * Draws and hit-tests a group of radio buttons whose only selection state is a byte owned by the
 * caller. Choose and Step write that byte and Chosen reads it afresh on each call, so a value the
 * caller stores there shows at the next Draw; the byte must outlive the cluster. Draw,
 * CursorPosition and ButtonAt all take their places from ButtonPosition, which keeps painted
 * cells, cursor and mouse hits in agreement.
 */
#include "ui/radio_cluster.h"

#include <algorithm>

#include "ui/window.h"

namespace ui {
namespace {
// The bullet of code page 437 marks the chosen button.
constexpr char kChosenMark = '\x07';
}  // namespace

// Sizes are raised to at least 1: ButtonPosition divides by height_, and a negative width would
// become a huge string length in Draw.
RadioCluster::RadioCluster(std::string_view prompt, int prompt_row, int prompt_column, int row,
                           int column, int width, int height, int button_width,
                           std::uint8_t& choice)
    : prompt_(prompt),
      prompt_row_(prompt_row),
      prompt_column_(prompt_column),
      row_(row),
      column_(column),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      button_width_(std::max(button_width, 1)),
      choice_(choice) {}

void RadioCluster::AddButton(std::string_view label) {
  buttons_.emplace_back(label);
}

void RadioCluster::Choose(int button) {
  if (button >= 0 && button < Count()) choice_ = static_cast<std::uint8_t>(button);
}

void RadioCluster::Step(int delta) {
  if (Count() == 0) return;
  if (Chosen() < 0) {
    Choose(0);
    return;
  }
  // The second Count() is added because % keeps the sign of its left side: with 3 buttons, -1 from
  // button 0 gives (-1 + 3) % 3 = 2.
  Choose(((Chosen() + delta) % Count() + Count()) % Count());
}

void RadioCluster::ButtonPosition(int button, int& row, int& column) const {
  // With a height of 3, button 4 stands on the second row of the second column.
  row = row_ + button % height_;
  column = column_ + (button / height_) * button_width_;
}

void RadioCluster::Draw(Window& window, const DialogColorSet& colors, bool selected) const {
  const ParsedLabel prompt = ParseLabel(prompt_);
  DrawHotText(window, prompt_row_, prompt_column_, prompt.text, prompt.hot_index,
              colors.Attr(selected ? kSelectedClusterPromptColor : kDialogTextColor),
              colors.Attr(kClusterHotKeyColor));
  const std::uint8_t area = colors.Attr(kRadioButtonColor);
  const std::string blank(static_cast<std::size_t>(width_), ' ');
  // The whole area is painted first, so places that no button covers take its colour too.
  for (int r = 0; r < height_; ++r) window.WriteAt(row_ + r, column_, blank, area);
  for (int button = 0; button < Count(); ++button) {
    std::string face = "( ) ";
    if (button == Chosen()) face[1] = kChosenMark;
    face += buttons_[static_cast<std::size_t>(button)];
    // Pads or cuts to one width, so the highlight is equally long for every label.
    face.resize(static_cast<std::size_t>(button_width_), ' ');
    int row = 0, column = 0;
    ButtonPosition(button, row, column);
    const bool marked = selected && button == Chosen();
    window.WriteAt(row, column, face, marked ? colors.Attr(kSelectedRadioButtonColor) : area);
  }
}

void RadioCluster::CursorPosition(int& row, int& column) const {
  ButtonPosition(std::max(Chosen(), 0), row, column);
  column += 1;  // on the mark
}

int RadioCluster::ButtonAt(int row, int column) const {
  for (int button = 0; button < Count(); ++button) {
    int r = 0, c = 0;
    ButtonPosition(button, r, c);
    if (row == r && column >= c && column < c + button_width_) return button;
  }
  return -1;
}

bool RadioCluster::PromptAt(int row, int column) const {
  const int length = static_cast<int>(ParseLabel(prompt_).text.size());
  return row == prompt_row_ && column >= prompt_column_ && column < prompt_column_ + length;
}

}  // namespace ui

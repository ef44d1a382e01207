/*
 * Draws a dialog button and answers where it lies. The title is parsed for its hot key whenever it
 * is needed, and TitleColumn places both the drawn title and the text cursor, so the two agree.
 * Draw lays down the blank face first, then the title over it, then the shadow outside the face.
 */
#include "ui/push_button.h"

#include <algorithm>

#include "ui/window.h"

namespace ui {
namespace {
constexpr char kLeftMarker = '\x10';   // a triangle pointing right
constexpr char kRightMarker = '\x11';  // a triangle pointing left
constexpr char kSideShadow = '\xDC';   // lower half block
constexpr char kUnderShadow = '\xDF';  // upper half block
}  // namespace

// A width of at least 3 leaves one cell for the title between the two marker cells, so width_ - 2
// stays positive below.
PushButton::PushButton(std::string_view title, int row, int column, int width, Command command,
                       bool is_default)
    : title_(title),
      row_(row),
      column_(column),
      width_(std::max(width, 3)),
      command_(command),
      is_default_(is_default) {}

// With width 10 and the title "OK", (10 - 2 - 2) / 2 = 3 blanks follow the marker cell. A title
// too long for the face starts right after the marker.
int PushButton::TitleColumn() const {
  const int length = static_cast<int>(ParseLabel(title_).text.size());
  return column_ + 1 + std::max(0, (width_ - 2 - length) / 2);
}

void PushButton::Draw(Window& window, const DialogColorSet& colors, bool selected) const {
  const std::uint8_t attr = colors.Attr(selected      ? kSelectedButtonColor
                                        : is_default_ ? kDefaultButtonColor
                                                      : kButtonColor);
  std::string face(static_cast<std::size_t>(width_), ' ');
  if (is_default_) {
    face.front() = kLeftMarker;
    face.back() = kRightMarker;
  }
  window.WriteAt(row_, column_, face, attr);
  const ParsedLabel title = ParseLabel(title_);
  // Cut to the cells between the markers, so a long title cannot overwrite the right one.
  std::string shown = title.text.substr(0, static_cast<std::size_t>(width_ - 2));
  DrawHotText(window, row_, TitleColumn(), shown, title.hot_index, attr,
              colors.Attr(kButtonHotKeyColor));
  const std::uint8_t shadow = colors.Attr(kButtonShadowColor);
  window.WriteAt(row_, column_ + width_, std::string(1, kSideShadow), shadow);
  // Starting one column in and running the full width, this row ends directly under the side
  // shadow.
  window.WriteAt(row_ + 1, column_ + 1, std::string(static_cast<std::size_t>(width_), kUnderShadow),
                 shadow);
}

void PushButton::CursorPosition(int& row, int& column) const {
  row = row_;
  column = TitleColumn();
}

bool PushButton::Covers(int row, int column) const {
  return row == row_ && column >= column_ && column < column_ + width_;
}

}  // namespace ui

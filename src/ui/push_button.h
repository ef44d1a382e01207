// A push button of a dialog box: a title with an "&" hot key, a command the
// dialog ends with when the button is pressed, and whether it is the
// dialog's default button (the one Enter presses).
//
// Drawn in the dialog colours (positions are interior row and column), as a
// face of the button's width with the title centred between two markers
// and a shadow of half blocks one column right and one row below:
//   " OK "   in the push-button colour, markers blank
//   ">OK<"   the default button: default-button colour, the markers the
//            triangles 0x10 and 0x11 pointing at the title
//   the selected button in the selected push-button colour; the hot key in
//   the push-button hot-key colour; the shadow in the push-button shadow colour
#pragma once

#include <string>
#include <string_view>

#include "ui/colors.h"
#include "ui/command_codes.h"
#include "ui/label.h"

namespace ui {

class Window;

class PushButton {
 public:
  PushButton(std::string_view title, int row, int column, int width, Command command,
             bool is_default);

  Command GetCommand() const { return command_; }
  bool IsDefault() const { return is_default_; }
  char HotKey() const { return LabelHotKey(title_); }

  void Draw(Window& window, const DialogColorSet& colors, bool selected) const;
  // Where the text cursor stands while the button is selected: on its title.
  void CursorPosition(int& row, int& column) const;
  // Whether an interior position lies on the button's face.
  bool Covers(int row, int column) const;

 private:
  int TitleColumn() const;

  std::string title_;
  int row_, column_, width_;
  Command command_;
  bool is_default_;
};

}  // namespace ui

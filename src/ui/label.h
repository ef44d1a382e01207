// Labels with a hot key: in "O&K" the character after "&" (K) is the hot key
// and is drawn in the hot-key colour; the "&" itself is not shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class Window;

struct ParsedLabel {
  std::string text;    // what is shown
  int hot_index = -1;  // index of the hot key in `text`, -1 for none
};

ParsedLabel ParseLabel(std::string_view label);

// The hot key of a label, upper case; 0 when it has none.
char LabelHotKey(std::string_view label);

// Whether a typed character is the hot key `hot`, letters in either case.
bool IsHotKey(char hot, std::uint8_t typed);

// Writes `text` at (row, column) of the window in `attr`, the character at
// `hot_index` (0-based, -1 for none) in `hot_attr`.
void DrawHotText(Window& window, int row, int column, std::string_view text, int hot_index,
                 std::uint8_t attr, std::uint8_t hot_attr);

// Writes a label with "&" as DrawHotText does.
void DrawLabel(Window& window, int row, int column, std::string_view label, std::uint8_t attr,
               std::uint8_t hot_attr);

}  // namespace ui

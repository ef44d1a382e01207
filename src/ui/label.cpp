/*
 * Turns a label's "&" marks into the shown text and a hot-key index, then matches typed characters
 * against that key or draws it in its own attribute. LabelHotKey and DrawLabel both go through
 * ParseLabel, so the key and the coloured character agree.
 */
#include "ui/label.h"

#include <cctype>

#include "ui/window.h"

namespace ui {

ParsedLabel ParseLabel(std::string_view label) {
  ParsedLabel parsed;
  for (std::size_t i = 0; i < label.size(); ++i) {
    // The first pair sets the hot key, and the marked character may itself be "&": "A&&B" shows
    // "A&B" with index 1. A lone "&" at the end is dropped.
    if (label[i] == '&' && i + 1 < label.size()) {
      if (parsed.hot_index < 0) parsed.hot_index = static_cast<int>(parsed.text.size());
      parsed.text.push_back(label[++i]);
    } else if (label[i] != '&') {
      parsed.text.push_back(label[i]);
    }
  }
  return parsed;
}

char LabelHotKey(std::string_view label) {
  const ParsedLabel parsed = ParseLabel(label);
  if (parsed.hot_index < 0) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(parsed.text[parsed.hot_index])));
}

bool IsHotKey(char hot, std::uint8_t typed) {
  if (hot == 0 || typed == 0) return false;
  return std::toupper(static_cast<unsigned char>(hot)) == std::toupper(typed);
}

void DrawHotText(Window& window, int row, int column, std::string_view text, int hot_index,
                 std::uint8_t attr, std::uint8_t hot_attr) {
  window.WriteAt(row, column, text, attr);
  if (hot_index >= 0 && hot_index < static_cast<int>(text.size())) {
    window.SetAttrs(row, column + hot_index, 1, hot_attr);
  }
}

void DrawLabel(Window& window, int row, int column, std::string_view label, std::uint8_t attr,
               std::uint8_t hot_attr) {
  const ParsedLabel parsed = ParseLabel(label);
  DrawHotText(window, row, column, parsed.text, parsed.hot_index, attr, hot_attr);
}

}  // namespace ui

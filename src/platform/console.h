// Console text output in the manner of the PC's runtime library: a text
// window (the whole screen unless narrowed), a text attribute, and teletype
// output at the text cursor with carriage return, line feed and scrolling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen columns and rows, inclusive
};

class Console {
 public:
  void Reset();  // whole-screen window, attribute 0x07, cursor home, no log

  const TextWindow& Window() const { return window_; }
  void SetWindow(const TextWindow& w);
  std::uint8_t text_attribute = 0x07;

  // Fills the text window with `fill` in the text attribute and puts the
  // cursor at its top left. Clearing the whole screen also forgets the lines
  // logged so far.
  void Clear(std::uint8_t fill = ' ');
  // Moves the cursor to (row, column) of the text window, from 1.
  void GotoRowColumn(int row, int column);
  void Write(std::string_view text);
  void WriteLine(std::string_view text);

  // The lines written since the screen was last cleared whole: what a user
  // would still read on the screen when the program stops.
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void Put(std::uint8_t ch);
  void LineFeed();
  TextWindow window_;
  std::vector<std::string> log_;
  std::string pending_line_;
};

Console& TheConsole();

}  // namespace platform

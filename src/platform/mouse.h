// The mouse driver: presence, the software text cursor and button events.
#pragma once

#include <cstdint>

namespace platform {

struct MouseEvent {
  enum Button : std::uint8_t { kLeft = 1, kRight = 2, kBoth = 3 };
  Button buttons = kLeft;   // the buttons pressed
  int row = 1, column = 1;  // screen cell under the cursor, from 1
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  virtual bool Present() const = 0;
  virtual bool EventWaiting() = 0;
  virtual MouseEvent ReadEvent() = 0;

  // The software text cursor: the cell under the mouse shows `ch` in `attr`.
  void SetTextCursor(std::uint8_t ch, std::uint8_t attr) {
    cursor_char_ = ch;
    cursor_attr_ = attr;
  }
  void Show() { ++shown_; }
  void Hide() { --shown_; }
  bool CursorShown() const { return shown_ > 0; }
  std::uint8_t CursorChar() const { return cursor_char_; }
  std::uint8_t CursorAttr() const { return cursor_attr_; }
  // Where the cursor is; a mouse driver starts it at the centre of the screen.
  int row = 13, column = 40;
  // The pointer was reported at a cell, which the cursor takes.
  void MoveTo(int to_row, int to_column) {
    row = to_row;
    column = to_column;
    position_known_ = true;
  }
  // Whether `row` and `column` are where the pointer is. A mouse whose place
  // is not known yet has its cursor drawn nowhere.
  bool PositionKnown() const { return position_known_; }

 protected:
  int shown_ = 0;
  bool position_known_ = true;
  std::uint8_t cursor_char_ = 0x04;
  std::uint8_t cursor_attr_ = 0x4F;
};

}  // namespace platform

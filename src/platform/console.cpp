/*
 * Draws teletype output into video memory: Write passes each byte to Put, which places it at the
 * cursor, wraps at the window's right edge and lets LineFeed move down or scroll. The cursor lives
 * in Video() in screen coordinates, while the window and the attribute belong to the Console.
 * Alongside, Put gathers characters in pending_line_ and moves them to log_ at each newline.
 */
#include "platform/console.h"

#include "platform/video.h"

namespace platform {

void Console::Reset() {
  window_ = TextWindow{};
  text_attribute = 0x07;
  log_.clear();
  pending_line_.clear();
  Video().cursor_row = 1;
  Video().cursor_column = 1;
}

void Console::SetWindow(const TextWindow& w) {
  window_ = w;
  Video().cursor_row = w.top;
  Video().cursor_column = w.left;
}

void Console::Clear(std::uint8_t fill) {
  VideoMemory& video = Video();
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      video.at(row, column) = Cell{fill, text_attribute};
    }
  }
  video.cursor_row = window_.top;
  video.cursor_column = window_.left;
  if (window_.left == 1 && window_.top == 1 && window_.right == kScreenColumns &&
      window_.bottom == kScreenRows) {
    log_.clear();
    pending_line_.clear();
  }
}

// Positions count from the window's corner: with left at 10, column 3 is screen column 12. A
// target outside the window leaves the cursor where it was.
void Console::GotoRowColumn(int row, int column) {
  const int r = window_.top + row - 1;
  const int c = window_.left + column - 1;
  if (r < window_.top || r > window_.bottom || c < window_.left || c > window_.right) return;
  Video().cursor_row = r;
  Video().cursor_column = c;
}

void Console::LineFeed() {
  VideoMemory& video = Video();
  if (video.cursor_row < window_.bottom) {
    ++video.cursor_row;
    return;
  }
  // Rows are copied from the top down, so each is read before it is overwritten; the cursor stays
  // on the bottom row.
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      video.at(row, column) = video.at(row + 1, column);
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    video.at(window_.bottom, column) = Cell{' ', text_attribute};
  }
}

void Console::Put(std::uint8_t ch) {
  VideoMemory& video = Video();
  // The cursor is shared through Video() and may lie outside the window, so output then restarts
  // at the window's top left.
  if (video.cursor_row < window_.top || video.cursor_row > window_.bottom ||
      video.cursor_column < window_.left || video.cursor_column > window_.right) {
    video.cursor_row = window_.top;
    video.cursor_column = window_.left;
  }
  switch (ch) {
    case '\r':
      video.cursor_column = window_.left;
      return;
    case '\n':
      log_.push_back(pending_line_);
      pending_line_.clear();
      LineFeed();
      return;
    case 7:
      return;  // the bell is the speaker's business
    case 8:
      if (video.cursor_column > window_.left) --video.cursor_column;
      return;
    default:
      break;
  }
  pending_line_.push_back(static_cast<char>(ch));
  video.at(video.cursor_row, video.cursor_column) = Cell{ch, text_attribute};
  if (video.cursor_column < window_.right) {
    ++video.cursor_column;
  } else {
    // A wrap does not end the logged line: 100 characters in an 80-column window fill two rows but
    // make one log entry.
    video.cursor_column = window_.left;
    LineFeed();
  }
}

void Console::Write(std::string_view text) {
  for (char ch : text) Put(static_cast<std::uint8_t>(ch));
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Put('\r');
  Put('\n');
}

}  // namespace platform

// The screen of a terminal of 80 x 25 cells as the bytes sent to it leave it:
// a small emulator of the xterm control sequences curses uses (cursor
// movement, erasing, inserting and deleting characters and lines, repeating,
// insert mode, scrolling regions, colours and attributes, the alternate
// screen), fed the program's
// output as it is read from the pty. The measurer reads the cells' texts and
// compares two screens cell by cell; sequences it does not know change
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

struct ScreenCell {
  char32_t ch = U' ';
  std::uint32_t look = 0;  // colours and attributes packed; equal looks look the same
  bool operator==(const ScreenCell&) const = default;
};

class TerminalScreen {
 public:
  static constexpr int kRows = 25, kColumns = 80;
  using Cells = std::array<ScreenCell, kRows * kColumns>;

  void Feed(std::string_view bytes);
  const Cells& cells() const { return cells_; }
  // Row 1 to 25 as UTF-8 text.
  std::string Row(int row) const;
  bool Shows(std::string_view text) const;

  // The number of cells whose character or look differs between two screens.
  static int CellsChanged(const Cells& before, const Cells& after);

 private:
  void Put(char32_t ch);
  void Control(std::uint8_t byte);
  void Escape(std::uint8_t final_byte);
  void ControlSequence(std::uint8_t final_byte);
  void SelectGraphicRendition();
  void Erase(int from, int to);  // cell indexes, `to` excluded
  void LineFeed();
  void ReverseLineFeed();
  // Moves rows `first` to `last` up by `n` rows (down for a negative `n`),
  // blank rows coming in.
  void Scroll(int first, int last, int n);
  int Param(std::size_t i, int otherwise) const;
  ScreenCell Blank() const { return {U' ', look_ & kColourMask}; }

  // A look: the foreground in bits 0 to 8 and the background in bits 9 to 17
  // (0 the terminal's own colour, n + 1 colour n), the attributes above.
  static constexpr std::uint32_t kColourMask = 0x3FFFFu;

  Cells cells_{};
  int row_ = 0, column_ = 0;          // from 0
  int top_ = 0, bottom_ = kRows - 1;  // the scrolling region
  bool wrap_pending_ = false;
  bool insert_mode_ = false;
  std::uint32_t look_ = 0;
  char32_t last_ = U' ';
  int saved_row_ = 0, saved_column_ = 0;

  // The parser's state between calls.
  enum class State {
    kGround,
    kEscape,
    kCharset,
    kCsi,
    kString,
    kStringEscape
  } state_ = State::kGround;
  std::string params_;
  char private_marker_ = 0;
  char32_t utf8_ = 0;
  int utf8_left_ = 0;
};

}  // namespace bench

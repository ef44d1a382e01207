// The 80 x 25 text screen: one character byte (code page 437) and one
// attribute byte per cell, and the text cursor.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The text page the program writes directly. Rows 1 to 25, columns 1 to 80.
class VideoMemory {
 public:
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  static bool Contains(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
  }
  void Fill(Cell cell) { cells_.fill(cell); }

  // The hardware text cursor.
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = true;

 private:
  static int index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
};

VideoMemory& Video();

enum class DisplayKind { kColour, kMonochrome };

// How the screen is shown: the host renders the text page to a terminal, the
// test display keeps it for the test to read.
class Display {
 public:
  virtual ~Display() = default;
  virtual DisplayKind Kind() const = 0;
  // Shows what changed in the text page (and the mouse cursor) now.
  virtual void Present() = 0;
};

}  // namespace platform

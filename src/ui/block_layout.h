// The cells of a screen (the fields of an entry screen, the cells of a
// selector) as a function of their index: one block of cells (a template)
// repeated down the content area. Cell k is template cell k mod
// CellsPerBlock() of block k div CellsPerBlock(), on content line block x
// BlockHeight() + its template line. A regular table of any length (a
// schedule row of six frequencies repeated 25 times, a station's four lines
// repeated once per station) costs the template alone; the fields of an
// entry screen, or any small table of arbitrary cells, are a single block.
//
// The moves over the cells are arithmetic on the template: every one gives
// the index of a cell the highlight or cursor may stop on (one that is not
// protected), -1 from First and Last when there is none, and `from` itself
// when a move finds none. None costs more than a block's cells. MoveFor is
// the one rule that turns the keys of every screen into these moves; what
// differs between screens is data: whether Tab wraps, which cells are
// protected.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/colors.h"
#include "ui/command_codes.h"

namespace ui {

class ScrollingView;

// Where a cell stands in the content area, as a screen draws it.
struct CellPlace {
  int line = 1;
  int column = 1;
  int width = 1;
  bool is_protected = false;  // shown, but the highlight or cursor never stops on it
};

// A move of the highlight (or cursor), and for the moves that take the view
// along, where the view's top goes first.
struct CellMove {
  int cell = -1;
  bool moves_view = false;
  int top_line = 1;
};

// One cell of the template: its line within the block (from 1), column,
// width, colour pair, and whether it is protected (shown, never highlighted).
struct BlockCell {
  std::int16_t line = 1;
  std::int16_t column = 1;
  std::int16_t width = 1;
  ColorPair colors{};
  bool is_protected = false;
};
static_assert(sizeof(BlockCell) <= 12, "a template cell stays a plain record of a few bytes");

class BlockLayout {
 public:
  // No cells.
  BlockLayout() = default;
  // `cells` in index order, a block `height` lines high (at least as high as
  // its lowest cell), repeated `blocks` times.
  BlockLayout(std::vector<BlockCell> cells, int height, int blocks);
  // A small table of arbitrary cells: one block as high as its lowest cell.
  static BlockLayout SingleBlock(std::vector<BlockCell> cells);

  int Count() const { return static_cast<int>(cells_.size()) * blocks_; }
  int CellsPerBlock() const { return static_cast<int>(cells_.size()); }
  // The content lines the blocks fill.
  int Lines() const { return height_ * blocks_; }

  // Where cell `cell` (0 to Count() - 1) stands in the content area.
  CellPlace Place(int cell) const;
  ColorPair Colors(int cell) const { return Template(cell).colors; }
  bool Enterable(int cell) const { return !Template(cell).is_protected; }

  int First() const;
  int Last() const;
  // On and back in index order; with `wrap` from the last enterable cell
  // to the first and back from the first to the last.
  int Next(int from, bool wrap) const;
  int Previous(int from, bool wrap) const;
  // The nearest cell by column on the closest later (earlier) line that has one.
  int Below(int from) const;
  int Above(int from) const;
  // The nearest cell `lines` away (down when positive): on that line, else
  // on the closest line beyond it that has one, else on the closest one
  // short of it. A page move.
  int LinesAway(int from, int lines) const;
  // The nearest cell to the right (left) on the same line.
  int RightOf(int from) const;
  int LeftOf(int from) const;
  // The first (last) cell on the line of `from`.
  int LineFirst(int from) const;
  int LineLast(int from) const;
  // The cell covering a content position, protected or not; -1 for none.
  int At(int line, int column) const;

  // The move `command` makes from `from` in a view, for every screen of cells:
  //   Tab, Shift-Tab    the next and previous cell in index order; with `wrap`
  //                     from the last to the first and back
  //   Up, Down          Above and Below
  //   Left, Right       LeftOf and RightOf
  //   Home, End         the first and last cell of the line
  //   PgUp, PgDn        a page: the view a view's height of lines, the highlight
  //                     as many lines (LinesAway), together
  //   Ctrl-PgUp, -PgDn  the first and last cell, the view at the start and the
  //                     end of the content
  // False for any other command. A screen that gives a key a meaning of its
  // own (an entry screen's Left and Right edit inside the field) handles it
  // before asking here.
  bool MoveFor(Command command, int from, bool wrap, const ScrollingView& view,
               CellMove& move) const;

  // Calls `visit(cell)` for each cell on content line `line`, left to right.
  template <typename Visit>
  void ForEachOnLine(int line, Visit visit) const {
    if (line < 1 || line > Lines()) return;
    const int base = (line - 1) / height_ * CellsPerBlock();
    const int template_line = (line - 1) % height_;
    for (int i = line_start_[template_line]; i < line_start_[template_line + 1]; ++i) {
      visit(base + by_line_[i]);
    }
  }

 private:
  bool Contains(int cell) const { return cell >= 0 && cell < Count(); }
  const BlockCell& Template(int cell) const { return cells_[cell % CellsPerBlock()]; }
  int BlockStart(int cell) const { return cell - cell % CellsPerBlock(); }
  // The nearest enterable cell by column to `column` on `line`, or on the
  // closest line from it in `direction` (+1 down, -1 up); -1 for none.
  int NearestFrom(int line, int column, int direction) const;
  // Below (direction +1) or Above (-1).
  int Beyond(int from, int direction) const;
  // The enterable cell on the line of `from` found first stepping `step`
  // (+1 right, -1 left) in column order from the position `start` in
  // by_line_; `from` for none.
  int AlongLine(int from, int start, int step) const;

  std::vector<BlockCell> cells_;
  int height_ = 1;
  int blocks_ = 0;
  // Template indices by (line, column); the cells of template line t
  // (from 0) stand at line_start_[t] up to line_start_[t + 1].
  std::vector<int> by_line_;
  std::vector<int> line_start_{0, 0};
  std::vector<int> place_in_line_;  // each template cell's position in by_line_
  int first_enterable_ = -1;        // template indices
  int last_enterable_ = -1;
};

}  // namespace ui

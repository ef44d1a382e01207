/*
 * Answers where cells lie and where a move leads in content made of one block of cells repeated
 * downwards. A cell number counts through the blocks, so its block and its index in the template
 * follow by division and remainder, and no cell is stored twice. The constructor sorts the
 * template by line once for the moves along a line, while Next and Previous go by cell index and
 * the up and down moves search line by line. MoveFor maps a command onto these methods; a move
 * from a cell gives back that cell when it finds no target.
 */
#include "ui/block_layout.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "ui/scrolling_view.h"

namespace ui {
namespace {
int OrStay(int found, int from) {
  return found < 0 ? from : found;
}
}  // namespace

BlockLayout::BlockLayout(std::vector<BlockCell> cells, int height, int blocks)
    : cells_(std::move(cells)), height_(std::max(height, 1)), blocks_(std::max(blocks, 0)) {
  for (BlockCell& cell : cells_) {
    // Lines count from 1 and height_ grows to fit the lowest cell, so each cell's line is a valid
    // index into line_start_ below.
    cell.line = std::max<std::int16_t>(cell.line, 1);
    height_ = std::max<int>(height_, cell.line);
  }
  if (cells_.empty()) blocks_ = 0;

  const int count = CellsPerBlock();
  by_line_.resize(static_cast<std::size_t>(count));
  std::iota(by_line_.begin(), by_line_.end(), 0);
  std::stable_sort(by_line_.begin(), by_line_.end(), [this](int a, int b) {
    const BlockCell &x = cells_[a], &y = cells_[b];
    return x.line != y.line ? x.line < y.line : x.column < y.column;
  });
  line_start_.assign(static_cast<std::size_t>(height_) + 1, 0);
  for (const BlockCell& cell : cells_) ++line_start_[cell.line];
  std::partial_sum(line_start_.begin(), line_start_.end(), line_start_.begin());
  place_in_line_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) place_in_line_[by_line_[i]] = i;

  for (int i = 0; i < count; ++i) {
    if (cells_[i].is_protected) continue;
    if (first_enterable_ < 0) first_enterable_ = i;
    last_enterable_ = i;
  }
}

BlockLayout BlockLayout::SingleBlock(std::vector<BlockCell> cells) {
  return BlockLayout(std::move(cells), 1, 1);
}

CellPlace BlockLayout::Place(int cell) const {
  const BlockCell& shape = Template(cell);
  return CellPlace{cell / CellsPerBlock() * height_ + shape.line, shape.column, shape.width,
                   shape.is_protected};
}

int BlockLayout::First() const {
  return blocks_ > 0 ? first_enterable_ : -1;
}

int BlockLayout::Last() const {
  if (blocks_ == 0 || last_enterable_ < 0) return -1;
  return (blocks_ - 1) * CellsPerBlock() + last_enterable_;
}

int BlockLayout::Next(int from, bool wrap) const {
  if (!Contains(from) || first_enterable_ < 0) return from;
  const int start = BlockStart(from);
  for (int i = from - start + 1; i < CellsPerBlock(); ++i) {
    if (!cells_[i].is_protected) return start + i;
  }
  // Every block has the same enterable cells, so the next block's first one is the target without
  // a search.
  if (start + CellsPerBlock() < Count()) return start + CellsPerBlock() + first_enterable_;
  return wrap ? First() : from;
}

int BlockLayout::Previous(int from, bool wrap) const {
  if (!Contains(from) || first_enterable_ < 0) return from;
  const int start = BlockStart(from);
  for (int i = from - start - 1; i >= 0; --i) {
    if (!cells_[i].is_protected) return start + i;
  }
  if (start > 0) return start - CellsPerBlock() + last_enterable_;
  return wrap ? Last() : from;
}

// Blocks repeat every height_ lines, so when height_ lines in a row hold
// no enterable cell, no line does.
int BlockLayout::NearestFrom(int line, int column, int direction) const {
  for (int steps = 0; steps < height_ && line >= 1 && line <= Lines(); ++steps, line += direction) {
    int best = -1, best_distance = 0;
    ForEachOnLine(line, [&](int cell) {
      if (!Enterable(cell)) return;
      const int distance = std::abs(Template(cell).column - column);
      // At equal distance the cell visited first stays.
      if (best < 0 || distance < best_distance) {
        best = cell;
        best_distance = distance;
      }
    });
    if (best >= 0) return best;
  }
  return -1;
}

int BlockLayout::Beyond(int from, int direction) const {
  if (!Contains(from)) return from;
  const CellPlace here = Place(from);
  return OrStay(NearestFrom(here.line + direction, here.column, direction), from);
}

int BlockLayout::Below(int from) const {
  return Beyond(from, 1);
}

int BlockLayout::Above(int from) const {
  return Beyond(from, -1);
}

int BlockLayout::LinesAway(int from, int lines) const {
  if (!Contains(from) || lines == 0) return from;
  const CellPlace here = Place(from);
  const int direction = lines > 0 ? 1 : -1;
  const int target = std::clamp(here.line + lines, 1, Lines());
  int found = NearestFrom(target, here.column, direction);
  // Short of the content's end: the line of `from` has a cell, so this
  // search stops at the latest one on the way.
  if (found < 0) found = NearestFrom(target, here.column, -direction);
  return OrStay(found, from);
}

int BlockLayout::AlongLine(int from, int start, int step) const {
  const int template_line = Template(from).line - 1;
  const int base = BlockStart(from);
  // start may already lie outside the line, as when RightOf is asked at the line's last cell; the
  // loop then does not run and the cell stays.
  for (int i = start; i >= line_start_[template_line] && i < line_start_[template_line + 1];
       i += step) {
    if (!cells_[by_line_[i]].is_protected) return base + by_line_[i];
  }
  return from;
}

int BlockLayout::RightOf(int from) const {
  return Contains(from) ? AlongLine(from, place_in_line_[from % CellsPerBlock()] + 1, 1) : from;
}

int BlockLayout::LeftOf(int from) const {
  return Contains(from) ? AlongLine(from, place_in_line_[from % CellsPerBlock()] - 1, -1) : from;
}

int BlockLayout::LineFirst(int from) const {
  return Contains(from) ? AlongLine(from, line_start_[Template(from).line - 1], 1) : from;
}

int BlockLayout::LineLast(int from) const {
  return Contains(from) ? AlongLine(from, line_start_[Template(from).line] - 1, -1) : from;
}

bool BlockLayout::MoveFor(Command command, int from, bool wrap, const ScrollingView& view,
                          CellMove& move) const {
  // Filled in before the switch, so a command that is not a move returns false with the cell and
  // top line unchanged.
  move = CellMove{from, false, view.TopLine()};
  const int page = view.ShownLines();
  switch (command) {
    case Command::kNextField:
      move.cell = Next(from, wrap);
      break;
    case Command::kPreviousField:
      move.cell = Previous(from, wrap);
      break;
    case Command::kUp:
      move.cell = Above(from);
      break;
    case Command::kDown:
      move.cell = Below(from);
      break;
    case Command::kLeft:
      move.cell = LeftOf(from);
      break;
    case Command::kRight:
      move.cell = RightOf(from);
      break;
    case Command::kHome:
      move.cell = LineFirst(from);
      break;
    case Command::kEnd:
      move.cell = LineLast(from);
      break;
    case Command::kPageUp:
    case Command::kPageDown: {
      const int lines = command == Command::kPageUp ? -page : page;
      // Cell and top line are shifted by the same number of lines, so that the cell can keep its
      // place on the screen.
      move = CellMove{LinesAway(from, lines), true, view.TopLine() + lines};
      break;
    }
    case Command::kFirst:
      move = CellMove{First(), true, 1};
      break;
    case Command::kLast:
      move = CellMove{Last(), true, view.LastTopLine()};
      break;
    default:
      return false;
  }
  return true;
}

int BlockLayout::At(int line, int column) const {
  int found = -1;
  ForEachOnLine(line, [&](int cell) {
    const BlockCell& shape = Template(cell);
    // The right edge is exclusive: column 10 and width 5 cover 10 to 14. Protected cells are found
    // too, unlike in the moves.
    if (found < 0 && column >= shape.column && column < shape.column + shape.width) found = cell;
  });
  return found;
}

}  // namespace ui

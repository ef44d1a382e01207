/*
 * Answers cursor moves by scanning the places in index order, so a move costs at most one pass
 * over the list. First, Last, Next and Previous go by index alone; the four moves by position
 * share one search, Nearest. Moves change nothing: the caller keeps the current index and passes
 * it back as `from`.
 */
#include "ui/cell_order.h"

#include <cstdlib>

namespace ui {

int CellOrder::Add(const CellPlace& place) {
  places_.push_back(place);
  return Count() - 1;
}

int CellOrder::First() const {
  for (int i = 0; i < Count(); ++i) {
    if (Enterable(i)) return i;
  }
  return -1;
}

int CellOrder::Last() const {
  for (int i = Count() - 1; i >= 0; --i) {
    if (Enterable(i)) return i;
  }
  return -1;
}

int CellOrder::Next(int from) const {
  for (int i = from + 1; i < Count(); ++i) {
    if (Enterable(i)) return i;
  }
  if (!wrap_) return from;
  // This scan stops short of `from`, so a lone enterable place gives itself through the last
  // return.
  for (int i = 0; i < from; ++i) {
    if (Enterable(i)) return i;
  }
  return from;
}

int CellOrder::Previous(int from) const {
  for (int i = from - 1; i >= 0; --i) {
    if (Enterable(i)) return i;
  }
  if (!wrap_) return from;
  for (int i = Count() - 1; i > from; --i) {
    if (Enterable(i)) return i;
  }
  return from;
}

// Among enterable places in the wanted direction, the closest line wins,
// then the smallest distance in columns.
int CellOrder::Nearest(int from, int line_direction, int column_direction) const {
  // First and Last can give -1, which must not be used to index places_.
  if (from < 0 || from >= Count()) return from;
  const CellPlace& here = places_[from];
  int best = from;
  int best_lines = 0, best_columns = 0;
  for (int i = 0; i < Count(); ++i) {
    if (i == from || !Enterable(i)) continue;
    const CellPlace& there = places_[i];
    const int lines = (there.line - here.line) * line_direction;
    const int columns = (there.column - here.column) * column_direction;
    if (line_direction != 0 && lines <= 0) continue;
    if (line_direction == 0 && (there.line != here.line || columns <= 0)) continue;
    const int column_distance = line_direction != 0 ? std::abs(columns) : columns;
    // best == from means nothing found yet. On a full tie the lower index stays: from column 10,
    // columns 8 and 12 are both 2 away.
    if (best == from || lines < best_lines ||
        (lines == best_lines && column_distance < best_columns)) {
      best = i;
      best_lines = lines;
      best_columns = column_distance;
    }
  }
  return best;
}

int CellOrder::Below(int from) const {
  return Nearest(from, 1, 1);
}
int CellOrder::Above(int from) const {
  return Nearest(from, -1, 1);
}
int CellOrder::RightOf(int from) const {
  return Nearest(from, 0, 1);
}
int CellOrder::LeftOf(int from) const {
  return Nearest(from, 0, -1);
}

int CellOrder::At(int line, int column) const {
  for (int i = 0; i < Count(); ++i) {
    const CellPlace& p = places_[i];
    if (p.line == line && column >= p.column && column < p.column + p.width) return i;
  }
  return -1;
}

}  // namespace ui

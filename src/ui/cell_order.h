// The places of a screen's fields or cells in the content area, in the
// order the cursor visits them (the order they were added), and the moves
// that entry screens, selectors and dialog boxes share: on and back with or
// without wrap, passing over protected places, and up, down, left and right
// by position. A component keeps its own field or cell objects beside this,
// index for index.
#pragma once

#include <vector>

namespace ui {

struct CellPlace {
  int line = 1;
  int column = 1;
  int width = 1;
  bool is_protected = false;  // shown, but the cursor never stops on it
};

class CellOrder {
 public:
  int Add(const CellPlace& place);  // its index
  int Count() const { return static_cast<int>(places_.size()); }
  const CellPlace& operator[](int index) const { return places_[index]; }
  CellPlace& operator[](int index) { return places_[index]; }

  // Moving on from the last place goes to the first, and back from the first
  // to the last; without wrap those moves stay where they are.
  void SetWrap(bool on) { wrap_ = on; }
  bool Wrap() const { return wrap_; }

  // Every move gives an index of a place the cursor may stop on; -1 from
  // First and Last when there is none; `from` itself when a move finds none.
  int First() const;
  int Last() const;
  int Next(int from) const;
  int Previous(int from) const;
  // The nearest place on the closest later (earlier) line, by column.
  int Below(int from) const;
  int Above(int from) const;
  // The nearest place on the same line to the right (left).
  int RightOf(int from) const;
  int LeftOf(int from) const;
  // The place covering a content position, protected or not; -1 for none.
  int At(int line, int column) const;

 private:
  bool Enterable(int index) const { return !places_[index].is_protected; }
  int Nearest(int from, int line_direction, int column_direction) const;
  std::vector<CellPlace> places_;
  bool wrap_ = false;
};

}  // namespace ui

#include "ui/cell_order.h"

#include <gtest/gtest.h>

namespace {

// Two blocks of the schedule-by-time layout: a protected name cell and two
// frequency cells on its line, two on the next.
ui::CellOrder TwoBlocks(bool wrap) {
  ui::CellOrder order;
  for (int block = 0; block < 2; ++block) {
    const int line = 4 * block + 1;
    order.Add({line, 1, 17, true});
    order.Add({line, 19, 9, false});
    order.Add({line, 29, 9, false});
    order.Add({line + 1, 19, 9, false});
    order.Add({line + 1, 29, 9, false});
  }
  order.SetWrap(wrap);
  return order;
}

TEST(CellOrder, MovesOnAndBackPassOverProtectedPlaces) {
  const ui::CellOrder wrapping = TwoBlocks(true);
  const ui::CellOrder stopping = TwoBlocks(false);
  EXPECT_EQ(wrapping.First(), 1);
  EXPECT_EQ(wrapping.Last(), 9);
  struct Case {
    int from, next, previous;
  } const with_wrap[] = {{1, 2, 9}, {4, 6, 3}, {9, 1, 8}, {6, 7, 4}};
  for (const Case& c : with_wrap) {
    EXPECT_EQ(wrapping.Next(c.from), c.next) << c.from;
    EXPECT_EQ(wrapping.Previous(c.from), c.previous) << c.from;
  }
  EXPECT_EQ(stopping.Next(9), 9);
  EXPECT_EQ(stopping.Previous(1), 1);
}

TEST(CellOrder, MovesByPositionFindTheNearestEnterablePlace) {
  // Cells 0 and 5 are the protected names on lines 1 and 5.
  const ui::CellOrder order = TwoBlocks(true);
  EXPECT_EQ(order.Below(1), 3);  // the next line, same column
  EXPECT_EQ(order.Below(3), 6);  // the next block's nearest column
  EXPECT_EQ(order.Below(8), 8);  // nothing below
  EXPECT_EQ(order.Above(6), 3);
  EXPECT_EQ(order.RightOf(1), 2);
  EXPECT_EQ(order.RightOf(2), 2);
  EXPECT_EQ(order.LeftOf(2), 1);
  EXPECT_EQ(order.LeftOf(1), 1);  // the name cell is no place to stop
  EXPECT_EQ(order.At(5, 20), 6);
  EXPECT_EQ(order.At(5, 10), 5);  // At finds protected places too
  EXPECT_EQ(order.At(3, 19), -1);
}

TEST(CellOrder, AllProtectedMeansNoPlace) {
  ui::CellOrder order;
  order.Add({1, 1, 5, true});
  EXPECT_EQ(order.First(), -1);
  EXPECT_EQ(order.Last(), -1);
}

}  // namespace

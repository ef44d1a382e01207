#include "ui/block_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr ui::ColorPair kName{0x1E, 0x07}, kFrequency{0x1F, 0x07};

// The hour table's block: a protected name cell and six frequency cells on
// line 1, six on line 2, six on line 3, the fourth line blank.
ui::BlockLayout HourTable(int stations) {
  std::vector<ui::BlockCell> cells{{1, 1, 17, kName, true}};
  for (std::int16_t line = 1; line <= 3; ++line) {
    for (std::int16_t c = 0; c < 6; ++c) {
      cells.push_back({line, static_cast<std::int16_t>(19 + 10 * c), 9, kFrequency, false});
    }
  }
  return ui::BlockLayout(cells, 4, stations);
}

// The schedule by name: one line of six cells, 25 times.
ui::BlockLayout ScheduleByName() {
  std::vector<ui::BlockCell> cells;
  for (std::int16_t c = 0; c < 6; ++c) {
    cells.push_back({1, static_cast<std::int16_t>(5 + 10 * c), 9, kFrequency, false});
  }
  return ui::BlockLayout(cells, 1, 25);
}

enum class Move {
  kNext,
  kNextNoWrap,
  kPrevious,
  kPreviousNoWrap,
  kBelow,
  kAbove,
  kRight,
  kLeft,
  kLineFirst,
  kLineLast,
  kPageDown,
  kPageUp
};

int Apply(const ui::BlockLayout& layout, Move move, int from, int page) {
  switch (move) {
    case Move::kNext:
      return layout.Next(from, true);
    case Move::kNextNoWrap:
      return layout.Next(from, false);
    case Move::kPrevious:
      return layout.Previous(from, true);
    case Move::kPreviousNoWrap:
      return layout.Previous(from, false);
    case Move::kBelow:
      return layout.Below(from);
    case Move::kAbove:
      return layout.Above(from);
    case Move::kRight:
      return layout.RightOf(from);
    case Move::kLeft:
      return layout.LeftOf(from);
    case Move::kLineFirst:
      return layout.LineFirst(from);
    case Move::kLineLast:
      return layout.LineLast(from);
    case Move::kPageDown:
      return layout.LinesAway(from, page);
    case Move::kPageUp:
      return layout.LinesAway(from, -page);
  }
  return -2;
}

struct MoveCase {
  Move move;
  int from, to;
};

TEST(BlockLayout, CellsStandWhereTheirIndexPutsThem) {
  const ui::BlockLayout hours = HourTable(3);
  EXPECT_EQ(hours.Count(), 57);
  EXPECT_EQ(hours.Lines(), 12);
  // Cell 45 is the third station's first frequency of the next hour.
  const ui::CellPlace place = hours.Place(45);
  EXPECT_EQ(place.line, 10);
  EXPECT_EQ(place.column, 19);
  EXPECT_EQ(place.width, 9);
  EXPECT_EQ(hours.Place(18).line, 3);
  EXPECT_EQ(hours.Place(18).column, 69);
  EXPECT_EQ(hours.Place(19).line, 5);
  EXPECT_TRUE(hours.Place(19).is_protected);
  EXPECT_EQ(hours.Colors(38), kName);
  EXPECT_EQ(hours.Colors(39), kFrequency);
  EXPECT_EQ(ScheduleByName().Place(149).line, 25);
  EXPECT_EQ(ScheduleByName().Place(149).column, 55);
}

TEST(BlockLayout, HourTableMovesNeverStopOnANameOrTheBlankLine) {
  const ui::BlockLayout layout = HourTable(10);  // cells 0 to 189, lines 1 to 40
  EXPECT_EQ(layout.First(), 1);
  EXPECT_EQ(layout.Last(), 189);
  const MoveCase cases[] = {
      {Move::kNext, 6, 7},    // end of a line to the next line
      {Move::kNext, 18, 20},  // past the next station's name
      {Move::kNext, 189, 1},  // the very last cell to the first
      {Move::kNextNoWrap, 189, 189},
      {Move::kPrevious, 20, 18},
      {Move::kPrevious, 1, 189},
      {Move::kPreviousNoWrap, 1, 1},
      {Move::kBelow, 1, 7},
      {Move::kBelow, 13, 20},  // over the blank line, to column 19 and not to the name
      {Move::kBelow, 18, 25},
      {Move::kBelow, 184, 184},  // nothing below the last station
      {Move::kAbove, 20, 13},
      {Move::kAbove, 26, 20},
      {Move::kAbove, 3, 3},
      {Move::kRight, 1, 2},
      {Move::kRight, 6, 6},
      {Move::kLeft, 2, 1},
      {Move::kLeft, 1, 1},  // the name is no place to stop
      {Move::kLineFirst, 4, 1},
      {Move::kLineLast, 4, 6},
      {Move::kLineFirst, 10, 7},
      {Move::kPageDown, 1, 77},  // 16 lines: four blocks on
      {Move::kPageDown, 8, 84},
      {Move::kPageDown, 172, 184},  // past the end: the last line with cells
      {Move::kPageUp, 77, 1},
      {Move::kPageUp, 2, 2},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(Apply(layout, c.move, c.from, 16), c.to)
        << static_cast<int>(c.move) << " from " << c.from;
  }
}

TEST(BlockLayout, APageLandingOnTheBlankLineGoesOnInItsDirection) {
  const ui::BlockLayout layout = HourTable(10);
  EXPECT_EQ(layout.LinesAway(7, 2), 20);    // line 2 + 2: blank; line 5
  EXPECT_EQ(layout.LinesAway(26, -2), 13);  // line 6 - 2: blank; line 3
  EXPECT_EQ(layout.LinesAway(13, 1), 20);
}

TEST(BlockLayout, ScheduleByNameMovesRowByRow) {
  const ui::BlockLayout layout = ScheduleByName();
  const MoveCase cases[] = {
      {Move::kNext, 5, 6},      {Move::kNext, 149, 0},    {Move::kPrevious, 0, 149},
      {Move::kPrevious, 6, 5},  {Move::kBelow, 3, 9},     {Move::kBelow, 147, 147},
      {Move::kAbove, 3, 3},     {Move::kAbove, 9, 3},     {Move::kLineLast, 0, 5},
      {Move::kLineFirst, 9, 6}, {Move::kPageDown, 0, 90}, {Move::kPageDown, 122, 146},
      {Move::kPageUp, 146, 56}, {Move::kPageUp, 56, 2},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(Apply(layout, c.move, c.from, 15), c.to)
        << static_cast<int>(c.move) << " from " << c.from;
  }
}

TEST(BlockLayout, ASingleBlockOfArbitraryCellsMovesByPositionNotByIndex) {
  // Cells 0 to 3: line 1 column 30, line 1 column 10, line 3 column 20 and
  // line 1 column 20 (protected).
  const ui::BlockLayout layout = ui::BlockLayout::SingleBlock({
      {1, 30, 5, kFrequency, false},
      {1, 10, 5, kFrequency, false},
      {3, 20, 5, kFrequency, false},
      {1, 20, 5, kName, true},
  });
  EXPECT_EQ(layout.Lines(), 3);
  const MoveCase cases[] = {
      {Move::kRight, 1, 0},  // over the protected cell between them
      {Move::kLeft, 0, 1},  {Move::kLineFirst, 0, 1}, {Move::kLineLast, 1, 0},
      {Move::kNext, 1, 2},  {Move::kNext, 2, 0},      {Move::kBelow, 0, 2},
      {Move::kBelow, 1, 2}, {Move::kAbove, 2, 1},  // a tie: the cell further left
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(Apply(layout, c.move, c.from, 1), c.to)
        << static_cast<int>(c.move) << " from " << c.from;
  }
  EXPECT_EQ(layout.At(1, 24), 3);  // protected cells are found too
  EXPECT_EQ(layout.At(1, 25), -1);
  EXPECT_EQ(layout.At(2, 20), -1);
}

TEST(BlockLayout, AtFindsTheCellCoveringAPosition) {
  const ui::BlockLayout layout = HourTable(3);
  EXPECT_EQ(layout.At(10, 19), 45);
  EXPECT_EQ(layout.At(10, 27), 45);
  EXPECT_EQ(layout.At(10, 28), -1);
  EXPECT_EQ(layout.At(9, 5), 38);
  EXPECT_EQ(layout.At(4, 20), -1);   // the blank line
  EXPECT_EQ(layout.At(13, 19), -1);  // below the blocks
  EXPECT_EQ(layout.At(0, 19), -1);
}

TEST(BlockLayout, NoEnterableCellMeansNoPlace) {
  const ui::BlockLayout names(std::vector<ui::BlockCell>{{1, 1, 17, kName, true}}, 4, 3);
  EXPECT_EQ(names.First(), -1);
  EXPECT_EQ(names.Last(), -1);
  EXPECT_EQ(names.Next(0, true), 0);
  EXPECT_EQ(names.Below(0), 0);
  const ui::BlockLayout empty;
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.First(), -1);
  EXPECT_EQ(empty.At(1, 1), -1);
}

}  // namespace

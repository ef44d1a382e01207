// Select / by Name run whole: the name list, its type-ahead, the schedule
// table of the Station chosen, what Enter on a frequency sends and where the
// highlight goes, Memory and Parameters from the table, the way back to the
// names; and what the list and the table ask for over 20 000 Stations.
#include "station_screens/schedule_by_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "tests/stations/schedule_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/program_harness.h"

namespace stations {
namespace {

namespace key = platform::key;
using kestrel_test::AttrAt;
using kestrel_test::CellKhz;
using kestrel_test::CentredStart;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::ScreenPlace;
using kestrel_test::ScreenRow;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

// The name list: interior columns 5 to 76, rows 7 to 21, four columns of 18.
constexpr ui::Rect kList{5, 7, 76, 21};
// The table: interior columns 9 to 71, rows 6 to 20; content (line, column)
// stands at screen (5 + line, 8 + column) while the view is at its top.
constexpr ui::Rect kTable{9, 6, 71, 20};

// The name the list's highlight stands on, its blanks cut off.
std::string HighlightedName() {
  // Row 0 means that no highlight was found, and "(none)" then makes a failed comparison readable.
  // Otherwise the place is the first of the highlight's 18 columns.
  const ScreenPlace at = kestrel_test::HighlightIn(kList, kestrel_test::kListHighlight);
  if (at.row == 0) return "(none)";
  std::string text = ScreenRow(at.row, at.column, at.column + 17);
  // A highlight over blanks alone gives an empty string: find_last_not_of returns npos, and npos +
  // 1 wraps round to 0.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A row of the name list: the names side by side, each padded to 18.
std::string ListRow(const Strings& names) {
  // `name` is a copy because resize changes it. An empty name becomes 18 blanks, which is how
  // callers describe a place in the last column that has no Station.
  std::string row;
  for (std::string name : names) {
    name.resize(18, ' ');
    row += name;
  }
  return row;
}

// A line of the table as its 63 interior columns show it: the label at
// column 2, then the six cells of `grid_row` of the `station`-th test
// Station, each eight wide from its first column, ten apart.
std::string TableLine(const std::string& label, int station, int grid_row) {
  // The widths add up to the 63 interior columns: 4 for the label and its blanks, 6 cells of 9
  // (eight digits and a blank, the part the highlight covers) and 5 single blanks between cells.
  // CellKhz gives each cell a number that tells where it came from: station 1, row 0, slot 1 is
  // 2001.00, and station 0, row 22, slot 1 is 1221.00. A cell taken from the wrong place therefore
  // shows.
  std::string line = " " + label + " ";
  for (int slot = 1; slot <= 6; ++slot) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%8.2f ", CellKhz(station, grid_row, slot));
    line += cell;
    if (slot < 6) line += ' ';
  }
  return line;
}

// The table lines shown from content line `first_line` (1 to 25) for the
// hours from `start_hour` on.
Strings ShownTableLines(int station, int start_hour, int first_line) {
  Strings lines;
  for (int line = first_line; line < first_line + 15; ++line) {
    const int i = line - 1;
    if (i == PrimariesRow) {
      lines.push_back(TableLine("--", station, PrimariesRow));
    } else {
      const int hour = (start_hour + i) % 24;
      lines.push_back(TableLine(kestrel_test::TwoDigits(hour), station, hour));
    }
  }
  return lines;
}

// Scripts one run of the whole program. Keys and Check only queue what is to happen, in the order
// of the calls, and Run then starts the program and plays it. Whatever a Check fills in can be
// looked at only after Run, and the variables it captures by reference must live until then.
class ScheduleByNameTest : public ::testing::Test {
 protected:
  void Stations(const Strings& names) { kestrel_test::WriteScheduleStations(harness, names); }
  void Keys(const std::vector<KeyCode>& keys) { kestrel_test::Keys(harness, keys); }
  void Check(std::function<void()> check) { harness.pc.Check(std::move(check)); }
  ProgramRun Run(const char* offset = "0") { return harness.Run({"2", offset}); }

  ProgramHarness harness;
};

// Numbers of two digits keep the names equally long, from "Station 01" on.
Strings NumberedStations(int count) {
  Strings names;
  for (int i = 1; i <= count; ++i) names.push_back("Station " + kestrel_test::TwoDigits(i));
  return names;
}

TEST_F(ScheduleByNameTest, SixtyOneNamesShowSixtyInFourColumnsAndTheLastByScrolling) {
  Stations(NumberedStations(61));
  Keys(kestrel_test::kByName);
  Strings first_view, after_scroll;
  std::string header_row, highlight_before, highlight_after;
  std::vector<std::uint8_t> attrs;
  // The screen is copied here and compared after the run, because the keys that follow draw over
  // it.
  Check([&] {
    header_row = ScreenRow(6, 4, 77);
    for (int row = kList.top; row <= kList.bottom; ++row) {
      first_view.push_back(ScreenRow(row, kList.left, kList.right));
    }
    highlight_before = HighlightedName();
    // In order: the header's first character, the frame's corner, both ends of the highlight, the
    // item to its right and the one below it, three places in the shadow to the right of the frame
    // and under it, and the place just left of where the lower shadow begins.
    attrs = {AttrAt(6, 35), AttrAt(6, 4),  AttrAt(7, 5),   AttrAt(7, 22), AttrAt(7, 23),
             AttrAt(8, 5),  AttrAt(8, 78), AttrAt(23, 79), AttrAt(23, 6), AttrAt(23, 5)};
  });
  // Right goes on a column of 15 names; the fourth Right scrolls one column on.
  Keys({key::kRight, key::kRight, key::kRight, key::kRight});
  Check([&] {
    for (int row = kList.top; row <= kList.bottom; ++row) {
      after_scroll.push_back(ScreenRow(row, kList.left, kList.right));
    }
    highlight_after = HighlightedName();
  });
  Keys({key::kEsc});
  Run();

  const std::string header = "61 Stations";
  // 5 + (72 - 11) / 2, rounded down, is 35. The attribute of the header is sampled at that fixed
  // column, so the test stops here if the header stands elsewhere.
  ASSERT_EQ(CentredStart(kList.left, kList.right, header), 35);
  EXPECT_EQ(header_row, kestrel_test::FrameLine(4, 77, '\xD5', '\xB8', header, 35));
  ASSERT_EQ(first_view.size(), 15u);
  EXPECT_EQ(first_view[0], ListRow({"Station 01", "Station 16", "Station 31", "Station 46"}));
  EXPECT_EQ(first_view[14], ListRow({"Station 15", "Station 30", "Station 45", "Station 60"}));
  EXPECT_EQ(highlight_before, "Station 01");
  EXPECT_EQ(attrs,
            (std::vector<std::uint8_t>{0x30, 0x13, 0x3F, 0x3F, 0x1F, 0x1F, 0x08, 0x08, 0x08, 0x13}))
      << "header, frame, the highlight over all 18 columns, items, the shadow";

  ASSERT_EQ(after_scroll.size(), 15u);
  // The view now starts at name 16, and each column goes on 15 names later: 16, 31, 46, 61. The
  // next row would end with name 62, which does not exist, so its last place is blank.
  EXPECT_EQ(after_scroll[0], ListRow({"Station 16", "Station 31", "Station 46", "Station 61"}));
  EXPECT_EQ(after_scroll[1], ListRow({"Station 17", "Station 32", "Station 47", ""}));
  EXPECT_EQ(after_scroll[14], ListRow({"Station 30", "Station 45", "Station 60", ""}));
  EXPECT_EQ(highlight_after, "Station 61");
}

TEST_F(ScheduleByNameTest, TheHeaderCountsTheStations) {
  const struct {
    Strings names;
    const char* header;
  } cases[] = {{{"Radio Alpha"}, "1 Station"}, {{"Radio Alpha", "BBC World"}, "2 Stations"}};
  // Each case has a harness of its own, with its own station file and its own run; the fixture's
  // harness stays unused.
  for (const auto& c : cases) {
    ProgramHarness local;
    kestrel_test::WriteScheduleStations(local, c.names);
    kestrel_test::Keys(local, kestrel_test::kByName);
    std::string header;
    local.pc.Check([&] { header = kestrel_test::FrameTitle(6, 4, 77); });
    local.Run({"2", "0"});
    EXPECT_EQ(header, c.header);
  }
}

TEST_F(ScheduleByNameTest, ALetterGoesOnToTheNextNameWithThatInitialInEitherCase) {
  Stations({"Alpha Radio", "BBC World", "Deutsche Welle", "bravo", "Radio Bras"});
  Keys(kestrel_test::kByName);
  // The steps build on each other, each search starting after the name the last one left
  // highlighted. From "Alpha Radio" the first b finds "BBC World" and the second the small
  // "bravo"; the capital then has to pass "Deutsche Welle"'s successors and the end of the list
  // before it meets "BBC World" again.
  const struct {
    char typed;
    const char* highlighted;
  } steps[] = {
      {'b', "BBC World"},  {'b', "bravo"},
      {'B', "BBC World"},  // on past the last name to the first
      {'x', "BBC World"},  // no name begins with X
      {'r', "Radio Bras"}, {'a', "Alpha Radio"},
  };
  Strings seen;
  for (const auto& step : steps) {
    Keys({KeyOfChar(static_cast<std::uint8_t>(step.typed))});
    Check([&] { seen.push_back(HighlightedName()); });
  }
  Run();
  // The loop below indexes `steps` by the results, so both must have the same length. Fewer
  // results would mean that the run ended before all the keys were played.
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], steps[i].highlighted) << "step " << i << ": " << steps[i].typed;
  }
}

TEST_F(ScheduleByNameTest, TheChosenStationsHoursFromTheCurrentOneFillAFramedScrollingTable) {
  Stations({"Radio Alpha", "Voice of Asia"});
  kestrel_test::SetLocalHour(harness, 22);
  Keys(kestrel_test::kByName);
  // Down and Enter choose the second name, which the helpers below know as station 1, since they
  // count from 0.
  Keys({key::kDown, key::kEnter});
  std::string top, bottom;
  std::string left_side, scroll_bar_at_top, scroll_bar_at_end;
  Strings shown;
  std::vector<std::uint8_t> attrs;
  // Reads column 72, the right side of the frame, where the scroll bar stands in place of the
  // border. It must be called inside a Check, while the table is on the screen.
  const auto scroll_bar = [] {
    std::string bar;
    for (int row = kTable.top; row <= kTable.bottom; ++row) {
      bar.push_back(static_cast<char>(platform::Video().at(row, 72).ch));
    }
    return bar;
  };
  Check([&] {
    top = ScreenRow(5, 8, 72);
    bottom = ScreenRow(21, 8, 72);
    for (int row = kTable.top; row <= kTable.bottom; ++row) {
      left_side.push_back(static_cast<char>(platform::Video().at(row, 8).ch));
    }
    scroll_bar_at_top = scroll_bar();
    shown = kestrel_test::InteriorRows(kTable);
    // In order: the frame, the header, the label and the blank after it, both ends of the
    // highlighted cell (13 and 21), the blank between cells, the next cell's start, three places
    // in the shadow, and one just left of it.
    attrs = {AttrAt(5, 8),  AttrAt(5, 34),  AttrAt(6, 10),  AttrAt(6, 12),
             AttrAt(6, 13), AttrAt(6, 21),  AttrAt(6, 22),  AttrAt(6, 23),
             AttrAt(7, 73), AttrAt(22, 74), AttrAt(22, 10), AttrAt(22, 9)};
  });
  Keys({key::kCtrlPgDn});
  Strings at_end;
  ScreenPlace highlight_at_end;
  Check([&] {
    scroll_bar_at_end = scroll_bar();
    at_end = kestrel_test::InteriorRows(kTable);
    highlight_at_end = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell);
  });
  Run();

  const std::string name = "Voice of Asia";
  const int header_at = CentredStart(kTable.left, kTable.right, name);
  ASSERT_EQ(header_at, 34);
  EXPECT_EQ(top, kestrel_test::FrameLine(8, 72, '\xC9', '\xBB', name, header_at));
  const int footer_at = CentredStart(kTable.left, kTable.right, kestrel_test::kFooter);
  EXPECT_EQ(bottom,
            kestrel_test::FrameLine(8, 72, '\xC8', '\xBC', kestrel_test::kFooter, footer_at));
  EXPECT_EQ(left_side, std::string(15, '\xBA'));
  EXPECT_EQ(scroll_bar_at_top, kestrel_test::ScrollBar(15, 0));
  EXPECT_EQ(scroll_bar_at_end, kestrel_test::ScrollBar(15, 12));
  // The second Station's rows from hour 22: 22, 23, then 00 on with the
  // grid's row 0.
  EXPECT_EQ(shown, ShownTableLines(1, 22, 1));
  // Counting from hour 22 moves the rows on the screen only: the third line shows 2001.00, the
  // first frequency of row 0, not one of row 2.
  EXPECT_EQ(shown[2].substr(0, 14), " 00  2001.00  ") << "row 00 holds the grid's row 0";
  EXPECT_EQ(attrs, (std::vector<std::uint8_t>{0x13, 0x30, 0x1F, 0x1F, 0x30, 0x30, 0x1F, 0x1F, 0x08,
                                              0x08, 0x08, 0x07}))
      << "frame, header, label, the highlight over the cell's nine columns, a cell, the shadow";
  // The end: hours 08 to 21 and the primaries, the highlight on the last one.
  EXPECT_EQ(at_end, ShownTableLines(1, 22, 11));
  EXPECT_EQ(at_end[14], TableLine("--", 1, PrimariesRow));
  EXPECT_EQ(highlight_at_end, (ScreenPlace{20, 63}));
}

TEST_F(ScheduleByNameTest, TheRowsStartAtTheCurrentUtcHourWhateverItsRange) {
  // `offset` is added to the local hour, and the sum can pass 23: 22 + 8 = 30, and 30 - 24 = 6 is
  // the first label. With "23" at 23 o'clock the sum is 46 and the label 22.
  const struct {
    const char* offset;
    int local_hour;
    int first_label;  // CurrentUtcHour reduced to 0 to 23
  } cases[] = {
      {"0", 22, 22},
      {"0", 0, 0},
      {"8", 22, 6},    // CurrentUtcHour 30
      {"23", 23, 22},  // CurrentUtcHour 46
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    kestrel_test::WriteScheduleStations(local, {"Radio Alpha"});
    kestrel_test::SetLocalHour(local, c.local_hour);
    kestrel_test::Keys(local, kestrel_test::kByName);
    local.pc.Key(key::kEnter);
    Strings first_view, last_view;
    local.pc.Check([&] { first_view = kestrel_test::InteriorRows(kTable); });
    local.pc.Key(key::kCtrlPgDn);
    local.pc.Check([&] { last_view = kestrel_test::InteriorRows(kTable); });
    local.Run({"2", c.offset});
    EXPECT_EQ(first_view, ShownTableLines(0, c.first_label, 1)) << c.offset << " " << c.local_hour;
    EXPECT_EQ(last_view, ShownTableLines(0, c.first_label, 11)) << c.offset << " " << c.local_hour;
  }
}

// Enter tunes the highlighted frequency and moves on to the next cell.
TEST_F(ScheduleByNameTest, EnterTunesTheCellAndMovesTheHighlightOn) {
  // `row` is the row of the grid, an hour or 24 for the primaries, and not the line on the screen:
  // with hour 22 at the top, grid row 0 is the third line.
  struct GridCell {
    int row, slot;
  };
  // `highlight` is the cell after the last one tuned. Cells begin at columns 13, 23, 33 and so on,
  // so Enter on the third cell leads to column 43, and Enter on the sixth to column 13 one row
  // down. After the last cell of "--" the highlight returns to the first cell, and the view
  // scrolls back with it, which `first_label` shows: it is "22" again.
  const struct {
    const char* what;
    std::vector<KeyCode> keys;  // from cell 0, the hour 22
    std::vector<GridCell> tuned;
    ScreenPlace highlight;
    std::string first_label;
  } cases[] = {
      {"the third cell of a row", {key::kTab, key::kTab, key::kEnter}, {{22, 3}}, {6, 43}, "22"},
      {"the last cell of a row", {key::kEnd, key::kEnter}, {{22, 6}}, {7, 13}, "22"},
      {"the row 00", {key::kDown, key::kDown, key::kRight, key::kEnter}, {{0, 2}}, {8, 33}, "22"},
      {"the last cell of --", {key::kCtrlPgDn, key::kEnter}, {{24, 6}}, {6, 13}, "22"},
      {"a run of Enters",
       {key::kEnd, key::kEnter, key::kEnter, key::kEnter},
       {{22, 6}, {23, 1}, {23, 2}},
       {7, 33},
       "22"},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    kestrel_test::WriteScheduleStations(local, {"Radio Alpha", "Voice of Asia"});
    kestrel_test::SetLocalHour(local, 22);
    kestrel_test::Keys(local, kestrel_test::kByName);
    kestrel_test::Keys(local, {key::kDown, key::kEnter});
    kestrel_test::Keys(local, c.keys);
    ScreenPlace highlight;
    std::string first_label;
    local.pc.Check([&] {
      highlight = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell);
      first_label = ScreenRow(6, 10, 11);
    });
    const ProgramRun run = local.Run({"2", "0"});
    // What the program sends is one unbroken string, so the expected commands are joined in the
    // order of the Enters. An extra, missing or swapped one makes the comparison fail.
    std::string expected;
    for (const GridCell& cell : c.tuned)
      expected += kestrel_test::Tuned(CellKhz(1, cell.row, cell.slot));
    EXPECT_EQ(run.line_at_stop, expected) << c.what;
    EXPECT_EQ(highlight, c.highlight) << c.what;
    EXPECT_EQ(first_label, c.first_label) << c.what;
    // The last frequency tuned must also have become the current setting, which is still there to
    // be read after the run.
    EXPECT_EQ(receiver::ReceiverSettings.frequency,
              CellKhz(1, c.tuned.back().row, c.tuned.back().slot))
        << c.what;
  }
}

TEST_F(ScheduleByNameTest, EnterStepsThroughEveryFrequencyInOrderAndRoundAgain) {
  Stations({"Radio Alpha"});
  kestrel_test::SetLocalHour(harness, 3);
  Keys(kestrel_test::kByName);
  Keys({key::kEnter});
  // 25 rows of 6 cells make 150 frequencies; the 151st Enter has to come round to the first one
  // again. The Enter before these only opened the table.
  Keys(std::vector<KeyCode>(151, key::kEnter));
  const ProgramRun run = Run();
  std::string expected;
  // The expected order is that of the lines on the screen: the hours 3 to 23, then 0 to 2, then
  // the primaries, and last the first cell of hour 3 a second time.
  for (int i = 0; i < 24; ++i) {
    for (int slot = 1; slot <= 6; ++slot)
      expected += kestrel_test::Tuned(CellKhz(0, (3 + i) % 24, slot));
  }
  for (int slot = 1; slot <= 6; ++slot)
    expected += kestrel_test::Tuned(CellKhz(0, PrimariesRow, slot));
  expected += kestrel_test::Tuned(CellKhz(0, 3, 1));
  EXPECT_EQ(run.line_at_stop, expected);
}

// What a cell below the receiver's range or of six digits shows and sends.
TEST_F(ScheduleByNameTest, ZeroLowAndLargeFrequenciesAreShownAndChosenLikeAnyOther) {
  harness.pc.Install();
  Station* station = kestrel_test::MakeStation("Radio Alpha");
  // 89.99 and 90.0 stand on either side of the lowest frequency that is sent. Slot 1 is left as
  // MakeStation made it and shows as 0.00.
  station->Grid.At(22, 2) = Real6::FromDouble(123456.78);
  station->Grid.At(22, 3) = Real6::FromDouble(89.99);
  station->Grid.At(22, 4) = Real6::FromDouble(90.0);
  kestrel_test::WriteStationFile(harness, {station});
  kestrel_test::SetLocalHour(harness, 22);
  Keys(kestrel_test::kByName);
  Keys({key::kEnter});
  std::string row;
  Check([&] { row = ScreenRow(6, kTable.left, kTable.right); });
  Keys({key::kEnter, key::kEnter, key::kEnter, key::kEnter});
  ScreenPlace highlight;
  Check([&] { highlight = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
  const ProgramRun run = Run();
  // Each cell nine columns from column 5, ten apart; eight wide unless the
  // value needs nine.
  EXPECT_EQ(row.substr(0, 43),
            " 22 "
            "    0.00  "
            "123456.78 "
            "   89.99  "
            "   90.00 ");
  // Four Enters, four answers: 0.00 and 89.99 each send a bare H0 with no frequency after it,
  // while 123456.78 and 90.00 are tuned as usual.
  EXPECT_EQ(run.line_at_stop,
            "H0" + kestrel_test::Tuned(123456.78) + "H0" + kestrel_test::Tuned(90.0))
      << "no frequency below 90 kHz is sent";
  // The highlight moves on from cells that send no frequency too: after four Enters it is on the
  // fifth cell, at 13 + 4 * 10 = 53.
  EXPECT_EQ(highlight, (ScreenPlace{6, 53}));
}

TEST_F(ScheduleByNameTest, TheTableIsFixedWhenItOpensAndBuiltAfreshForEachChoice) {
  Stations({"Radio Alpha"});
  // One minute before the hour, so that the wait below carries the clock into hour 23 while the
  // table is open.
  kestrel_test::SetLocalHour(harness, 22, 59);
  Keys(kestrel_test::kByName);
  Keys({key::kEnter});
  std::string clock_before, label_before, clock_after, label_after, label_reopened;
  Check([&] {
    clock_before = ScreenRow(24, 74, 78);
    label_before = ScreenRow(6, 10, 11);
  });
  // Two minutes in milliseconds, which takes the clock from 22:59 to 23:01.
  harness.pc.Wait(2 * 60 * 1000);
  Check([&] {
    clock_after = ScreenRow(24, 74, 78);
    label_after = ScreenRow(6, 10, 11);
  });
  // Esc returns to the names with the same Station highlighted, so Enter alone opens its table
  // again, now from the new hour.
  Keys({key::kEsc, key::kEnter});
  Check([&] { label_reopened = ScreenRow(6, 10, 11); });
  Run();
  EXPECT_EQ(clock_before, "22:59");
  EXPECT_EQ(clock_after, "23:01") << "the clock runs while the table waits";
  EXPECT_EQ(label_after, "22") << "the table keeps the hour it opened at";
  EXPECT_EQ(label_reopened, "23");
}

TEST_F(ScheduleByNameTest, TheMouseChoosesANameAndACellAndItsRightButtonGoesBack) {
  using platform::MouseEvent;
  harness.pc.mouse.present = true;
  Stations({"Radio Alpha", "Voice of Asia"});
  kestrel_test::SetLocalHour(harness, 22);
  Keys(kestrel_test::kByName);
  // The row comes before the column: the list begins at row 7, so row 8 is the second name.
  harness.pc.Click(MouseEvent{MouseEvent::kLeft, 8, 9});  // the second name
  std::string header;
  Check([&] { header = kestrel_test::FrameTitle(5, 8, 72); });
  // Cell 14, the row 00's third frequency, at columns 33 to 41 of row 8.
  harness.pc.Click(MouseEvent{MouseEvent::kLeft, 8, 40});
  ScreenPlace highlight;
  Check([&] { highlight = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
  harness.pc.Click(MouseEvent{MouseEvent::kRight, 12, 40});
  std::string highlighted;
  Check([&] { highlighted = HighlightedName(); });
  const ProgramRun run = Run();
  EXPECT_EQ(header, "Voice of Asia");
  EXPECT_EQ(run.line_at_stop, kestrel_test::Tuned(CellKhz(1, 0, 3)));
  // One click does what Enter on that cell does: it tunes the third frequency and moves the
  // highlight to the fourth, at 13 + 3 * 10 = 43.
  EXPECT_EQ(highlight, (ScreenPlace{8, 43}));
  EXPECT_EQ(highlighted, "Voice of Asia");
}

TEST_F(ScheduleByNameTest, MemoryAndParametersFromTheTable) {
  Stations({"Radio Alpha"});
  kestrel_test::SetLocalHour(harness, 22);
  Keys(kestrel_test::kByName);
  Keys({key::kEnter});
  Strings table_before, after_memory, after_parameters;
  std::string memory_header, memo_on, row7_after_capital, memo_after_capital, memo_off,
      row7_after_second_m, parameters_header;
  // The picture that the later ones are compared with. It holds characters without attributes, so
  // the highlight's move after an Enter makes no difference to it.
  Check([&] { table_before = kestrel_test::InteriorRows(kTable); });
  Keys({KeyOfChar('m')});
  Check([&] { memory_header = ScreenRow(7, 46, 66); });
  harness.pc.Type("12");
  Keys({key::kCtrlEnter});
  Check([&] {
    memo_on = ScreenRow(24, 26, 29);
    after_memory = kestrel_test::InteriorRows(kTable);
  });
  Keys({KeyOfChar('M')});  // the capital is no command
  Check([&] {
    // Row 7 is the table's second line and also the row where the memory window puts its header. A
    // window opened by mistake would therefore change this text.
    row7_after_capital = ScreenRow(7, kTable.left, kTable.right);
    memo_after_capital = ScreenRow(24, 26, 29);
  });
  Keys({key::kEnter});     // stored into channel 12
  Keys({KeyOfChar('m')});  // off again, without a window
  Check([&] {
    memo_off = ScreenRow(24, 26, 29);
    row7_after_second_m = ScreenRow(7, kTable.left, kTable.right);
  });
  Keys({KeyOfChar('p')});
  Check([&] { parameters_header = ScreenRow(7, 31, 48); });
  Keys({KeyOfChar('l')});  // Cance&l
  Check([&] { after_parameters = kestrel_test::InteriorRows(kTable); });
  Keys({key::kEnter});  // tuned, not stored
  const ProgramRun run = Run();

  EXPECT_EQ(memory_header, "Store Freqs to Memory");
  EXPECT_EQ(memo_on, "Memo");
  EXPECT_EQ(after_memory, table_before) << "the table is back as it was under the dialog";
  EXPECT_EQ(row7_after_capital, table_before[1]) << "M opens nothing";
  EXPECT_EQ(memo_after_capital, "Memo") << "M switches nothing";
  EXPECT_EQ(memo_off, "    ");
  EXPECT_EQ(row7_after_second_m, table_before[1]) << "m in memory-store mode opens nothing";
  EXPECT_EQ(parameters_header, " Control Settings ");
  EXPECT_EQ(after_parameters, table_before);
  EXPECT_EQ(run.line_at_stop,
            kestrel_test::Stored(CellKhz(0, 22, 1), 12) + kestrel_test::Tuned(CellKhz(0, 22, 2)));
  // Spelt out once without the helpers, so that a mistake in Stored or Tuned cannot hide behind
  // itself. C012 is channel 12, and F takes the frequency in hundredths of a kHz on eight digits:
  // 1221.00 becomes 00122100.
  EXPECT_EQ(run.line_at_stop, "C012H0F00122100D4B0G1A0E1H0F00122200") << "byte for byte";
  EXPECT_FALSE(receiver::MemoryStoreMode);
  // Storing into channel 12 leaves the next one ready, although memory-store mode was switched off
  // afterwards.
  EXPECT_EQ(receiver::NextMemoryChannel, 13);
}

TEST_F(ScheduleByNameTest, ClosingTheTableGivesTheNamesBackOnTheOneChosen) {
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
  } ways[] = {
      {"Esc", {key::kEsc}},
      {"Ctrl-Enter", {key::kCtrlEnter}},
      {"Ctrl-K D", {CtrlKey('k'), KeyOfChar('d')}},
      {"Ctrl-K Q", {CtrlKey('k'), KeyOfChar('q')}},
  };
  for (const auto& way : ways) {
    ProgramHarness local;
    kestrel_test::SetLocalHour(local, 12);
    kestrel_test::WriteScheduleStations(local, {"Alpha Radio", "BBC World", "Deutsche Welle"});
    std::string before, after;
    // Taken before the list opens, to show at the end that nothing of either window is left
    // behind.
    local.pc.Check([&] { before = kestrel_test::ScreenBelowTheBar(); });
    kestrel_test::Keys(local, kestrel_test::kByName);
    kestrel_test::Keys(local, {key::kDown, key::kDown, key::kEnter});
    std::string first_header, highlighted, list_header, second_header;
    local.pc.Check([&] { first_header = kestrel_test::FrameTitle(5, 8, 72); });
    kestrel_test::Keys(local, way.keys);
    local.pc.Check([&] {
      highlighted = HighlightedName();
      list_header = kestrel_test::FrameTitle(6, 4, 77);
    });
    // Enter without a move in between: the second table has the same header only if the list
    // really stands on the Station chosen before, not merely shows it highlighted.
    local.pc.Key(key::kEnter);
    local.pc.Check([&] { second_header = kestrel_test::FrameTitle(5, 8, 72); });
    // The first Esc closes the table and the second the list.
    kestrel_test::Keys(local, {key::kEsc, key::kEsc});
    local.pc.Check([&] { after = kestrel_test::ScreenBelowTheBar(); });
    const ProgramRun run = local.Run({"2", "0"});
    EXPECT_EQ(first_header, "Deutsche Welle") << way.what;
    EXPECT_EQ(highlighted, "Deutsche Welle") << way.what;
    EXPECT_EQ(list_header, "3 Stations") << way.what;
    EXPECT_EQ(second_header, "Deutsche Welle") << way.what;
    EXPECT_EQ(after, before) << way.what << ": the list and the table are gone";
    // Opening and closing tables sends nothing to the receiver; no cell was chosen here.
    EXPECT_EQ(run.line_at_stop, "") << way.what;
  }
}

TEST_F(ScheduleByNameTest, WithoutAStationTheItemShowsNothing) {
  kestrel_test::ExpectTheItemShowsNothing(kestrel_test::kByName);
}

TEST_F(ScheduleByNameTest, ColourAndMonochromeAttributesOfTheListAndTheTable) {
  const struct {
    platform::DisplayKind kind;
    // Both kinds of display are needed to tell the parts apart. In colour, label and cell are both
    // 0x1F and only the highlight differs; in monochrome, label and highlight are both 0x0F and
    // the cell is the one that differs.
    std::uint8_t item, list_highlight, label, cell, highlight;
  } cases[] = {
      {platform::DisplayKind::kColour, 0x1F, 0x3F, 0x1F, 0x1F, 0x30},
      {platform::DisplayKind::kMonochrome, 0x0F, 0x70, 0x0F, 0x07, 0x0F},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    local.pc.display.kind = c.kind;
    kestrel_test::WriteScheduleStations(local, {"Alpha Radio", "BBC World"});
    kestrel_test::Keys(local, kestrel_test::kByName);
    std::vector<std::uint8_t> list, table;
    local.pc.Check([&] { list = {AttrAt(7, 5), AttrAt(7, 22), AttrAt(8, 5)}; });
    local.pc.Key(key::kEnter);
    // Row 6: the label at columns 10 and 11, cell 0 (highlighted) at 13 to
    // 21, cell 1 at 23 to 31.
    local.pc.Check([&] {
      // Both ends of each cell and the blanks around them: 12, 22 and 32 lie outside the cells and
      // must have the label's attribute, which shows that the highlight covers nine columns and no
      // more.
      for (int column : {10, 12, 13, 21, 22, 23, 31, 32}) table.push_back(AttrAt(6, column));
    });
    local.Run({"2", "0"});
    EXPECT_EQ(list, (std::vector<std::uint8_t>{c.list_highlight, c.list_highlight, c.item}));
    EXPECT_EQ(table, (std::vector<std::uint8_t>{c.label, c.label, c.highlight, c.highlight, c.label,
                                                c.cell, c.cell, c.label}));
  }
}

// 20 000 Stations: the name list asks only for the names it shows, 60 at
// most, and a key only for what it draws again.
class NameListScaleTest : public kestrel_test::TwentyThousandStations {};

TEST_F(NameListScaleTest, AKeyAsksForTheNamesItDrawsOnly) {
  constexpr int kShown = 60;
  std::unique_ptr<ui::PickList> list = BuildNameList();
  ASSERT_NE(list, nullptr);
  // The list's own text function is replaced by one that counts its calls. The list numbers its
  // items from 0 and NameItemText its Stations from 1, hence the + 1.
  list->SetItemText(Counted([](int index) { return NameItemText(index + 1); }));
  list->Draw();
  EXPECT_LE(calls, kShown) << "the first draw";
  EXPECT_EQ(kestrel_test::FrameTitle(6, 4, 77), "20000 Stations");

  StartCount();
  // A move inside the view draws two names again: the one the highlight leaves and the one it
  // reaches.
  CountKey(key::kDown, "a move inside the view", 2);
  // Puts the highlight on the last name in view, so that the next Right has to scroll. The count
  // is cleared because SetCurrent may ask for names itself, and these must not be charged to that
  // key.
  pc.Check([&] {
    list->SetCurrent(kShown - 1);
    calls = 0;
  });
  CountKey(key::kRight, "Right from the last column, which scrolls a column on", kShown);
  CountKey(key::kPgDn, "PgDn", kShown);
  CountKey(key::kCtrlPgDn, "Ctrl-PgDn", kShown);
  // The keys counted above are played here. None of them closes the list, so Process is not
  // expected to return on its own.
  EXPECT_FALSE(RunsToEnd([&] { list->Process(); }));
  ExpectCosts();
  EXPECT_EQ(list->Current(), kStations - 1);
  // The last view holds 19 951 to 20 000: the last name in the fourth
  // column, fifth row.
  EXPECT_EQ(kestrel_test::ScreenText(11, 59, 76), "Station 20000     ");
}

}  // namespace
}  // namespace stations

// Select / by Time run whole: the hour list from the current UTC hour and
// its type-ahead, the table of every Station for the hour chosen, what
// Enter on a frequency sends and where the highlight goes, Memory and
// Parameters from the table; and what the table asks for over 20 000
// Stations.
#include "station_screens/schedule_by_time.h"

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
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::ScreenPlace;
using kestrel_test::ScreenRow;
using platform::KeyCode;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

// The hour list: interior columns 35 to 46, rows 9 to 16, four columns of 3.
constexpr ui::Rect kList{35, 9, 46, 16};
// The table: interior columns 2 to 79, rows 6 to 21; content (line, column)
// stands at screen (5 + line, 1 + column) while the view is at its top.
constexpr ui::Rect kTable{2, 6, 79, 21};

// The search runs row by row over the list's interior, so it meets the left column of the
// highlighted item first. An item is three columns wide, but only its two digits are returned.
// Screen rows count from 1, so row 0 can only be the fixture's answer for no match.
std::string HighlightedHour() {
  const ScreenPlace at = kestrel_test::HighlightIn(kList, kestrel_test::kListHighlight);
  return at.row == 0 ? "(none)" : ScreenRow(at.row, at.column, at.column + 1);
}

// `hour` must already be two digits, as TwoDigits makes them: "05" gives "0500 UTC".
std::string TableHeader(const std::string& hour) {
  return " Start Time " + hour + "00 UTC, Next Hour, and Primaries ";
}

// The three lines of the `station`-th test Station's block as the table's
// 78 interior columns show them, and the blank fourth.
Strings BlockLines(const std::string& name, int station, int start_hour, int next_hour) {
  // `row` is a row of the Station's grid, an hour from 0 to 23 or PrimariesRow, and not a line of
  // the table.
  const auto frequencies = [&](int row) {
    std::string text;
    for (int slot = 1; slot <= 6; ++slot) {
      char cell[16];
      // Nine columns and a blank make a cell ten wide, so slot n starts at screen column 10 + 10n:
      // slot 1 at 20, slot 6 at 70. Station 2, hour 15, slot 1 is 3000 + 150 + 1 and prints as "
      // 3151.00 ".
      std::snprintf(cell, sizeof cell, "%9.2f ", CellKhz(station, row, slot));
      text += cell;
    }
    return text;
  };
  std::string first = name;
  // The name field is padded, or a longer name cut, to 18 columns. With six cells of ten this
  // makes 78, the width of the interior, so whole rows can be compared.
  first.resize(18, ' ');
  return {first + frequencies(start_hour), std::string(18, ' ') + frequencies(next_hour),
          std::string(18, ' ') + frequencies(PrimariesRow), std::string(78, ' ')};
}

// A name's index here is the station number CellKhz takes, so the order decides which frequencies
// each Station holds: 1000s for the first, 2000s and 3000s for the next two.
const Strings kThree = {"Radio Alpha", "BBC World", "Voice of Asia"};

// A run of the table of `names` for the hour the list offers first at the
// local hour `hour` (offset 0), or the one `to_the_hour` moves to.
class ScheduleByTimeTest : public ::testing::Test {
 protected:
  // The calls only prepare the run; the keys are played when the test calls harness.Run, so a test
  // can queue more after this. The stations are written first because that step also installs the
  // PC. With no `to_the_hour` keys, Enter takes the hour highlighted when the list opens.
  void OpenTable(ProgramHarness& harness, const Strings& names, int hour,
                 const std::vector<KeyCode>& to_the_hour = {}) {
    kestrel_test::WriteScheduleStations(harness, names);
    kestrel_test::SetLocalHour(harness, hour);
    kestrel_test::Keys(harness, kestrel_test::kByTime);
    kestrel_test::Keys(harness, to_the_hour);
    harness.pc.Key(key::kEnter);
  }
};

TEST_F(ScheduleByTimeTest, TheHourListStartsAtTheCurrentUtcHourInThreeColumnsOfEight) {
  const struct {
    const char* offset;
    // With offset 8, local hour 22 gives 22 + 8 = 30, which passes midnight and is reduced to 6.
    // The case with offset 0 needs no reduction.
    int local_hour;
    int first;  // CurrentUtcHour reduced to 0 to 23
  } cases[] = {{"0", 21, 21}, {"8", 22, 6}};
  for (const auto& c : cases) {
    ProgramHarness harness;
    kestrel_test::WriteScheduleStations(harness, kThree);
    kestrel_test::SetLocalHour(harness, c.local_hour);
    kestrel_test::Keys(harness, kestrel_test::kByTime);
    Strings rows;
    std::string highlighted;
    std::vector<std::uint8_t> attrs;
    // The lambda runs at this point of the key script, during harness.Run. What it captures is
    // therefore empty until Run returns, and the expectations have to stand after it.
    harness.pc.Check([&] {
      // One row and one column beyond the interior on each side, so that the frame is compared
      // too: rows[0] is its top line, rows[1] to rows[8] are the items, rows[9] is its bottom
      // line.
      for (int row = 8; row <= 17; ++row) rows.push_back(ScreenRow(row, 34, 47));
      highlighted = HighlightedHour();
      // In order: the header, the first and last column of the highlighted item, the item to its
      // right and the item below it. The last two show that the highlight covers one item only.
      attrs = {AttrAt(8, 38), AttrAt(9, 35), AttrAt(9, 37), AttrAt(9, 38), AttrAt(10, 35)};
    });
    harness.Run({"2", c.offset});
    // An assertion that stops the test, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], kestrel_test::FrameLine(34, 47, '\xD5', '\xB8', " UTC ", 38)) << c.offset;
    for (int r = 0; r < 8; ++r) {
      // The hours run down the columns, so neighbours in a row are 8 apart. From 21, row 3 holds
      // 24, 32 and 40 modulo 24, which is "00 08 16". The four blanks are the last item's third
      // column and the empty fourth column of the list.
      const std::string items = kestrel_test::TwoDigits((c.first + r) % 24) + " " +
                                kestrel_test::TwoDigits((c.first + 8 + r) % 24) + " " +
                                kestrel_test::TwoDigits((c.first + 16 + r) % 24) + "    ";
      // Character 0 is the frame at column 34, so the twelve from 1 on are the interior, columns
      // 35 to 46.
      EXPECT_EQ(rows[1 + r].substr(1, 12), items) << c.offset << " row " << r;
    }
    EXPECT_EQ(rows[9], kestrel_test::FrameLine(34, 47, '\xD4', '\xBE'));
    EXPECT_EQ(highlighted, kestrel_test::TwoDigits(c.first));
    EXPECT_EQ(attrs, (std::vector<std::uint8_t>{0x30, 0x3F, 0x3F, 0x1F, 0x1F}))
        << "header, the highlight over the item's three columns, items";
  }
}

TEST_F(ScheduleByTimeTest, TypedDigitsFindAnHourAndRetryWithTheLastOne) {
  // The list from 21: 21, 22, 23, 00 to 04 down the first column.
  const struct {
    // A digit extends what was typed so far; if no hour begins with that, the digit is tried alone
    // from after the highlight. A first digit may match where the highlight stands: 2 on 21 stays
    // there. It does not search from the top either: three Downs reach 00, and 2 then finds 20,
    // not 21. A 9 begins no hour, so the highlight stays.
    std::vector<KeyCode> keys;
    const char* highlighted;
  } cases[] = {
      {{KeyOfChar('0'), KeyOfChar('5')}, "05"},
      {{KeyOfChar('1'), KeyOfChar('4')}, "14"},
      {{KeyOfChar('1')}, "10"},
      {{KeyOfChar('0'), KeyOfChar('5'), KeyOfChar('1')}, "10"},  // no 051: 1 from after 05
      {{KeyOfChar('1'), KeyOfChar('5'), KeyOfChar('1')}, "16"},  // no 151: 1 from after 15
      {{key::kDown, key::kDown, key::kDown, KeyOfChar('2')}, "20"},
      {{key::kDown, key::kDown, key::kDown, KeyOfChar('2'), KeyOfChar('9')}, "20"},
      {{KeyOfChar('2'), KeyOfChar('9')}, "21"},
      {{KeyOfChar('9')}, "21"},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    kestrel_test::WriteScheduleStations(harness, kThree);
    kestrel_test::SetLocalHour(harness, 21);
    kestrel_test::Keys(harness, kestrel_test::kByTime);
    kestrel_test::Keys(harness, c.keys);
    std::string highlighted, header;
    harness.pc.Check([&] { highlighted = HighlightedHour(); });
    // Opening the table as well shows that Enter takes the hour the typing found, not just that
    // the highlight was drawn there.
    harness.pc.Key(key::kEnter);
    harness.pc.Check([&] { header = kestrel_test::FrameTitle(5, 1, 80); });
    harness.Run({"2", "0"});
    EXPECT_EQ(highlighted, c.highlighted) << "after " << c.keys.size() << " keys";
    EXPECT_EQ(header, TableHeader(c.highlighted));
  }
}

TEST_F(ScheduleByTimeTest,
       ThreeStationsShowTheirTwoHoursAndDownSkipsNamesToTheFrequencyEnterTunes) {
  ProgramHarness harness;
  OpenTable(harness, kThree, 14);
  Strings shown;
  std::string top, bottom, scroll_bar;
  std::vector<std::uint8_t> attrs;
  harness.pc.Check([&] {
    top = ScreenRow(5, 1, 80);
    bottom = ScreenRow(22, 1, 80);
    shown = kestrel_test::InteriorRows(kTable);
    // The scroll bar stands in the right frame line, column 80, beside the interior rows, so
    // InteriorRows does not include it.
    for (int row = kTable.top; row <= kTable.bottom; ++row) {
      scroll_bar.push_back(static_cast<char>(platform::Video().at(row, 80).ch));
    }
    // In order: the frame; the first and last column of the name; the blank after it; the first
    // and last column of highlighted cell 1; the blank after that; cell 2; the empty name field of
    // the second line; and "End of File.".
    attrs = {AttrAt(5, 1),  AttrAt(6, 2),  AttrAt(6, 18), AttrAt(6, 19), AttrAt(6, 20),
             AttrAt(6, 28), AttrAt(6, 29), AttrAt(6, 30), AttrAt(7, 2),  AttrAt(17, 2)};
  });
  // Down never stops on a name or a blank line: the seventh Down is line 10,
  // cell 45, the third Station's hour 15, slot 1.
  kestrel_test::Keys(harness, std::vector<KeyCode>(7, key::kDown));
  ScreenPlace seventh_down;
  std::string seventh_down_text;
  harness.pc.Check([&] {
    seventh_down = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell);
    seventh_down_text = ScreenRow(15, 20, 28);
  });
  harness.pc.Key(key::kEnter);
  ScreenPlace after_enter;
  harness.pc.Check(
      [&] { after_enter = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
  const ProgramRun run = harness.Run({"2", "0"});

  const std::string header = TableHeader("14");
  // The header is 47 characters in 78 columns, so 31 are left over; halved and rounded down that
  // is 15, and the text starts at column 2 + 15 = 17.
  const int at = kestrel_test::CentredStart(kTable.left, kTable.right, header);
  EXPECT_EQ(top, kestrel_test::FrameLine(1, 80, '\xC9', '\xBB', header, at));
  EXPECT_EQ(bottom, kestrel_test::FrameLine(1, 80, '\xC8', '\xBC', kestrel_test::kFooter,
                                            kestrel_test::CentredStart(kTable.left, kTable.right,
                                                                       kestrel_test::kFooter)));
  Strings expected;
  for (int b = 0; b < 3; ++b) {
    for (const std::string& line : BlockLines(kThree[b], b, 14, 15)) expected.push_back(line);
  }
  // Three blocks of four lines give indices 0 to 11. The closing text takes the place of the last
  // block's blank line, so it follows the third Station's primaries directly, on screen row 17.
  // Blank rows then fill the 16 of the view.
  expected[11] = "End of File." + std::string(66, ' ');
  while (expected.size() < 16) expected.push_back(std::string(78, ' '));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(scroll_bar, kestrel_test::ScrollBar(16, 0));
  EXPECT_EQ(attrs,
            (std::vector<std::uint8_t>{0x13, 0x1E, 0x1E, 0x1F, 0x30, 0x30, 0x1F, 0x1F, 0x1F, 0x1F}))
      << "frame, the name over 17 columns, the highlight over 9, a frequency, text";

  EXPECT_EQ(seventh_down, (ScreenPlace{15, 20}));
  EXPECT_EQ(seventh_down_text, "  3151.00");
  // Written out in full, since Tuned is built with the program's own FrequencyCommand and would
  // agree with a wrong encoding. 3151.00 goes out as its digits without the point, padded to
  // eight: 00315100.
  EXPECT_EQ(run.line_at_stop, "H0F00315100");
  EXPECT_EQ(after_enter, (ScreenPlace{15, 30}));
}

TEST_F(ScheduleByTimeTest, EnterTunesTheCellAndMovesToTheNextFrequencyPassingTheNames) {
  struct GridCell {
    // `row` is the grid row CellKhz takes, so 24 means the primaries whatever hour the table
    // shows.
    int station, row, slot;
  };
  const struct {
    const char* what;
    std::vector<KeyCode> keys;  // from cell 1, the first Station's hour 14
    GridCell tuned;
    // Where the highlight stands after Enter, one frequency beyond `tuned`. Tuning slot 3 on
    // screen row 6 leaves it on slot 4, column 50; tuning a slot 6 takes it to slot 1 of the next
    // line with frequencies, and from the last Station back to row 6.
    ScreenPlace highlight;
  } cases[] = {
      {"the third frequency", {key::kTab, key::kTab, key::kEnter}, {0, 14, 3}, {6, 50}},
      {"a line's last frequency", {key::kEnd, key::kEnter}, {0, 14, 6}, {7, 20}},
      {"the next hour", {key::kDown, key::kEnter}, {0, 15, 1}, {7, 30}},
      {"a Station's last primary",
       {key::kDown, key::kDown, key::kEnd, key::kEnter},
       {0, 24, 6},
       {10, 20}},
      {"the last Station's last primary", {key::kCtrlPgDn, key::kEnter}, {2, 24, 6}, {6, 20}},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    OpenTable(harness, kThree, 14);
    kestrel_test::Keys(harness, c.keys);
    ScreenPlace highlight;
    harness.pc.Check(
        [&] { highlight = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(run.line_at_stop,
              kestrel_test::Tuned(CellKhz(c.tuned.station, c.tuned.row, c.tuned.slot)))
        << c.what;
    EXPECT_EQ(highlight, c.highlight) << c.what;
  }
}

TEST_F(ScheduleByTimeTest, EnterStepsThroughEveryFrequencyInOrderAndRoundAgain) {
  ProgramHarness harness;
  OpenTable(harness, kThree, 9);
  // Three Stations with three lines of six frequencies make 54 cells, so the 55th Enter has to
  // tune the first one again. A stop on a name would shift or break the sequence sent.
  kestrel_test::Keys(harness, std::vector<KeyCode>(55, key::kEnter));
  const ProgramRun run = harness.Run({"2", "0"});
  std::string expected;
  for (int station = 0; station < 3; ++station) {
    for (int row : {9, 10, PrimariesRow}) {
      for (int slot = 1; slot <= 6; ++slot)
        expected += kestrel_test::Tuned(CellKhz(station, row, slot));
    }
  }
  expected += kestrel_test::Tuned(CellKhz(0, 9, 1));
  EXPECT_EQ(run.line_at_stop, expected);
}

TEST_F(ScheduleByTimeTest, TheHighlightNeverStopsOnANameCell) {
  const Strings names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  ProgramHarness harness;
  OpenTable(harness, names, 14);
  std::vector<KeyCode> keys;
  for (const auto& [k, times] : std::vector<std::pair<KeyCode, int>>{{key::kTab, 25},
                                                                     {key::kShiftTab, 25},
                                                                     {key::kDown, 12},
                                                                     {key::kUp, 12},
                                                                     {key::kLeft, 1},
                                                                     {key::kHome, 1},
                                                                     {key::kPgDn, 3},
                                                                     {key::kPgUp, 3},
                                                                     {key::kCtrlPgDn, 1},
                                                                     {key::kTab, 1},
                                                                     {key::kShiftTab, 1},
                                                                     {key::kCtrlPgUp, 1}}) {
    keys.insert(keys.end(), static_cast<std::size_t>(times), k);
  }
  std::vector<ScreenPlace> places;
  // One check after each key, so places[i] belongs to keys[i]. A wrong stop in the middle is then
  // seen even if a later key leaves it again.
  for (KeyCode k : keys) {
    harness.pc.Key(k);
    harness.pc.Check(
        [&] { places.push_back(kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell)); });
  }
  harness.Run({"2", "0"});
  ASSERT_EQ(places.size(), keys.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const ScreenPlace& p = places[i];
    // Frequencies start at columns 20, 30 and so on, while a name starts at column 2. A highlight
    // that is not found reads as column 0 and fails here as well.
    EXPECT_TRUE(p.column >= 20 && (p.column - 20) % 10 == 0)
        << "key " << i << " left the highlight at " << p;
  }
  // Tab from the last cell wraps to the first frequency; Shift-Tab goes back.
  EXPECT_EQ(places[places.size() - 3], (ScreenPlace{6, 20})) << "Tab after Ctrl-PgDn";
  // The indices count back from the closing keys Ctrl-PgDn, Tab, Shift-Tab, Ctrl-PgUp, so adding a
  // key after them shifts both. Here the last primary stands on the bottom row, 21; Ctrl-PgDn
  // instead shows "End of File." there and the primary on row 20.
  EXPECT_EQ(places[places.size() - 2], (ScreenPlace{21, 70}))
      << "Shift-Tab from the first: the view scrolls the least that shows the last";
}

TEST_F(ScheduleByTimeTest, HourTwentyThreeIsFollowedByHourZero) {
  ProgramHarness harness;
  // The list opens on 21 and two Downs reach 23, the hour whose successor has to wrap.
  OpenTable(harness, kThree, 21, {key::kDown, key::kDown});
  Strings shown;
  std::string header;
  harness.pc.Check([&] {
    shown = kestrel_test::InteriorRows(kTable);
    header = kestrel_test::FrameTitle(5, 1, 80);
  });
  // Down goes to the next hour's line, so Enter tunes grid row 0, slot 1: 1001.00. A next hour
  // left at 24 would be the primaries row and send 1241.00.
  kestrel_test::Keys(harness, {key::kDown, key::kEnter});
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(header, TableHeader("23"));
  for (int b = 0; b < 3; ++b) {
    const Strings block = BlockLines(kThree[b], b, 23, 0);
    // The fourth line is left out, because in the last block it holds "End of File." instead of
    // blanks.
    for (int line = 0; line < 3; ++line) EXPECT_EQ(shown[4 * b + line], block[line]) << b;
  }
  EXPECT_EQ(StartHour, 23);
  EXPECT_EQ(NextHour, 0);
  EXPECT_EQ(run.line_at_stop, kestrel_test::Tuned(CellKhz(0, 0, 1)));
}

TEST_F(ScheduleByTimeTest, OneStationAtHourFive) {
  ProgramHarness harness;
  OpenTable(harness, {"Radio Alpha"}, 5);
  Strings shown;
  std::string header;
  harness.pc.Check([&] {
    shown = kestrel_test::InteriorRows(kTable);
    header = kestrel_test::FrameTitle(5, 1, 80);
  });
  // Ctrl-PgDn goes to the last cell, so the Tab after it has to wrap. With one Station the whole
  // table fits the view, and the wrap lands on row 6 without scrolling.
  kestrel_test::Keys(harness, {key::kCtrlPgDn, key::kTab});
  ScreenPlace wrapped;
  harness.pc.Check(
      [&] { wrapped = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
  harness.Run({"2", "0"});
  // Spelled out instead of built by TableHeader, which fixes the leading zero of a one-digit hour.
  EXPECT_EQ(header, " Start Time 0500 UTC, Next Hour, and Primaries ");
  Strings expected = BlockLines("Radio Alpha", 0, 5, 6);
  expected[3] = "End of File." + std::string(66, ' ');
  while (expected.size() < 16) expected.push_back(std::string(78, ' '));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(wrapped, (ScreenPlace{6, 20})) << "from the last cell to the first";
}

TEST_F(ScheduleByTimeTest, ClosingTheTableGivesTheHoursBackOnTheOneChosen) {
  ProgramHarness harness;
  kestrel_test::WriteScheduleStations(harness, kThree);
  kestrel_test::SetLocalHour(harness, 21);
  std::string before, after, highlighted, second_header;
  harness.pc.Check([&] { before = kestrel_test::ScreenBelowTheBar(); });
  kestrel_test::Keys(harness, kestrel_test::kByTime);
  // Two Downs and Enter open the table for 23; Ctrl-Enter closes it and uncovers the list.
  kestrel_test::Keys(harness, {key::kDown, key::kDown, key::kEnter, key::kCtrlEnter});
  harness.pc.Check([&] { highlighted = HighlightedHour(); });
  // Up starts from where the list was left: 23 gives 22. A list built anew would open on 21 and
  // show another hour.
  kestrel_test::Keys(harness, {key::kUp, key::kEnter});
  harness.pc.Check([&] { second_header = kestrel_test::FrameTitle(5, 1, 80); });
  // One Esc for the table and one for the list. `before` was taken ahead of the menu keys, so the
  // comparison covers the characters and attributes that both windows lay over.
  kestrel_test::Keys(harness, {key::kEsc, key::kEsc});
  harness.pc.Check([&] { after = kestrel_test::ScreenBelowTheBar(); });
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(highlighted, "23");
  EXPECT_EQ(second_header, TableHeader("22"));
  EXPECT_EQ(StartHour, 22) << "the last hour chosen stays";
  EXPECT_EQ(after, before) << "the list and the table are gone";
  EXPECT_EQ(run.line_at_stop, "");
}

TEST_F(ScheduleByTimeTest, TheHoursAreFixedWhileTheViewRunsAndMadeAgainForTheNext) {
  ProgramHarness harness;
  kestrel_test::WriteScheduleStations(harness, kThree);
  // One minute before the hour changes, so that the wait below crosses it with the table open.
  kestrel_test::SetLocalHour(harness, 13, 59);
  kestrel_test::Keys(harness, kestrel_test::kByTime);
  harness.pc.Key(key::kEnter);
  // Two minutes in milliseconds, from 13:59 to 14:01. The clock on the status line is checked too,
  // to show that time did pass under the table.
  harness.pc.Wait(2 * 60 * 1000);
  std::string clock, header, first_after_table, first_next_time;
  harness.pc.Check([&] {
    clock = ScreenRow(24, 74, 78);
    header = kestrel_test::FrameTitle(5, 1, 80);
  });
  harness.pc.Key(key::kEsc);
  // This reads the list's top item, not the highlight, since the question is which hour the list
  // was built from.
  harness.pc.Check([&] { first_after_table = ScreenRow(kList.top, kList.left, kList.left + 1); });
  harness.pc.Key(key::kEsc);
  kestrel_test::Keys(harness, kestrel_test::kByTime);
  harness.pc.Check([&] { first_next_time = ScreenRow(kList.top, kList.left, kList.left + 1); });
  harness.Run({"2", "0"});
  EXPECT_EQ(clock, "14:01");
  EXPECT_EQ(header, TableHeader("13")) << "the table keeps the hour it was opened for";
  EXPECT_EQ(first_after_table, "13") << "the list stays as it was built";
  EXPECT_EQ(first_next_time, "14");
}

TEST_F(ScheduleByTimeTest, TheMouseChoosesAFrequencyButNoName) {
  using platform::MouseEvent;
  ProgramHarness harness;
  harness.pc.mouse.present = true;
  OpenTable(harness, kThree, 14);
  // An event gives the button, the screen row and the column. This click and the next must send
  // nothing, as the line is expected to hold a single tuning at the end.
  harness.pc.Click(MouseEvent{MouseEvent::kLeft, 14, 5});   // the third name
  harness.pc.Click(MouseEvent{MouseEvent::kLeft, 9, 25});   // a blank line
  // Column 25 lies inside the cell that starts at 20. The click works like Enter: it tunes 3151.00
  // and moves the highlight on to slot 2 at column 30.
  harness.pc.Click(MouseEvent{MouseEvent::kLeft, 15, 25});  // cell 45
  ScreenPlace highlight;
  harness.pc.Check(
      [&] { highlight = kestrel_test::HighlightIn(kTable, kestrel_test::kSelectedCell); });
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.line_at_stop, kestrel_test::Tuned(CellKhz(2, 15, 1)));
  EXPECT_EQ(highlight, (ScreenPlace{15, 30}));
}

TEST_F(ScheduleByTimeTest, MemoryStoreTuningAndTheTablesMemoryAndParameters) {
  ProgramHarness harness;
  kestrel_test::WriteScheduleStations(harness, kThree);
  kestrel_test::SetLocalHour(harness, 14);
  // The receiver reports what it was set to, so the status bar is drawn
  // again after each tuning, with "Memo" while the mode is on.
  harness.Line().responder = [](const std::string& burst) {
    // F00114100 is 1141.00, the frequency of cell 1 at hour 14. The reply is the same for every
    // burst but "H0", which gets none.
    return burst == "H0" ? std::string() : std::string("F00114100C007D4B0G1A0\r\n");
  };
  // Memory from the menu, into channel 7, before the table opens.
  harness.pc.Key(platform::AltKey('m'));
  harness.pc.Type("7");
  harness.pc.Key(key::kCtrlEnter);
  kestrel_test::Keys(harness, kestrel_test::kByTime);
  kestrel_test::Keys(harness, {key::kEnter, key::kEnter});  // the hour, then cell 1: stored
  std::string memo_on, memo_off, parameters_header, row7_after_m;
  Strings table_before_p, table_after_p;
  harness.pc.Check([&] { memo_on = ScreenRow(24, 26, 29); });
  // M acts on the table directly, so the highlight stays on cell 2, where storing cell 1 left it.
  harness.pc.Key(KeyOfChar('m'));  // off, without a window
  harness.pc.Check([&] {
    memo_off = ScreenRow(24, 26, 29);
    table_before_p = kestrel_test::InteriorRows(kTable);
  });
  // The table is captured before and after the dialog, once the mode is off, so the two pictures
  // differ only if closing the dialog does not restore what it covered.
  harness.pc.Key(KeyOfChar('p'));
  harness.pc.Check([&] { parameters_header = ScreenRow(7, 31, 48); });
  harness.pc.Key(KeyOfChar('l'));
  harness.pc.Check([&] { table_after_p = kestrel_test::InteriorRows(kTable); });
  harness.pc.Key(key::kEnter);  // cell 2: tuned only
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(memo_on, "Memo");
  EXPECT_EQ(memo_off, "    ");
  EXPECT_EQ(parameters_header, " Control Settings ");
  EXPECT_EQ(table_after_p, table_before_p) << "the table is back as it was under the dialog";
  // Channel 7 appears in the first part alone: cell 1 is stored while the mode is on, and cell 2
  // sends no more than "H0" and its frequency.
  EXPECT_EQ(run.line_at_stop,
            kestrel_test::Stored(CellKhz(0, 14, 1), 7) + kestrel_test::Tuned(CellKhz(0, 14, 2)));
  // The one store moved the channel from 7 to 8, and the plain tuning after it did not move it
  // again.
  EXPECT_EQ(receiver::NextMemoryChannel, 8);
  EXPECT_FALSE(receiver::MemoryStoreMode);
}

TEST_F(ScheduleByTimeTest, WithoutAStationTheItemShowsNothing) {
  kestrel_test::ExpectTheItemShowsNothing(kestrel_test::kByTime);
}

TEST_F(ScheduleByTimeTest, ColourAndMonochromeAttributesOfNamesFrequenciesAndTheHighlight) {
  const struct {
    platform::DisplayKind kind;
    // In monochrome the highlight and plain text share 0x0F, so the attribute alone cannot locate
    // the highlighted cell. That is why the test reads fixed columns and does not use HighlightIn.
    std::uint8_t name, frequency, highlight, text;
  } cases[] = {
      {platform::DisplayKind::kColour, 0x1E, 0x1F, 0x30, 0x1F},
      {platform::DisplayKind::kMonochrome, 0x07, 0x07, 0x0F, 0x0F},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    harness.pc.display.kind = c.kind;
    OpenTable(harness, kThree, 14);
    std::vector<std::uint8_t> attrs;
    // Row 6: the name at columns 2 to 18, cell 1 (highlighted) at 20 to 28,
    // cell 2 at 30 to 38; "End of File." on row 17.
    harness.pc.Check([&] {
      // The first and last column of each field with the blank after it, so that a colour running
      // one column too far or too short shows up.
      for (int column : {2, 18, 19, 20, 28, 29, 30, 38, 39}) attrs.push_back(AttrAt(6, column));
      attrs.push_back(AttrAt(17, 2));
    });
    harness.Run({"2", "0"});
    EXPECT_EQ(attrs, (std::vector<std::uint8_t>{c.name, c.name, c.text, c.highlight, c.highlight,
                                                c.text, c.frequency, c.frequency, c.text, c.text}));
  }
}

// 20 000 Stations, 380 000 cells: the table asks only for the cells it
// shows, four blocks of 19, and a key only for what it draws again.
class HourTableScaleTest : public kestrel_test::TwentyThousandStations {};

TEST_F(HourTableScaleTest, AKeyAsksForTheCellsItDrawsOnly) {
  // Sixteen rows hold four blocks of four lines, each with one name and 18 frequencies: 4 * 19 =
  // 76.
  constexpr int kShown = 76;
  // No hour list runs in this test, so the hours it would choose are set by hand, in step with the
  // "14" given for the header.
  StartHour = 14;
  NextHour = 15;
  std::unique_ptr<ui::Selector> table = BuildHourTable("14");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Layout().Count(), 19 * kStations);
  // The counting wrapper has to be in place before the first Draw, or that draw would not be
  // counted.
  table->SetCellText(Counted(HourTableCellText));
  table->Draw();
  EXPECT_LE(calls, kShown) << "the first draw";
  EXPECT_EQ(kestrel_test::ScreenText(6, 2, 18), "Station 1        ");

  StartCount();
  // Two texts are enough for a move: the cell that loses the highlight and the one that gains it.
  CountKey(key::kTab, "a move inside the view", 2);
  // Down to the view's last line with cells (line 15), then one Down more.
  for (int i = 0; i < 11; ++i) pc.Key(key::kDown);
  StartCount();
  CountKey(key::kDown, "Down that scrolls", kShown);
  CountKey(key::kPgDn, "PgDn", kShown);
  CountKey(key::kCtrlPgDn, "Ctrl-PgDn", kShown);
  // No key in the script closes the table, so Process is not expected to come to its end, and the
  // last view is still on the screen for the checks below.
  EXPECT_FALSE(RunsToEnd([&] { table->Process(); }));
  ExpectCosts();
  // Cells count from 0, so the last of 380 000 is 379 999.
  EXPECT_EQ(table->CurrentCell(), 19 * kStations - 1);
  EXPECT_EQ(kestrel_test::ScreenText(18, 2, 18), "Station 20000    ");
  // Every Station here is filled as number 0, so its last primary is 1000 + 240 + 6. The frequency
  // cannot tell one Station from another; the name on row 18 does that.
  EXPECT_EQ(kestrel_test::ScreenText(20, 70, 78), "  1246.00") << "its last primary";
  EXPECT_EQ(kestrel_test::ScreenText(21, 2, 13), "End of File.");
}

}  // namespace
}  // namespace stations

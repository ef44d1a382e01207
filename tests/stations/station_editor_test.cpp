// The station editor driven by keys over one Station, read back from the
// Station, StationsChanged and the 80 x 25 cells.
#include "station_screens/station_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc.h"
#include "stations/station_list.h"
#include "tests/ui/ui_fixture.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"
#include "ui/window.h"

namespace stations {
namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;

using Position = std::pair<int, int>;  // screen row, column

// Where the cursor stands at the start of each field, with the view at the top.
constexpr Position kName{7, 13}, kCountry{7, 39}, kDaylightSaving{8, 68}, kFirstCell{10, 12};
// The last cell (row "--", "Freq 6") with the view at the bottom.
constexpr Position kLastCell{21, 62};

// Its 58 characters count in the colour test, and they put the Y or N at column 7 + 1 + 58 + 2 =
// 68, as kDaylightSaving has it.
const std::string kDaylightPrompt = "Station is currently observing Daylight Savings Time (Y/N)";

// The screen attributes of `row`, columns `first` to `last`, one byte a cell.
std::string Attrs(int row, int first, int last) {
  std::string attrs;
  for (int column = first; column <= last; ++column) {
    attrs.push_back(static_cast<char>(platform::Video().at(row, column).attr));
  }
  return attrs;
}

// The characters of `row`, columns `first` to `last`, as they stand.
std::string Chars(int row, int first, int last) {
  std::string chars;
  for (int column = first; column <= last; ++column) {
    chars.push_back(static_cast<char>(platform::Video().at(row, column).ch));
  }
  return chars;
}

// A frame line: `left`, the line character 0xCD with `text` centred in it, `right`.
std::string FrameLine(char left, const std::string& text, char right) {
  std::string line(68, '\xCD');
  line.front() = left;
  line.back() = right;
  // For the 34-character footer (68 - 34) / 2 is 17, so the text starts at screen column 6 + 17 =
  // 23. An empty text leaves the line unbroken.
  line.replace((68 - text.size()) / 2, text.size(), text);
  return line;
}

// Runs of one attribute: {count, attribute}, ...
std::string Runs(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  std::string attrs;
  for (const auto& [count, attr] : runs) attrs.append(count, static_cast<char>(attr));
  return attrs;
}

Position Cursor() {
  return {platform::Video().cursor_row, platform::Video().cursor_column};
}

// The interior's 15 rows, columns 7 to 72.
std::vector<std::string> InteriorRows() {
  std::vector<std::string> rows;
  for (int row = 7; row <= 21; ++row) rows.push_back(ScreenText(row, 7, 72));
  return rows;
}

std::string HourLabel(int hour) {
  return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10)};
}

// A grid row as the editor shows it: its label and six cells of 0.00.
std::string EmptyRow(const std::string& label) {
  // Five columns of label and blanks, six cells of ten and a last blank make the 66 interior
  // columns. The sixth cell thus starts at column 12 + 5 * 10 = 62, as kLastCell has it.
  std::string row = " " + label + "  ";
  for (int slot = 0; slot < 6; ++slot) row += "     0.00 ";
  return row + " ";
}

// Runs the editor over one Station as a scripted session: a test queues keys and checks on `pc`,
// Edit plays them in order, and what the checks captured is compared afterwards. The clock stands
// at 7 March 1996, so a save's new date can be told from kOldDate.
class StationEditorTest : public kestrel_test::UiTest {
 protected:
  static inline const DayNumber kOldDate = DayNumberOf(31, 12, 1991);

  // Looping tests call this again for each case. It leaves `station` as it is, so they also call
  // MakeOldStation or open the editor as new to start from known contents.
  void SetUp() override {
    UiTest::SetUp();
    pc.clock.SetLocalTime(platform::DateTime{1996, 3, 7, 10, 0, 0, 0});
    pc.speaker.tones.clear();
    StationsChanged = false;
  }
  void TearDown() override { StationsChanged = false; }

  // BBC in England, last saved on 31 December 1991, with 9580.00 at 14 UTC
  // in "Freq 1" and 6000.00 at 00 UTC in "Freq 2".
  void MakeOldStation(bool daylight_saving) {
    station = Station();
    station.Name.SetText("BBC");
    station.Country.SetText("England");
    station.Date = kOldDate;
    station.DaylightSaving = daylight_saving;
    station.Grid.At(14, 1) = Real6::FromDouble(9580.0);
    station.Grid.At(0, 2) = Real6::FromDouble(6000.0);
    // A cell in the primaries row, which has no hour and so must stay put when the daylight-saving
    // letter shifts the others.
    station.Grid.At(PrimariesRow, 6) = Real6::FromDouble(15070.0);
  }
  bool Edit(bool isNew) {
    // True when the editor returns, false when the queued keys run out while it is still open,
    // which is how a test sees that a key did not close it.
    return RunsToEnd([this, isNew] { EditStation(isNew, station); });
  }
  double Cell(int row, int slot) const { return station.Grid.At(row, slot).ToDouble(); }
  // The cursor position after `keys`, read before an Esc ends the editor.
  Position CursorAfter(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) pc.Key(k);
    Position at{0, 0};
    // Queued between the last key and the Esc, because closing the editor puts the cursor back
    // where it was before.
    pc.Check([&at] { at = Cursor(); });
    pc.Key(key::kEsc);
    EXPECT_TRUE(Edit(false));
    return at;
  }

  Station station;
};

TEST_F(StationEditorTest, ANewStationShowsEmptyTextsTodaysDateNAndZeroCells) {
  // Leftovers that isNew has to wipe; with a blank Station the empty name and zero cells below
  // would prove little.
  station.Name.SetText("Left over");
  station.Grid.At(3, 3) = Real6::FromDouble(7000.0);
  std::vector<std::string> top, bottom;
  pc.Check([&] { top = InteriorRows(); });
  // Shift-Tab from Name wraps to the last cell and scrolls the view down, so the second check
  // reads the bottom of the grid.
  pc.Key(key::kShiftTab);
  pc.Check([&] { bottom = InteriorRows(); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Edit(true));

  // With the view at the top, rows 7 to 21 show content lines 1 to 15.
  ASSERT_EQ(top.size(), 15u);
  // The 19 blanks are the 17-column name field with a gap on each side, the 20 are the 18-column
  // country field likewise.
  EXPECT_EQ(top[0],
            " Name" + std::string(19, ' ') + "Country" + std::string(20, ' ') + "Date 03/07/96  ");
  EXPECT_EQ(top[1], " " + kDaylightPrompt + "  N    ");
  std::string heads(6, ' ');
  for (char slot = '1'; slot <= '6'; ++slot) heads += std::string("Freq ") + slot + "    ";
  EXPECT_EQ(top[2], heads);
  for (int row = 0; row < 12; ++row) EXPECT_EQ(top[3 + row], EmptyRow(HourLabel(row)));
  // At the bottom, rows 7 to 21 show lines 14 to 28: grid rows 10 to 23 and "--".
  ASSERT_EQ(bottom.size(), 15u);
  for (int row = 10; row < 24; ++row) EXPECT_EQ(bottom[row - 10], EmptyRow(HourLabel(row)));
  EXPECT_EQ(bottom[14], EmptyRow("--"));
  EXPECT_EQ(platform::Video().at(6, 6).ch, kestrel_test::kBackground) << "the frame is gone again";

  EXPECT_TRUE(station.Name.Empty());
  // The defaults stay in the Station even though Esc ended the editor, but they do not count as a
  // save, so StationsChanged remains false.
  EXPECT_EQ(station.Date, DayNumberOf(7, 3, 1996));
  EXPECT_FALSE(station.DaylightSaving);
  EXPECT_EQ(station.Grid.cells, ScheduleGrid{}.cells);
  EXPECT_FALSE(StationsChanged);
}

TEST_F(StationEditorTest, TheWindowHasItsDoubleFrameFooterScrollBarAndShadow) {
  std::string frame_top, frame_bottom, bar;
  std::string shadow_right, shadow_below;
  pc.Check([&] {
    frame_top = Chars(6, 6, 73);
    frame_bottom = Chars(22, 6, 73);
    for (int row = 7; row <= 21; ++row) {
      bar.push_back(static_cast<char>(platform::Video().at(row, 73).ch));
    }
    // The shadow lies one row down and two columns right of the frame, so below the window it
    // covers columns 8 to 75 and leaves columns 6 and 7 as they were.
    shadow_right = Attrs(7, 74, 75) + Attrs(23, 74, 75);
    shadow_below = Attrs(23, 6, 75);
  });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Edit(true));
  EXPECT_EQ(frame_top, FrameLine('\xC9', "", '\xBB'));
  EXPECT_EQ(frame_bottom, FrameLine('\xC8', "Esc to Quit, Control-Enter to Save", '\xBC'));
  // The right frame side carries the scroll bar: an arrow at each end and, with the view at the
  // top, the position mark just under the upper one, 1 + 1 + 12 + 1 = 15 rows.
  EXPECT_EQ(bar, "\x18\xB2" + std::string(12, '\xB0') + "\x19");
  EXPECT_EQ(shadow_right, std::string(4, '\x08'));
  EXPECT_EQ(shadow_below, Runs({{2, 0x07}, {68, 0x08}}));
}

TEST_F(StationEditorTest, PromptsFieldsAndCellsTakeTheEditorsColoursOnColourAndMonochrome) {
  const struct {
    bool monochrome;
    std::uint8_t text, prompt, field, selected_prompt, selected_field;
  } cases[] = {
      {false, 0x1F, 0x1E, 0x1F, 0x30, 0x30},
      {true, 0x0F, 0x07, 0x07, 0x70, 0x0F},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.monochrome) UseMonochrome();
    std::string name_row, daylight_row, heads_row, cells_row;
    pc.Check([&] {
      name_row = Attrs(7, 7, 72);
      daylight_row = Attrs(8, 7, 72);
      heads_row = Attrs(9, 7, 72);
      cells_row = Attrs(10, 7, 72);
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(Edit(true));
    const std::uint8_t t = c.text, p = c.prompt, f = c.field;
    // Name holds the cursor; the protected date is drawn like the others.
    EXPECT_EQ(name_row, Runs({{1, t},
                              {4, c.selected_prompt},
                              {1, t},
                              {17, c.selected_field},
                              {1, t},
                              {7, p},
                              {1, t},
                              {18, f},
                              {1, t},
                              {4, p},
                              {1, t},
                              {8, f},
                              {2, t}}))
        << c.monochrome;
    // This prompt and letter take the plain colours, since the selected ones go to the field with
    // the cursor and its own prompt.
    EXPECT_EQ(daylight_row, Runs({{1, t}, {58, p}, {2, t}, {1, f}, {4, t}})) << c.monochrome;
    EXPECT_EQ(heads_row, Runs({{66, t}})) << c.monochrome;
    EXPECT_EQ(cells_row, Runs({{5, t},
                               {9, f},
                               {1, t},
                               {9, f},
                               {1, t},
                               {9, f},
                               {1, t},
                               {9, f},
                               {1, t},
                               {9, f},
                               {1, t},
                               {9, f},
                               {2, t}}))
        << c.monochrome;
  }
}

TEST_F(StationEditorTest, TheCursorSkipsTheDateAndWrapsBetweenTheLastCellAndName) {
  const struct {
    std::vector<KeyCode> keys;
    Position at;
  } cases[] = {
      {{}, kName},
      {{key::kTab}, kCountry},
      {{key::kTab, key::kTab}, kDaylightSaving},  // Tab from Country passes the date
      {{key::kTab, key::kTab, key::kShiftTab}, kCountry},
      {{key::kTab, key::kTab, key::kTab}, kFirstCell},
      {{key::kTab, key::kTab, key::kEnter}, kFirstCell},
      {{key::kShiftTab}, kLastCell},         // back from Name
      {{key::kShiftTab, key::kTab}, kName},  // on from the last cell
      {{key::kShiftTab, key::kEnter}, kName},
      {{key::kCtrlPgDn}, kLastCell},
  };
  for (const auto& c : cases) {
    SetUp();
    MakeOldStation(false);
    EXPECT_EQ(CursorAfter(c.keys), c.at) << c.keys.size();
  }
}

TEST_F(StationEditorTest, ChangingTheDaylightSavingLetterSavesAtOnceWithTheShift) {
  const struct {
    bool before;
    char typed;
    bool saves;
    int row_9580, row_6000;  // where the two frequencies are afterwards
  } cases[] = {
      {false, 'Y', true, 13, 23},  // earlier
      {false, 'y', true, 13, 23},
      {true, 'N', true, 15, 1},  // later
      {true, 'n', true, 15, 1},
      {true, 'y', false, 14, 0},  // no change: on to the first cell, no save
      {false, 'N', false, 14, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    MakeOldStation(c.before);
    pc.Keys({key::kTab, key::kTab, KeyOfChar(static_cast<std::uint8_t>(c.typed))});
    Position after_letter{0, 0};
    pc.Check([&] { after_letter = Cursor(); });
    const bool ended = Edit(false);
    EXPECT_EQ(ended, c.saves) << c.typed;
    // A letter equal to the stored one leaves the editor open with no keys left. The cursor is
    // compared only here, since after a save there is no field for it to stand in.
    if (!ended) {
      EXPECT_EQ(after_letter, kFirstCell) << c.typed;
      pc.Key(key::kEsc);
      EXPECT_TRUE(Edit(false));
    }
    EXPECT_EQ(station.DaylightSaving, c.typed == 'Y' || c.typed == 'y') << c.typed;
    EXPECT_EQ(StationsChanged, c.saves) << c.typed;
    EXPECT_EQ(station.Date, c.saves ? DayNumberOf(7, 3, 1996) : kOldDate) << c.typed;
    // Turning the flag on moves 14 to 13 and 0 round to 23; turning it off moves 14 to 15 and 0 to
    // 1. Slots do not change, so each frequency is looked up in its old one.
    EXPECT_EQ(Cell(c.row_9580, 1), 9580.0) << c.typed;
    EXPECT_EQ(Cell(c.row_6000, 2), 6000.0) << c.typed;
    EXPECT_EQ(Cell(PrimariesRow, 6), 15070.0) << "the primaries stay, " << c.typed;
  }
}

TEST_F(StationEditorTest, TheShiftThereAndBackRestoresTheGrid) {
  MakeOldStation(false);
  const ScheduleGrid before = station.Grid;
  pc.Keys({key::kTab, key::kTab, KeyOfChar('Y')});
  EXPECT_TRUE(Edit(false));
  EXPECT_EQ(Cell(13, 1), 9580.0);
  EXPECT_EQ(Cell(23, 2), 6000.0);
  // The first save left the flag on, so N is a change again and shifts later: 13 returns to 14,
  // and 23 wraps to 0.
  pc.Keys({key::kTab, key::kTab, KeyOfChar('N')});
  EXPECT_TRUE(Edit(false));
  EXPECT_FALSE(station.DaylightSaving);
  EXPECT_EQ(station.Grid.cells, before.cells);
}

TEST_F(StationEditorTest, EverySaveRestampsTheDateAndSetsStationsChanged) {
  const std::vector<std::vector<KeyCode>> saves = {
      {key::kCtrlEnter},
      {CtrlKey('k'), CtrlKey('d')},
      {CtrlKey('k'), KeyOfChar('q')},
      {key::kTab, key::kTab, key::kTab, key::kCtrlEnter},  // from a cell
  };
  for (const auto& keys : saves) {
    SetUp();
    // The flag is on and stays on, so a save that shifted the rows or fell back to N would show.
    MakeOldStation(true);
    const ScheduleGrid grid = station.Grid;
    for (KeyCode k : keys) pc.Key(k);
    EXPECT_TRUE(Edit(false));
    EXPECT_EQ(station.Date, DayNumberOf(7, 3, 1996));
    EXPECT_TRUE(StationsChanged);
    EXPECT_EQ(station.NameText(), "BBC");
    EXPECT_EQ(station.CountryText(), "England");
    EXPECT_TRUE(station.DaylightSaving);
    EXPECT_EQ(station.Grid.cells, grid.cells) << "no shift without a change of the flag";
  }
}

TEST_F(StationEditorTest, EscKeepsWhatFieldsStoredButSkipsTheSave) {
  // Run with both values, because Esc must neither set the flag nor clear one left by an earlier
  // save.
  for (bool changed_before : {false, true}) {
    SetUp();
    MakeOldStation(false);
    StationsChanged = changed_before;
    // The first key replaces BBC and the Tab stores the result. The name has 9 characters, so
    // chars[9] below is the first byte after it.
    pc.Type("Radio Abc");
    pc.Keys({key::kTab});
    pc.Type("Nowhere");  // still in its visit: Esc puts the old text back
    pc.Keys({key::kEsc});
    EXPECT_TRUE(Edit(false));
    EXPECT_EQ(station.NameText(), "Radio Abc");
    EXPECT_EQ(station.Name.chars[9], '\0') << "the bytes after the name are zero";
    EXPECT_EQ(station.CountryText(), "England");
    EXPECT_EQ(station.Date, kOldDate);
    EXPECT_EQ(StationsChanged, changed_before);
  }
}

TEST_F(StationEditorTest, ACellTakesZeroTo456000AndRefusesTheRestWithTheTone) {
  const struct {
    const char* typed;
    std::vector<KeyCode> then;  // before the check
    const char* shown;          // in the cell at the check
    bool cursor_stays;
    std::size_t tones;
    double stored;  // after a closing Esc
  } cases[] = {
      {"456000.00", {}, "456000.00", false, 0, 456000.0},  // full: moves on
      {"456000.01", {}, "456000.01", true, 1, 9580.0},
      {"-1", {key::kTab}, "-1       ", true, 1, 9580.0},
      {"-1", {key::kEnter, key::kDown}, "-1       ", true, 2, 9580.0},
      {"12a", {key::kTab}, "    12.00", false, 1, 12.0},  // "a" is refused with the tone
      {"7", {key::kTab}, "     7.00", false, 0, 7.0},     // the first key replaces 9580.00
      {"0", {key::kTab}, "     0.00", false, 0, 0.0},
      {"1.2.3", {key::kTab}, "1.2.3    ", true, 1, 9580.0},
  };
  for (const auto& c : cases) {
    SetUp();
    MakeOldStation(false);
    station.Grid.At(0, 1) = Real6::FromDouble(9580.0);
    pc.Keys({key::kTab, key::kTab, key::kTab});
    pc.Type(c.typed);
    for (KeyCode k : c.then) pc.Key(k);
    std::string shown;
    Position at{0, 0};
    std::size_t tones = 0;
    pc.Check([&] {
      shown = ScreenText(10, 12, 20);
      at = Cursor();
      tones = pc.speaker.tones.size();
    });
    pc.Key(key::kEsc);
    EXPECT_TRUE(Edit(false));
    EXPECT_EQ(shown, c.shown) << c.typed;
    EXPECT_EQ(tones, c.tones) << c.typed;
    // In the cell, also when its last position was typed.
    EXPECT_EQ(at.first == 10 && at.second >= 12 && at.second <= 20, c.cursor_stays) << c.typed;
    EXPECT_EQ(Cell(0, 1), c.stored) << c.typed;
    EXPECT_FALSE(StationsChanged) << c.typed;
    for (const auto& tone : pc.speaker.tones) {
      EXPECT_EQ(tone.hertz, 700u);
      EXPECT_EQ(tone.milliseconds, 100u);
    }
  }
}

TEST_F(StationEditorTest, CtrlEnterInABadCellSoundsTheToneAndDoesNotSave) {
  MakeOldStation(false);
  pc.Keys({key::kTab, key::kTab, key::kTab});
  // Above the 456000 limit but only six characters long, so the cell is not yet full and it is
  // Ctrl-Enter that has the value checked.
  pc.Type("500000");
  pc.Key(key::kCtrlEnter);
  bool still_shown = false;
  pc.Check([&] { still_shown = platform::Video().at(6, 6).ch == 0xC9; });
  EXPECT_FALSE(Edit(false)) << "the editor waits in the cell";
  EXPECT_TRUE(still_shown);
  ASSERT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_FALSE(StationsChanged);
  EXPECT_EQ(station.Date, kOldDate);
  EXPECT_EQ(Cell(0, 1), 0.0);
}

TEST_F(StationEditorTest, AStationWithoutADateShowsBlankDigits) {
  MakeOldStation(false);
  station.Date = kNoDate;
  std::string date;
  // Columns 58 to 61 hold the prompt and 63 to 70 the date, whose two slashes remain when there
  // are no digits.
  pc.Check([&] { date = ScreenText(7, 58, 70); });
  pc.Key(key::kEsc);
  EXPECT_TRUE(Edit(false));
  EXPECT_EQ(date, "Date   /  /  ");
  EXPECT_EQ(station.Date, kNoDate);
}

// A bar across the top of the screen, drawn before the editor opens, as the
// main menu bar is.
class ScreenBeneathTest : public StationEditorTest {
 protected:
  void SetUp() override {
    StationEditorTest::SetUp();
    ASSERT_EQ(ui::Window::Create(bar, ui::Rect{2, 2, 79, 2}, ui::kFramed, ui::ProgramColors),
              ui::kStatusOk);
    bar->Draw();
    bar->Write(1, 2, "Tune  Stations  Select");
    // Row 24 lies below the editor's window, so finding the cursor here afterwards means it was
    // put back.
    platform::Video().cursor_row = 24;
    platform::Video().cursor_column = 5;
  }
  std::vector<platform::Cell> Cells() const {
    std::vector<platform::Cell> cells;
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        cells.push_back(platform::Video().at(row, column));
      }
    }
    return cells;
  }
  std::unique_ptr<ui::Window> bar;
};

TEST_F(ScreenBeneathTest, TheScreenIsAsItWasAfterTheEditorCloses) {
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"Esc", {key::kEsc}},
      {"a save", {key::kCtrlEnter}},
      {"a save from the bottom of the grid", {key::kShiftTab, key::kCtrlEnter}},
      {"the daylight-saving letter", {key::kTab, key::kTab, KeyOfChar('Y')}},
  };
  for (const auto& c : cases) {
    SetUp();
    MakeOldStation(false);
    const std::vector<platform::Cell> before = Cells();
    bool drawn = false;
    // Without this, an editor that drew nothing would pass the comparison below.
    pc.Check([&] { drawn = Cells() != before; });
    for (KeyCode k : c.keys) pc.Key(k);
    EXPECT_TRUE(Edit(false)) << c.what;
    EXPECT_TRUE(drawn) << c.what;
    EXPECT_TRUE(Cells() == before) << c.what;
    EXPECT_EQ(Cursor(), Position(24, 5)) << c.what;
    EXPECT_EQ(ScreenText(2, 3, 24), "Tune  Stations  Select") << c.what;
  }
}

TEST_F(ScreenBeneathTest, AScreenThatCannotBeCreatedReturnsAtOnce) {
  // Failing the window, a fixed text, a field and the last cell.
  for (int after : {0, 1, 40, 185}) {
    SetUp();
    station.Name.SetText("Left over");
    const std::vector<platform::Cell> before = Cells();
    // Lets `after` creations through and fails the one that follows, so 0 stops the editor at its
    // window and the larger counts stop it when parts already exist, which must leave no trace on
    // the screen.
    ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory, after);
    // No keys are queued, so a true result means the editor returned by itself without waiting for
    // one.
    EXPECT_TRUE(Edit(true)) << after;
    EXPECT_TRUE(Cells() == before) << after;
    EXPECT_TRUE(station.Name.Empty()) << "the new-station defaults came first";
    EXPECT_EQ(station.Date, DayNumberOf(7, 3, 1996));
    EXPECT_FALSE(StationsChanged);
  }
}

}  // namespace
}  // namespace stations

// Edit run whole: the main menu's Edit item, the station list window, the
// station editor it opens, and the station file written when the list closes.
// Each test scripts the keys of a session, reads the 80 x 25 cells while it
// runs and the station file after it.
#include "station_screens/station_list_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/keys.h"
#include "platform/virtual/faulty_files.h"
#include "stations/day_number.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/platform/host_file_faults.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/program_harness.h"
#include "tests/tools/tool_runner.h"
#include "ui/colors.h"
#include "ui/creation_status.h"
#include "ui/program_colors.h"
#include "ui/testing_hooks.h"

namespace stations {
namespace {

namespace key = platform::key;
using kestrel_test::Bytes;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::AltKey;
using platform::CtrlKey;
using platform::KeyCode;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

// The two dates tell a saved Station from an untouched one: Seed writes kOldDate, while a save in
// the editor stamps kToday, the date Restart puts on the clock.
const DayNumber kOldDate = DayNumberOf(31, 12, 1991);
const DayNumber kToday = DayNumberOf(7, 3, 1996);

// The list window: interior columns 32 to 48, rows 6 to 20, its frame one
// cell outside, the scroll bar on the right frame edge.
constexpr int kListLeft = 31, kListRight = 49, kListTop = 5, kListBottom = 21;

// A Station as a file holds it: a name, a country and the old date.
Station Named(const std::string& name, const std::string& country = "") {
  Station s;  // zero bytes throughout, as a new Station has
  s.Name.SetText(name);
  s.Country.SetText(country);
  s.Date = kOldDate;
  return s;
}

// A record takes 947 bytes: 4 in front, the image of 942 and 1 behind. With the end mark of 4, one
// Station gives 951 bytes and two give 1898.
Bytes FileOf(const std::vector<Station>& stations) {
  return kestrel_test::FileOfStations(stations);
}

std::string TrimmedRight(std::string text) {
  // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// What the list window shows: its frame lines, its items (trailing blanks
// cut, the blank rows after the last item left out) and the item in the
// highlight colour.
struct ListView {
  bool shown = false;
  std::string top;
  Strings items;
  std::string highlighted;
  // Rows found in the highlight colour. Tests expect 1, since `highlighted` alone keeps just the
  // last such row and would hide a second one.
  int highlighted_count = 0;
};

ListView ReadList() {
  const platform::VideoMemory& video = platform::Video();
  ListView view;
  // Two opposite corners decide whether the list is there. The editor has other corner characters
  // (0xC9 and 0xBC), so it is not taken for the list.
  view.shown =
      video.at(kListTop, kListLeft).ch == 0xD5 && video.at(kListBottom, kListRight).ch == 0xBE;
  // The other fields stay empty here, so a test that compares items also fails when the window is
  // missing.
  if (!view.shown) return view;
  view.top = RowText(video, kListTop, kListLeft, kListRight);
  // Taken from the program's current colours rather than a constant, so the same reader serves
  // colour and monochrome.
  const std::uint8_t highlight = ui::ProgramColors.Attr(ui::kHighlightColor);
  // All 15 interior rows are read first and the blank ones dropped from the end afterwards, so a
  // blank row between two items would still show up in the result.
  for (int row = kListTop + 1; row < kListBottom; ++row) {
    view.items.push_back(TrimmedRight(RowText(video, row, 32, 48)));
    if (video.at(row, 32).attr == highlight) {
      view.highlighted = view.items.back();
      ++view.highlighted_count;
    }
  }
  while (!view.items.empty() && view.items.back().empty()) view.items.pop_back();
  return view;
}

// The top frame line of the list with `header` centred in it, and the bottom one.
std::string TopLine(const std::string& header) {
  // 19 columns, 31 to 49, of which 17 lie between the corners. "12 Stations" has 11 characters and
  // starts at 1 + (17 - 11) / 2 = 4. With an even length the odd blank goes to the right: "0
  // Stations" has 3 line characters before it and 4 after.
  std::string line(19, '\xCD');
  line.front() = '\xD5';
  line.back() = '\xB8';
  return line.replace(1 + (17 - header.size()) / 2, header.size(), header);
}

std::string BottomLine() {
  std::string line(19, '\xCD');
  line.front() = '\xD4';
  line.back() = '\xBE';
  return line;
}

bool EditorShown() {
  // Corners of the editor's double frame, at row 6, column 6 and row 22, column 73. They replace
  // cells inside or beside the list, so ReadList and EditorShown can be asked at the same moment.
  return platform::Video().at(6, 6).ch == 0xC9 && platform::Video().at(22, 73).ch == 0xBC;
}

// A grid row as the editor shows it: its label and six cells of 0.00.
std::string EmptyEditorRow(const std::string& label) {
  // 5 characters of label and blanks, six cells of 10 and a last blank make 66, the width of
  // columns 7 to 72 that the tests read.
  std::string row = " " + label + "  ";
  for (int slot = 0; slot < 6; ++slot) row += "     0.00 ";
  return row + " ";
}

// Keys, clicks and checks are queued first and played by Run, each check after the keys queued
// before it. Locals that a check captures by reference must therefore live until Run returns, and
// their values mean nothing before that. What must be seen in the middle of a session is copied
// out by a check; the final state is read after Run.
class EditStationsTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // A fresh program for the next run: its own current directory, the clock
  // on 7 March 1996, and its files counted.
  void Restart() {
    // Replaces the program of the previous pass together with its directory and file system. Paths
    // from FilePath() and the `files` pointer of the earlier pass are no longer valid after this.
    harness = std::make_unique<ProgramHarness>();
    // Must be the same day as kToday, or the date comparisons that mean "saved" fail.
    harness->pc.clock.SetLocalTime(platform::DateTime{1996, 3, 7, 10, 0, 0, 0});
    auto faulty = std::make_unique<platform::FaultyFileSystem>(host);
    // Kept before the harness takes ownership, so that tests can set faults and read the counts.
    // The pointer is not owned and holds until the next Restart.
    files = faulty.get();
    harness->pc.files = std::move(faulty);
  }

  std::string FilePath() const { return harness->PathOf("STATIONS.STM"); }
  void Seed(const std::vector<Station>& stations) {
    // Goes straight to the disk and not through `files`, so seeding adds nothing to the commits
    // and bytes the tests count.
    kestrel_test::WriteBytes(FilePath(), FileOf(stations));
  }
  // Empty when there is no file as well as when the file is empty; FileExists tells the two apart.
  Bytes FileBytes() const { return kestrel_test::ReadBytes(FilePath()); }
  bool FileExists() const { return std::filesystem::exists(FilePath()); }

  void Key(KeyCode k) { harness->pc.Key(k); }
  void Keys(std::initializer_list<KeyCode> keys) { harness->pc.Keys(keys); }
  void Type(const std::string& text) { harness->pc.Type(text); }
  void Check(std::function<void()> check,
             platform::CallPlace where = platform::CallPlace::Here()) {
    harness->pc.Check(std::move(check), where);
  }
  void Click(const platform::MouseEvent& event) { harness->pc.Click(event); }
  // Reads the list window into `view` once the keys so far are handled.
  void SnapList(ListView& view, platform::CallPlace where = platform::CallPlace::Here()) {
    // `view` is filled during Run, so it has to outlive it. `where` is passed on so that the check
    // carries the place of SnapList's caller and not this line.
    Check([&view] { view = ReadList(); }, where);
  }
  ProgramRun Run() { return harness->Run({"2", "0"}); }

  // The Stations of the file in file order, read with the program's own
  // reader through the platform of the last run.
  std::vector<Station> ReadBack() {
    StationListType list;
    StationFileProblem problem;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the result may be short, so callers assert the size before they index it.
    EXPECT_TRUE(ReadStations(FilePath(), list, problem)) << problem.what;
    std::vector<Station> stations;
    // Copies by value; a copied Station belongs to no list, so the result does not depend on
    // `list`.
    for (const Station* s = list.First(); s != nullptr; s = list.Next(s)) stations.push_back(*s);
    return stations;
  }

  // Declared before `harness` and so destroyed after it: the FaultyFileSystem inside the harness
  // works through this object.
  platform::HostFileSystem host;
  platform::FaultyFileSystem* files = nullptr;
  std::unique_ptr<ProgramHarness> harness;
};

std::vector<std::string> NamesOf(const std::vector<Station>& stations) {
  Strings names;
  for (const Station& s : stations) names.push_back(s.NameText());
  return names;
}

// Twelve Stations in name order; the longest name fills an item exactly.
const Strings kTwelve = {"BBC World Service",
                         "Deutsche Welle",
                         "HCJB",
                         "KTWR",
                         "NHK World",
                         "RAE Argentina",
                         "Radio Australia",
                         "Radio Havana",
                         "Radio Netherlands",
                         "Radio Prague",
                         "Voice of America",
                         "WWCR"};

std::vector<Station> StationsNamed(const Strings& names) {
  std::vector<Station> stations;
  for (const std::string& name : names) stations.push_back(Named(name));
  return stations;
}

// ---------------------------------------------------------------------------
// The window

struct WindowLook {
  const char* what;
  platform::DisplayKind display;
  // frame, header, item, highlight, scroll-bar track, slider, shadow
  std::map<char, std::uint8_t> legend;
};

// `pattern` with each letter replaced by its attribute, as RowAttributes gives them.
std::string AttrsOf(const std::string& pattern, const std::map<char, std::uint8_t>& legend) {
  // Two hex digits for each cell: "FT" with the colour legend gives "1330". A letter missing from
  // the legend makes at() throw, so a mistyped pattern cannot pass unnoticed.
  std::string hex;
  char two[3];
  for (char c : pattern) {
    std::snprintf(two, sizeof two, "%02X", legend.at(c));
    hex += two;
  }
  return hex;
}

TEST_F(EditStationsTest, TheListWindowIsFramedHeadedShadowedAndScrolledOnColourAndMonochrome) {
  // The letters stand for F frame, T header, t item, H highlight, k track, K slider and S shadow;
  // '.' is the background beside the window. On monochrome header and highlight share 0x70, so
  // there only the position tells them apart.
  const WindowLook looks[] = {
      {"colour",
       platform::DisplayKind::kColour,
       {{'F', 0x13},
        {'T', 0x30},
        {'t', 0x1F},
        {'H', 0x3F},
        {'k', 0x13},
        {'K', 0x13},
        {'S', 0x08},
        {'.', 0x07}}},
      {"monochrome",
       platform::DisplayKind::kMonochrome,
       {{'F', 0x07},
        {'T', 0x70},
        {'t', 0x0F},
        {'H', 0x70},
        {'k', 0x07},
        {'K', 0x0F},
        {'S', 0x0F},
        {'.', 0x07}}},
  };
  for (const WindowLook& look : looks) {
    Restart();
    // Set after Restart, which makes a new Pc, and before Run, which starts the program on it.
    harness->pc.display.kind = look.display;
    Seed(StationsNamed(kTwelve));
    std::vector<std::string> text, attrs;
    Key(KeyOfChar('e'));
    Check([&] {
      // The window's rows 5 to 21 and columns 31 to 49, with one row and two columns more for the
      // shadow. Row r of the screen is text[r - 5].
      for (int row = 5; row <= 22; ++row) {
        text.push_back(RowText(platform::Video(), row, 31, 51));
        attrs.push_back(RowAttributes(platform::Video(), row, 31, 51));
      }
    });
    Run();
    // If the check never ran, the vectors are empty and the indexing below would go out of bounds.
    ASSERT_EQ(text.size(), 18u) << look.what;

    // Frame: single vertical and double horizontal lines, the header centred.
    EXPECT_EQ(text[0].substr(0, 19), TopLine("12 Stations")) << look.what;
    // The shadow starts one row below the window's top, so the two cells to the right of the first
    // line are still background.
    EXPECT_EQ(attrs[0], AttrsOf("FFFFTTTTTTTTTTTFFFF..", look.legend)) << look.what;
    EXPECT_EQ(text[16].substr(0, 19), BottomLine()) << look.what;
    EXPECT_EQ(attrs[16], AttrsOf("FFFFFFFFFFFFFFFFFFFSS", look.legend)) << look.what;
    // The row under the window: the shadow begins two columns in from the left edge and reaches
    // two columns past the right one.
    EXPECT_EQ(attrs[17], AttrsOf("..SSSSSSSSSSSSSSSSSSS", look.legend)) << look.what;
    // One column of 17-wide items, "Add Station" first and highlighted, the
    // rows after the last item blank.
    Strings items = {"Add Station"};
    items.insert(items.end(), kTwelve.begin(), kTwelve.end());
    // 13 items are padded to the 15 rows of the window; the two empty strings become blank rows
    // below.
    items.resize(15);
    for (int row = 6; row <= 20; ++row) {
      const std::string& line = text[row - 5];
      std::string item = items[row - 6];
      item.resize(17, ' ');
      EXPECT_EQ(line.substr(0, 1), "\xB3") << look.what << " row " << row;
      EXPECT_EQ(line.substr(1, 17), item) << look.what << " row " << row;
      const std::string item_attrs(17, row == 6 ? 'H' : 't');
      // The bar's column has arrows at rows 6 and 20 and 13 cells between them. With the first
      // item highlighted the slider is at row 7, the topmost of these; the arrows have the track's
      // colour.
      const char bar = row == 7 ? 'K' : 'k';
      EXPECT_EQ(attrs[row - 5], AttrsOf("F" + item_attrs + bar + "SS", look.legend))
          << look.what << " row " << row;
    }
    // The scroll bar: arrows at the ends, the slider at the first item.
    EXPECT_EQ(text[1][18], '\x18') << look.what;
    EXPECT_EQ(text[2][18], '\xB2') << look.what;
    for (int row = 8; row <= 19; ++row) EXPECT_EQ(text[row - 5][18], '\xB0') << look.what;
    EXPECT_EQ(text[15][18], '\x19') << look.what;
  }
}

TEST_F(EditStationsTest, TheHeaderCountsTheStationsAndTheWindowKeepsItsSize) {
  const struct {
    int stations;
    const char* header;
  } cases[] = {{0, "0 Stations"}, {1, "1 Station"}, {2, "2 Stations"}, {12, "12 Stations"}};
  for (const auto& c : cases) {
    Restart();
    const Strings names(kTwelve.begin(), kTwelve.begin() + c.stations);
    // For no Stations no file is written at all, so this case also covers an Edit without a
    // station file.
    if (c.stations > 0) Seed(StationsNamed(names));
    ListView view;
    std::string left, right;
    Key(KeyOfChar('e'));
    Check([&] {
      view = ReadList();
      for (int row = 6; row <= 20; ++row) {
        // One character from each frame edge per interior row, joined from top to bottom, so a
        // single comparison covers the whole edge.
        left += static_cast<char>(platform::Video().at(row, kListLeft).ch);
        right += static_cast<char>(platform::Video().at(row, kListRight).ch);
      }
    });
    Run();
    ASSERT_TRUE(view.shown) << c.stations;
    EXPECT_EQ(view.top, TopLine(c.header)) << c.stations;
    EXPECT_EQ(left, std::string(15, '\xB3')) << c.stations;
    // Up arrow, slider, 12 track cells and down arrow: 15 characters for rows 6 to 20, whatever
    // the number of Stations.
    EXPECT_EQ(right, "\x18\xB2" + std::string(12, '\xB0') + "\x19")
        << c.stations << ": the scroll bar on the right edge, the slider at the first item";
    Strings items = {"Add Station"};
    items.insert(items.end(), names.begin(), names.end());
    EXPECT_EQ(view.items, items) << c.stations;
    EXPECT_EQ(view.highlighted, "Add Station") << c.stations;
  }
}

TEST_F(EditStationsTest, EditOpensWithEAndWithAltE) {
  // The letter in both cases and with Alt. Each way needs its own program, since an opened list
  // would take the next key as type-ahead.
  for (KeyCode open : {KeyOfChar('e'), KeyOfChar('E'), AltKey('e')}) {
    Restart();
    ListView view;
    Key(open);
    Check([&] { view = ReadList(); });
    Run();
    EXPECT_TRUE(view.shown) << std::hex << open;
    EXPECT_EQ(view.top, TopLine("0 Stations")) << std::hex << open;
  }
}

// ---------------------------------------------------------------------------
// Loading and writing

TEST_F(EditStationsTest, WithNoFileTheListIsEmptyAndTheNextSaveCreatesStationsStm) {
  // Load Data chooses OTHER.STM, which is gone by the time Edit opens.
  kestrel_test::WriteBytes(harness->PathOf("OTHER.STM"), kestrel_test::EndMark());
  // Two readings of StationFilePath in one run: OTHER.STM after the load, and STATIONS.STM once
  // Edit has found the chosen file gone, which is already so before anything is saved.
  std::string chosen, path_in_list;
  Keys({AltKey('l')});
  Type("l");  // Load Data
  Type("o");
  Keys({key::kEnter});
  Check([&] {
    chosen = StationFilePath;
    std::filesystem::remove(harness->PathOf("OTHER.STM"));
  });
  Keys({KeyOfChar('e')});
  ListView view;
  SnapList(view);
  Check([&] { path_in_list = StationFilePath; });
  Keys({key::kEnter});
  Type("Zed");
  Keys({key::kCtrlEnter, key::kEsc});
  const ProgramRun run = Run();

  EXPECT_EQ(chosen, harness->PathOf("OTHER.STM"));
  EXPECT_EQ(view.top, TopLine("0 Stations"));
  EXPECT_EQ(view.items, Strings{"Add Station"});
  EXPECT_EQ(path_in_list, harness->PathOf("STATIONS.STM"));
  // The save must not bring the chosen file back under its old name.
  EXPECT_FALSE(std::filesystem::exists(harness->PathOf("OTHER.STM")));
  EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"});
  EXPECT_TRUE(run.console_log.empty());
}

TEST_F(EditStationsTest, EscAtOnceWritesNothing) {
  const struct {
    const char* what;
    bool with_file;
  } cases[] = {{"a file of two Stations", true}, {"no file", false}};
  for (const auto& c : cases) {
    Restart();
    if (c.with_file) Seed({Named("Abc"), Named("Zed")});
    // Empty when there is no file, so the comparison after the run holds for both cases.
    const Bytes before = FileBytes();
    ListView view;
    Keys({KeyOfChar('e')});
    SnapList(view);
    Keys({key::kEsc});
    const ProgramRun run = Run();
    EXPECT_TRUE(view.shown) << c.what;
    EXPECT_EQ(view.items.size(), c.with_file ? 3u : 1u) << c.what << ": the list was loaded";
    // Neither a finished replacement nor a single byte: a file rewritten with the same contents
    // would pass the comparison of bytes but not this.
    EXPECT_EQ(files->commits, 0) << c.what;
    EXPECT_EQ(files->bytes_written, 0u) << c.what;
    EXPECT_EQ(FileExists(), c.with_file) << c.what;
    EXPECT_EQ(FileBytes(), before) << c.what;
    // Counts the directory's entries, which would show a temporary file or a backup left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(harness->directory()),
                            std::filesystem::directory_iterator()),
              c.with_file ? 1 : 0)
        << c.what << ": nothing else was made either";
    EXPECT_TRUE(run.console_log.empty()) << c.what;
  }
}

TEST_F(EditStationsTest, AStationAddedToAnEmptyListComesBackInItAndEscWritesTheFileOnce) {
  ListView after_save;
  // Starts as true so that the expectation fails if the check is never reached.
  bool written_before_esc = true;
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  Keys({key::kCtrlEnter});
  SnapList(after_save);
  Check([&] { written_before_esc = FileExists(); });
  Keys({key::kEsc});
  ListView after_esc;
  SnapList(after_esc);
  int commits_after_esc = 0;
  // Copied here because files->commits goes on counting through the second Edit; the two values
  // together show which Edit wrote.
  Check([&] { commits_after_esc = files->commits; });
  // A second Edit in the same run that saves nothing writes nothing.
  Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kEsc, key::kEsc});
  const ProgramRun run = Run();

  EXPECT_EQ(after_save.top, TopLine("1 Station"));
  EXPECT_EQ(after_save.items, (Strings{"Add Station", "Zed"}));
  EXPECT_EQ(after_save.highlighted, "Add Station");
  EXPECT_EQ(after_save.highlighted_count, 1);
  EXPECT_FALSE(written_before_esc) << "the file is written when the list closes";
  EXPECT_FALSE(after_esc.shown);
  EXPECT_EQ(commits_after_esc, 1) << "written once";
  EXPECT_EQ(files->commits, 1) << "and not again";
  // One record of 947 bytes and the end mark of 4.
  EXPECT_EQ(FileBytes().size(), 947u + 4u);
  const std::vector<Station> stations = ReadBack();
  ASSERT_EQ(stations.size(), 1u);
  EXPECT_EQ(stations[0].NameText(), "Zed");
  EXPECT_EQ(stations[0].CountryText(), "");
  EXPECT_EQ(stations[0].Date, kToday);
  EXPECT_FALSE(stations[0].DaylightSaving);
  EXPECT_EQ(stations[0].Grid.cells, ScheduleGrid{}.cells);
  EXPECT_TRUE(run.console_log.empty());
  EXPECT_TRUE(run.tones.empty());
}

TEST_F(EditStationsTest, ANewStationOpensWithEmptyTextsTodaysDateNAndZeroCells) {
  // The Station in the file has a name, a country and the old date, so values carried over from it
  // into the new one would be seen.
  Seed({Named("Zed", "Nowhere")});
  std::vector<std::string> rows;
  bool editor_shown = false;
  std::string row_above_editor;
  Keys({KeyOfChar('e'), key::kEnter});
  Check([&] {
    editor_shown = EditorShown();
    // Row 5 holds the list's top line and lies just above the editor's frame, so the editor does
    // not cover it; it is background only if the list was really removed.
    row_above_editor = RowText(platform::Video(), kListTop);
    for (int row = 7; row <= 21; ++row) rows.push_back(RowText(platform::Video(), row, 7, 72));
  });
  Keys({key::kEsc, key::kEsc});
  Run();

  EXPECT_TRUE(editor_shown);
  EXPECT_EQ(row_above_editor, std::string(80, '\xB1'))
      << "the list's top line is taken off the screen with the rest of it";
  ASSERT_EQ(rows.size(), 15u);
  // 5 + 19 + 7 + 20 + 15 characters make the 66 of columns 7 to 72.
  EXPECT_EQ(rows[0],
            " Name" + std::string(19, ' ') + "Country" + std::string(20, ' ') + "Date 03/07/96  ");
  EXPECT_EQ(rows[1], " Station is currently observing Daylight Savings Time (Y/N)  N    ");
  for (int row = 0; row < 12; ++row) {
    const std::string label = {static_cast<char>('0' + row / 10),
                               static_cast<char>('0' + row % 10)};
    // Screen row 10 shows hour 00, which is rows[3], and row 21 shows hour 11. The later hours do
    // not fit in the window.
    EXPECT_EQ(rows[3 + row], EmptyEditorRow(label)) << row;
  }
}

TEST_F(EditStationsTest, RenamingAStationMovesItToTheFrontAndKeepsTheCount) {
  Seed({Named("Mid"), Named("Zed")});
  ListView before, after;
  Keys({KeyOfChar('e')});
  SnapList(before);
  // Two steps down from "Add Station" reach "Zed", the second Station.
  Keys({key::kDown, key::kDown, key::kEnter});
  Type("Abc");  // the first character replaces the whole name
  Keys({key::kCtrlEnter});
  SnapList(after);
  Keys({key::kEsc});
  Run();

  EXPECT_EQ(before.items, (Strings{"Add Station", "Mid", "Zed"}));
  EXPECT_EQ(after.top, TopLine("2 Stations"));
  EXPECT_EQ(after.items, (Strings{"Add Station", "Abc", "Mid"}));
  EXPECT_EQ(after.highlighted, "Add Station") << "the highlight starts again at the top";
  const std::vector<Station> stations = ReadBack();
  EXPECT_EQ(NamesOf(stations), (Strings{"Abc", "Mid"}));
  ASSERT_EQ(stations.size(), 2u);
  // The renamed Station gets today's date while its neighbour keeps the old one, so the save
  // stamps the edited Station alone although the whole file is rewritten.
  EXPECT_EQ(stations[0].Date, kToday) << "saved";
  EXPECT_EQ(stations[1].Date, kOldDate) << "written as it was";
}

TEST_F(EditStationsTest, ClearingTheNameAndSavingDeletesTheStationFromTheListAndTheFile) {
  Seed({Named("Abc"), Named("Zed")});
  ListView after;
  // Ctrl-Y empties the name field, and Ctrl-Enter then saves a Station without a name, which means
  // deleting it.
  Keys({KeyOfChar('e'), key::kDown, key::kEnter, CtrlKey('y'), key::kCtrlEnter});
  SnapList(after);
  Keys({key::kEsc});
  Run();

  EXPECT_EQ(after.top, TopLine("1 Station"));
  EXPECT_EQ(after.items, (Strings{"Add Station", "Zed"}));
  // A deletion counts as a change: the file is written once when the list closes, one record
  // shorter.
  EXPECT_EQ(files->commits, 1);
  EXPECT_EQ(FileBytes().size(), 947u + 4u);
  EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"});
  EXPECT_EQ(CurrentStation, nullptr) << "no reference to the freed Station";
}

TEST_F(EditStationsTest,
       ANewStationLeftWithEscGoesIntoTheListOnlyWithANameAndIsWrittenOnlyAfterASaveOrAtTheEnd) {
  const struct {
    const char* what;
    std::vector<KeyCode> keys;  // in the editor
    const char* header;
    Strings items;
  } cases[] = {
      {"Esc at once", {key::kEsc}, "0 Stations", {"Add Station"}},
      {"a name typed, Esc in the field",
       {KeyOfChar('Z'), KeyOfChar('e'), KeyOfChar('d'), key::kEsc},
       "0 Stations",
       {"Add Station"}},
      {"a name typed and left with Tab",
       {KeyOfChar('Z'), KeyOfChar('e'), KeyOfChar('d'), key::kTab, key::kEsc},
       "1 Station",
       {"Add Station", "Zed"}},
      {"a name left with Enter, then Esc in Country",
       {KeyOfChar('Z'), KeyOfChar('e'), KeyOfChar('d'), key::kEnter, KeyOfChar('X'), key::kEsc},
       "1 Station",
       {"Add Station", "Zed"}},
  };
  for (const auto& c : cases) {
    Restart();
    ListView view;
    bool written_by_the_list = true;
    Keys({KeyOfChar('e'), key::kEnter});
    for (KeyCode k : c.keys) Key(k);
    Check([&] { view = ReadList(); });
    Key(key::kEsc);
    Check([&] { written_by_the_list = std::filesystem::exists(FilePath()); });
    const ProgramRun run = Run();
    EXPECT_EQ(view.items, c.items) << c.what;
    EXPECT_EQ(view.top, TopLine(c.header)) << c.what;
    EXPECT_FALSE(written_by_the_list) << c.what << ": nothing was saved";
    EXPECT_TRUE(run.tones.empty()) << c.what;
    // The end of the program keeps what the list holds and the file has not.
    if (c.items.size() > 1) {
      EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"}) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(FilePath())) << c.what;
    }
  }
}

TEST_F(EditStationsTest, AStationLeftWithEscReachesTheFileWithALaterSaveInTheSameRun) {
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  // Tab stores the name and Esc leaves the editor without saving. The highlight is then back on
  // "Add Station", so Enter opens another new Station.
  Keys({key::kTab, key::kEsc, key::kEnter});
  Type("Abc");
  Keys({key::kCtrlEnter, key::kEsc});
  Run();
  const std::vector<Station> stations = ReadBack();
  // Saving Abc marks the whole list for writing, so Zed goes into the file with it.
  EXPECT_EQ(NamesOf(stations), (Strings{"Abc", "Zed"}));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[1].Date, kToday) << "the date a new Station starts with";
  EXPECT_EQ(files->commits, 1);
}

TEST_F(EditStationsTest, ARenameLeftWithEscStaysInMemoryWithTheOldDateAndIsWrittenOnlyAtTheEnd) {
  Seed({Named("Zed", "Nowhere")});
  const Bytes before = FileBytes();
  ListView after;
  Keys({KeyOfChar('e'), key::kDown, key::kEnter});
  Type("Abc");
  Keys({key::kTab, key::kEsc});
  SnapList(after);
  Keys({key::kEsc, KeyOfChar('e')});
  ListView reopened;
  SnapList(reopened);
  Keys({key::kEsc});
  Bytes when_left;
  int commits_when_left = -1;
  bool changed_when_left = true;
  Check([&] {
    when_left = FileBytes();
    commits_when_left = files->commits;
    changed_when_left = StationsChanged;
  });
  Run();

  EXPECT_EQ(after.items, (Strings{"Add Station", "Abc"}));
  EXPECT_EQ(reopened.items, (Strings{"Add Station", "Abc"})) << "the list in memory, not the file";
  EXPECT_EQ(when_left, before);
  EXPECT_EQ(commits_when_left, 0);
  ASSERT_EQ(StationList.Count(), 1);
  EXPECT_EQ(StationList.First()->NameText(), "Abc");
  EXPECT_EQ(StationList.First()->CountryText(), "Nowhere");
  EXPECT_EQ(StationList.First()->Date, kOldDate);
  EXPECT_FALSE(changed_when_left);
  // The end of the program writes the renamed Station, with its old date.
  const std::vector<Station> kept = ReadBack();
  ASSERT_EQ(NamesOf(kept), Strings{"Abc"});
  EXPECT_EQ(kept[0].Date, kOldDate);
  EXPECT_EQ(files->commits, 1);
}

TEST_F(EditStationsTest, OfTwoStationsWithTheSameNameEitherItemOpensTheFirst) {
  // Items count from 1 and "Add Station" is item 1, so the two BBCs are items 2 and 3, reached
  // with one and two steps down.
  for (int item : {2, 3}) {
    Restart();
    Seed({Named("BBC", "England"), Named("BBC", "Ireland")});
    std::string country;
    Key(KeyOfChar('e'));
    for (int step = 1; step < item; ++step) Key(key::kDown);
    Key(key::kEnter);
    // The editor's Country field: row 7, columns 39 to 56, 18 cells.
    Check([&] { country = TrimmedRight(RowText(platform::Video(), 7, 39, 56)); });
    Keys({key::kEsc, key::kEsc});
    Run();
    EXPECT_EQ(country, "England") << "item " << item;
    // The Station opened went back after the other one of its name.
    ASSERT_EQ(StationList.Count(), 2);
    // The item gives just a name, and the search for it stops at the first BBC, England. On return
    // it is sorted in again behind Stations of equal name, so the order turns round even though
    // nothing was edited.
    EXPECT_EQ(StationList.First()->CountryText(), "Ireland") << "item " << item;
    EXPECT_EQ(StationList.Next(StationList.First())->CountryText(), "England") << "item " << item;
  }
}

TEST_F(EditStationsTest, AStationNamedAddStationCannotBeOpened) {
  Seed({Named("Add Station", "Trap")});
  const Bytes before = FileBytes();
  ListView view;
  std::string name, country;
  Keys({KeyOfChar('e')});
  SnapList(view);
  // The item chosen is the Station, but its text equals that of the first item, and the text
  // decides: a new Station is opened.
  Keys({key::kDown, key::kEnter});
  Check([&] {
    // Columns 13 to 29 are the Name field of 17 cells and 39 to 56 the Country field of 18. Both
    // blank means that "Trap" was not opened.
    name = RowText(platform::Video(), 7, 13, 29);
    country = RowText(platform::Video(), 7, 39, 56);
  });
  Keys({key::kEsc});
  ListView after;
  SnapList(after);
  Keys({key::kEsc});
  Run();

  EXPECT_EQ(view.items, (Strings{"Add Station", "Add Station"}));
  EXPECT_EQ(name, std::string(17, ' ')) << "a new Station opened";
  EXPECT_EQ(country, std::string(18, ' '));
  EXPECT_EQ(after.items, (Strings{"Add Station", "Add Station"})) << "the new one was dropped";
  EXPECT_EQ(FileBytes(), before);
  ASSERT_EQ(StationList.Count(), 1);
  EXPECT_EQ(StationList.First()->CountryText(), "Trap") << "untouched";
}

TEST_F(EditStationsTest, AnUnreadableFileGivesAnEmptyListAndIsKeptBesideTheFirstSave) {
  Bytes cut = FileOf({Named("Abc")});
  cut.pop_back();  // one byte short of the end mark
  kestrel_test::WriteBytes(FilePath(), cut);
  ListView view;
  Keys({KeyOfChar('e')});
  SnapList(view);
  // The first Edit closes without a save, so the unreadable file is still in place when the second
  // one begins.
  Keys({key::kEsc});
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  Keys({key::kCtrlEnter, key::kEsc});
  const ProgramRun run = Run();

  EXPECT_EQ(view.top, TopLine("0 Stations"));
  EXPECT_EQ(view.items, Strings{"Add Station"});
  EXPECT_EQ(run.console_log, (Strings{"Error Retrieving File",
                                      "Kept the unreadable file as " + FilePath() + ".bak"}))
      << "read once: the second Edit works on the list in memory";
  // The backup is made from the file as it was found, cut end included, before the new one takes
  // its name.
  EXPECT_EQ(kestrel_test::ReadBytes(FilePath() + ".bak"), cut);
  EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"});
}

TEST_F(EditStationsTest, AFailedWriteSaysSoAndLeavesTheOldFile) {
  Seed({Named("Abc")});
  const Bytes before = FileBytes();
  // Set before the run and left on. Reading is not affected, so the list still shows Abc.
  files->fail_commit = true;
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  Keys({key::kCtrlEnter, key::kEsc});
  ListView after;
  // Opens the list once more in the same run, to see that the failed write did not throw the edit
  // away.
  Keys({KeyOfChar('e')});
  SnapList(after);
  Keys({key::kEsc});
  const ProgramRun run = Run();

  EXPECT_EQ(run.console_log, (Strings{"Error Storing Stream"}));
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(after.items, (Strings{"Add Station", "Abc", "Zed"})) << "still in memory";
}

// The message line: the row above the status bar, outside every window.
constexpr int kMessageRow = 22;

// Whichever step of the save fails, the user reads "Error Storing Stream",
// the file is the old one (or, when only the directory could not be flushed
// after the rename, the complete new one), nothing is left beside it, and
// the edit stays in memory: the next save in the same run writes it.
TEST_F(EditStationsTest, WhicheverStepOfTheSaveFailsTheUserIsToldAndTheNextSaveWritesTheEdit) {
  using kestrel_test::HostStep;
  struct Case {
    const char* what;
    // A function that arms one fault, either in the file system the program uses or in a single
    // step of the host's file handling beneath it. The lambdas capture nothing, which lets them
    // convert to a plain function pointer.
    void (*arrange)(platform::FaultyFileSystem&, kestrel_test::HostFileFaults&);
    // True for the one fault that strikes after the rename, when the new contents are already
    // under the file's name.
    bool renamed = false;  // the new file is in place all the same
  };
  // The cases follow the order of a save, from making the replacement to flushing the directory.
  // Records have a fixed size, so the renamed list still takes 1898 bytes; a disk with 1500 left
  // fills up before the end.
  const Case cases[] = {
      {"no replacement can be made",
       [](platform::FaultyFileSystem& f, kestrel_test::HostFileFaults&) {
         f.fail_create_replacement = true;
       }},
      {"no temporary file",
       [](platform::FaultyFileSystem&, kestrel_test::HostFileFaults& h) {
         h.Fail(HostStep::kCreateTemporary, 1, EACCES);
       }},
      {"the first write", [](platform::FaultyFileSystem& f,
                             kestrel_test::HostFileFaults&) { f.fail_write_number = 1; }},
      {"the second and last write", [](platform::FaultyFileSystem& f,
                                       kestrel_test::HostFileFaults&) { f.fail_write_number = 2; }},
      {"the disk full in the last write",
       [](platform::FaultyFileSystem&, kestrel_test::HostFileFaults& h) { h.disk_space = 1500; }},
      {"fsync", [](platform::FaultyFileSystem&,
                   kestrel_test::HostFileFaults& h) { h.Fail(HostStep::kSyncFile, 1, EIO); }},
      {"close", [](platform::FaultyFileSystem&,
                   kestrel_test::HostFileFaults& h) { h.Fail(HostStep::kCloseFile, 1, EIO); }},
      {"rename", [](platform::FaultyFileSystem&,
                    kestrel_test::HostFileFaults& h) { h.Fail(HostStep::kRename, 1, EIO); }},
      {"the directory's fsync",
       [](platform::FaultyFileSystem&, kestrel_test::HostFileFaults& h) {
         h.Fail(HostStep::kSyncDirectory, 1, EIO);
       },
       true},
  };
  for (const Case& c : cases) {
    Restart();
    Seed({Named("Abc", "Here"), Named("Zed", "There")});  // 1898 bytes: two writes
    const Bytes before = FileBytes();
    kestrel_test::HostFileFaults host_faults;
    // Armed after the file was seeded and `before` was read, so that only the program's own work
    // meets the fault.
    c.arrange(*files, host_faults);
    std::string message;
    Bytes after_failure;
    Strings left_beside;
    Keys({KeyOfChar('e'), key::kDown, key::kEnter});
    Type("Alpha");  // the first character replaces the whole name
    Keys({key::kCtrlEnter, key::kEsc});
    // Runs after the failed save and before the next one. The state on disk has to be copied
    // first, because the second save replaces it, and the faults are then lifted so that this save
    // can go through.
    Check([&] {
      message = RowText(platform::Video(), kMessageRow);
      after_failure = FileBytes();
      for (const auto& entry : std::filesystem::directory_iterator(harness->directory()))
        left_beside.push_back(entry.path().filename().string());
      files->Reset();
      host_faults.Clear();
    });
    // A new pass: the Station is opened and saved again, unchanged.
    Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kCtrlEnter, key::kEsc});
    const ProgramRun run = Run();

    // The message has 20 characters and the row 80, so nothing else may stand on the line.
    EXPECT_EQ(message, "Error Storing Stream" + std::string(60, ' ')) << c.what;
    // One line in the log: the first save failed and the second one did not.
    EXPECT_EQ(run.console_log, Strings{"Error Storing Stream"}) << c.what;
    if (c.renamed) {
      // The later save writes the same list again, byte for byte.
      EXPECT_EQ(after_failure, FileBytes()) << c.what << ": the new file complete";
    } else {
      EXPECT_EQ(after_failure, before) << c.what << ": the old file byte for byte";
    }
    // Lists the directory as it was right after the failure, when a temporary file would still be
    // there.
    EXPECT_EQ(left_beside, Strings{"STATIONS.STM"}) << c.what << ": nothing left beside it";
    const std::vector<Station> stations = ReadBack();
    EXPECT_EQ(NamesOf(stations), (Strings{"Alpha", "Zed"})) << c.what << ": the edit was saved";
    ASSERT_EQ(stations.size(), 2u) << c.what;
    EXPECT_EQ(stations[0].CountryText(), "Here") << c.what;
    EXPECT_EQ(stations[0].Date, kToday) << c.what;
  }
}

TEST_F(EditStationsTest, FileMessagesShowOnTheMessageLineAndLeaveTheMenuBarWhole) {
  Bytes cut = FileOf({Named("Abc")});
  cut.pop_back();
  kestrel_test::WriteBytes(FilePath(), cut);
  files->fail_commit = true;  // and the save fails, without a backup in the way
  std::string bar_before, bar_with_list, bar_after_read, message_after_read;
  ListView view;
  // Row 2 is the menu bar. It is read before the failed read, with the list open and after the
  // list has closed, and must be the same each time.
  Check([&] { bar_before = RowText(platform::Video(), 2); });
  Keys({KeyOfChar('e')});
  SnapList(view);
  Check([&] { bar_with_list = RowText(platform::Video(), 2); });
  Keys({key::kEsc});
  Check([&] {
    bar_after_read = RowText(platform::Video(), 2);
    // Read after the first list has closed and before the second Edit, whose failed save puts its
    // own message on the same line.
    message_after_read = RowText(platform::Video(), kMessageRow);
  });
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  Keys({key::kCtrlEnter, key::kEsc});
  const ProgramRun run = Run();

  EXPECT_TRUE(view.shown);
  EXPECT_EQ(bar_before.substr(0, 14), "\xB3 Load    Edit");
  EXPECT_EQ(bar_with_list, bar_before) << "the message did not go into the menu bar";
  EXPECT_EQ(bar_after_read, bar_before);
  EXPECT_EQ(message_after_read, "Error Retrieving File" + std::string(59, ' '));
  // Two cells at two hex digits each: attribute 0x07 for both.
  EXPECT_EQ(RowAttributes(run.screen, kMessageRow, 1, 2), "0707");
  EXPECT_EQ(RowText(run.screen, 2), bar_before);
  EXPECT_EQ(RowText(run.screen, kMessageRow), "Error Storing Stream" + std::string(60, ' '))
      << "the last message";
  EXPECT_EQ(RowText(run.screen, 23, 1, 2), "\xD5\xCD") << "the status bar untouched";
  // The order of events: the read fails at the first Edit, the old file is kept aside when the
  // save begins, and then the save itself fails.
  EXPECT_EQ(run.console_log,
            (Strings{"Error Retrieving File", "Kept the unreadable file as " + FilePath() + ".bak",
                     "Error Storing Stream"}));
}

TEST_F(EditStationsTest, TheMouseChoosesAnItemAndItsRightButtonClosesTheList) {
  Seed({Named("Abc", "Here"), Named("Zed", "There")});
  // Has to be set before Run starts the program.
  harness->pc.mouse.present = true;
  std::string country;
  ListView after_right;
  Keys({KeyOfChar('e')});
  // Item 1 is on row 6, so row 8 is item 3, "Zed", whose country is "There". The click chooses it
  // without Enter.
  Click({platform::MouseEvent::kLeft, 8, 35});  // row 8: the third item
  Check([&] { country = TrimmedRight(RowText(platform::Video(), 7, 39, 56)); });
  Keys({key::kEsc});
  // Row 12, column 40 lies inside the list but on no item, since the three items end at row 8.
  Click({platform::MouseEvent::kRight, 12, 40});
  SnapList(after_right);
  const ProgramRun run = Run();

  EXPECT_EQ(country, "There");
  EXPECT_FALSE(after_right.shown);
  EXPECT_EQ(files->commits, 0);
  EXPECT_TRUE(run.tones.empty());
}

TEST_F(EditStationsTest, ALongListScrollsWithTheHighlightAndTheSliderFollows) {
  Strings names;
  // 20 Stations and "Add Station" make 21 items for 15 rows, so End has to scroll by 6.
  for (char c = 'A'; c <= 'T'; ++c) names.push_back(std::string("Station ") + c);
  Seed(StationsNamed(names));
  ListView at_end;
  std::string slider;
  Keys({KeyOfChar('e'), key::kEnd});
  SnapList(at_end);
  Check([&] {
    // The 13 cells between the arrows, as one string with 'S' at the slider; for the last item it
    // is in the last cell.
    for (int row = 7; row <= 19; ++row)
      slider += platform::Video().at(row, 49).ch == 0xB2 ? 'S' : '-';
  });
  Keys({key::kEsc});
  Run();

  EXPECT_EQ(at_end.top, TopLine("20 Stations"));
  ASSERT_EQ(at_end.items.size(), 15u);
  // Item 7 is the sixth Station, F, because "Add Station" is item 1.
  EXPECT_EQ(at_end.items.front(), "Station F") << "items 7 to 21 in view";
  EXPECT_EQ(at_end.items.back(), "Station T");
  EXPECT_EQ(at_end.highlighted, "Station T");
  EXPECT_EQ(slider, "------------S");
}

// ---------------------------------------------------------------------------
// Type-ahead

TEST_F(EditStationsTest, TypeAheadAccumulatesUpperCasedFromTheHighlightOnAtMostFifteen) {
  // Chosen so that prefixes overlap: three names begin with B and two items with "A" come before
  // the small-letter "abc". The Q name has 17 characters, more than the 15 a search can hold.
  const Strings names = {
      "Alpha",       "BBC", "BBC World", "Beta", "Deutsche Welle", "QRSTUVWXYZQRSTUVW",
      "Radio Alpha", "abc"};
  // The search text grows with each letter and is looked for from the highlighted item on. "be": B
  // goes to BBC, then BE passes BBC and BBC World and stops at Beta. "bxd": BX matches nothing, so
  // the highlight stays on BBC and the text is cleared, and D alone finds Deutsche Welle. The
  // sixteenth character of the Q case would still match the name, but it clears the text instead,
  // so a "b" after it is a new search that wraps round to BBC.
  const struct {
    const char* what;
    std::vector<KeyCode> moves;  // before typing
    const char* typed;
    const char* highlighted;
  } cases[] = {
      {"a letter", {}, "b", "BBC"},
      {"the highlighted item matches first", {}, "a", "Add Station"},
      {"letters accumulate", {}, "al", "Alpha"},
      {"on from the match", {}, "be", "Beta"},
      {"a blank is part of the search", {}, "bbc w", "BBC World"},
      {"upper-cased on both sides", {}, "DEUT", "Deutsche Welle"},
      {"a small-letter name", {}, "AB", "abc"},
      {"from the highlighted item on",
       {key::kDown, key::kDown, key::kDown, key::kDown},
       "b",
       "Beta"},
      {"wrapping past the last", {key::kEnd}, "b", "BBC"},
      {"wrapping to the first", {key::kEnd}, "ad", "Add Station"},
      {"no match stays and clears", {}, "bx", "BBC"},
      {"after no match a new search", {}, "bxd", "Deutsche Welle"},
      {"no match at once", {}, "x", "Add Station"},
      {"fifteen characters", {}, "qrstuvwxyzqrstu", "QRSTUVWXYZQRSTUVW"},
      {"a sixteenth clears the search and stays", {}, "qrstuvwxyzqrstuv", "QRSTUVWXYZQRSTUVW"},
      {"and the next starts afresh", {}, "qrstuvwxyzqrstuvb", "BBC"},
  };
  for (const auto& c : cases) {
    Restart();
    Seed(StationsNamed(names));
    ListView view;
    Key(KeyOfChar('e'));
    // Moves the highlight to where the search is to start.
    for (KeyCode k : c.moves) Key(k);
    Type(c.typed);
    Check([&] { view = ReadList(); });
    Key(key::kEsc);
    const ProgramRun run = Run();
    EXPECT_EQ(view.highlighted, c.highlighted) << c.what;
    EXPECT_EQ(view.highlighted_count, 1) << c.what;
    EXPECT_TRUE(run.tones.empty()) << c.what;
  }
}

TEST_F(EditStationsTest, TypeAheadStartsAfreshAfterAMoveAndChoosesWithEnter) {
  Seed(StationsNamed({"BBC", "Beta", "Radio Alpha"}));
  std::string country;
  ListView view;
  Keys({KeyOfChar('e')});
  Type("b");           // BBC
  Keys({key::kDown});  // Beta; the search text is cleared
  Type("r");           // "R", not "BR"
  SnapList(view);
  Keys({key::kEnter});
  // Columns 13 to 29 of row 7, the editor's Name field.
  Check([&] { country = TrimmedRight(RowText(platform::Video(), 7, 13, 29)); });
  Keys({key::kEsc, key::kEsc});
  Run();
  EXPECT_EQ(view.highlighted, "Radio Alpha");
  EXPECT_EQ(country, "Radio Alpha") << "Enter opens the item the search reached";
}

// ---------------------------------------------------------------------------
// The editor through the list

// BBC with 9580.00 at 14 UTC in "Freq 1", 6000.00 at 00 UTC in "Freq 2" and
// 15070.00 among the primaries in "Freq 6", not on daylight-saving time.
Station Bbc() {
  // One cell in the middle of the day, one at 00 UTC that must wrap when shifted, and one in the
  // primaries row, which is no hour and must not move.
  Station s = Named("BBC", "England");
  s.Grid.At(14, 1) = Real6::FromDouble(9580.0);
  s.Grid.At(0, 2) = Real6::FromDouble(6000.0);
  s.Grid.At(PrimariesRow, 6) = Real6::FromDouble(15070.0);
  return s;
}

TEST_F(EditStationsTest, TheDaylightSavingLetterSavesAtOnceWithTheShiftAndBackRestores) {
  Seed({Bbc()});
  ListView after_y;
  bool editor_after_y = true;
  Bytes file_after_y;
  // From Name one Tab goes to Country and the next to the daylight-saving field; the date takes no
  // input.
  Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab});
  Type("Y");
  Check([&] { editor_after_y = EditorShown(); });
  SnapList(after_y);
  // A single Esc is enough: the letter has already ended the editor, so this one closes the list
  // and writes the file.
  Keys({key::kEsc});
  // Copied between the two Edits, since the second one writes the file again.
  Check([&] { file_after_y = FileBytes(); });
  Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab});
  Type("n");
  Keys({key::kEsc});
  const ProgramRun run = Run();

  EXPECT_FALSE(editor_after_y) << "the letter ended the editor";
  EXPECT_EQ(after_y.items, (Strings{"Add Station", "BBC"}));
  EXPECT_EQ(after_y.highlighted, "Add Station");
  ASSERT_EQ(file_after_y.size(), 951u);
  // The record's daylight-saving byte and the cells moved one hour earlier.
  EXPECT_EQ(file_after_y[4 + 41], 1);
  Station shifted;
  shifted.LoadImage(file_after_y.data() + 4);
  EXPECT_TRUE(shifted.DaylightSaving);
  EXPECT_EQ(shifted.Date, kToday);
  EXPECT_EQ(shifted.Grid.At(13, 1).ToDouble(), 9580.0);
  EXPECT_TRUE(shifted.Grid.At(14, 1).IsZero());
  EXPECT_EQ(shifted.Grid.At(23, 2).ToDouble(), 6000.0) << "00 UTC wrapped to 23";
  EXPECT_TRUE(shifted.Grid.At(0, 2).IsZero());
  EXPECT_EQ(shifted.Grid.At(PrimariesRow, 6).ToDouble(), 15070.0);

  // Two Edits, each with a save, and one write as each list closes.
  EXPECT_EQ(files->commits, 2);
  const std::vector<Station> restored = ReadBack();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_FALSE(restored[0].DaylightSaving);
  // The shift back moves 13 to 14 and 23 to 00, so the cells are equal to those the file started
  // with.
  EXPECT_EQ(restored[0].Grid.cells, Bbc().Grid.cells);
  EXPECT_TRUE(run.tones.empty());
}

TEST_F(EditStationsTest, ACellTakesZeroTo456000AndRefusesTheRestWithTheTone) {
  // The field has 9 cells, so a text of 9 characters tries to leave it without another key;
  // shorter ones need Enter. A refused value sounds once on that attempt and once more when
  // Ctrl-Enter tries to save, which makes 2.
  const struct {
    const char* typed;  // into "Freq 1" at 00 UTC, which shows 9580.00
    std::vector<KeyCode> then;
    double stored;      // in the file afterwards
    std::size_t tones;  // 700 Hz for 100 ms each
  } cases[] = {
      {"456000.00", {}, 456000.0, 0},  // filling the field moves on
      {"456000.01", {}, 9580.0, 2},    // refused, and again by Ctrl-Enter
      {"-1", {key::kEnter}, 9580.0, 2}, {"7", {key::kEnter}, 7.0, 0}, {"0", {key::kEnter}, 0.0, 0},
  };
  for (const auto& c : cases) {
    Restart();
    Station val = Named("Val");
    val.Grid.At(0, 1) = Real6::FromDouble(9580.0);
    Seed({val});
    std::string cell_before;
    // Three Tabs from Name: Country, daylight saving, then the first cell of the grid.
    Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab, key::kTab});
    // Row 10 is hour 00, and its first cell covers columns 12 to 20.
    Check([&] { cell_before = RowText(platform::Video(), 10, 12, 20); });
    Type(c.typed);
    for (KeyCode k : c.then) Key(k);
    // Two Escs serve both outcomes. After a refusal the first leaves the editor and the second
    // closes the list; after a save the first already closes the list.
    Keys({key::kCtrlEnter, key::kEsc, key::kEsc});
    const ProgramRun run = Run();
    EXPECT_EQ(cell_before, "  9580.00") << c.typed;
    ASSERT_EQ(run.tones.size(), c.tones) << c.typed;
    for (const platform::ToneRecord& tone : run.tones) {
      EXPECT_EQ(tone.hertz, 700u) << c.typed;
      EXPECT_EQ(tone.milliseconds, 100u) << c.typed;
    }
    const std::vector<Station> stations = ReadBack();
    ASSERT_EQ(stations.size(), 1u) << c.typed;
    EXPECT_EQ(stations[0].Grid.At(0, 1).ToDouble(), c.stored) << c.typed;
    // A refused value blocks the whole save, so the date stays the old one.
    EXPECT_EQ(stations[0].Date, c.tones == 0 ? kToday : kOldDate) << c.typed << ": saved or not";
  }
}

// A cell emptied with Ctrl-Y is left like any other: it holds the file's
// empty cell, 0 (six zero bytes), shows 0.00, and the save goes through.
TEST_F(EditStationsTest, AnEmptiedCellIsLeftAsTheFilesEmptyCell) {
  // The ways out of an emptied cell: forward, backward, down, and straight to the save. The last
  // case empties the 9 cells of the field one by one with Del instead of Ctrl-Y.
  const struct {
    const char* what;
    std::vector<KeyCode> keys;  // in "Freq 1" at 00 UTC, which shows 9580.00
  } cases[] = {
      {"Ctrl-Y, Tab", {CtrlKey('y'), key::kTab}},
      {"Ctrl-Y, Enter", {CtrlKey('y'), key::kEnter}},
      {"Ctrl-Y, Shift-Tab", {CtrlKey('y'), key::kShiftTab}},
      {"Ctrl-Y, Down", {CtrlKey('y'), key::kDown}},
      {"Ctrl-Y alone", {CtrlKey('y')}},
      {"blanked by hand", {key::kDel, key::kDel, key::kDel, key::kDel, key::kDel, key::kDel,
                           key::kDel, key::kDel, key::kDel, key::kTab}},
  };
  for (const auto& c : cases) {
    Restart();
    Station val = Named("Val");
    val.Grid.At(0, 1) = Real6::FromDouble(9580.0);
    Seed({val});
    Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab, key::kTab});
    for (KeyCode k : c.keys) Key(k);
    std::string cell_after;
    bool editor_after = false;
    // Read before Ctrl-Enter, while the editor is still on the screen.
    Check([&] {
      cell_after = RowText(platform::Video(), 10, 12, 20);
      editor_after = EditorShown();
    });
    Keys({key::kCtrlEnter});
    bool list_after_save = false;
    // The list back and the editor gone means that Ctrl-Enter was accepted; a refusal would have
    // kept the editor open.
    Check([&] { list_after_save = ReadList().shown && !EditorShown(); });
    Keys({key::kEsc, key::kEsc});
    const ProgramRun run = Run();
    EXPECT_TRUE(editor_after) << c.what;
    // After Ctrl-Y alone the cursor is still in the field, so the cell has not been shown anew and
    // its look is not compared.
    if (c.keys.back() != CtrlKey('y')) {
      EXPECT_EQ(cell_after, "     0.00") << c.what << ": the cell left shows its value";
    }
    EXPECT_TRUE(list_after_save) << c.what << ": Ctrl-Enter saved";
    EXPECT_TRUE(run.tones.empty()) << c.what;
    const std::vector<Station> stations = ReadBack();
    ASSERT_EQ(stations.size(), 1u) << c.what;
    // Compares the stored bytes and not the value, because the file's empty cell has to be six
    // zero bytes.
    EXPECT_EQ(stations[0].Grid.At(0, 1).bytes(), Real6().bytes()) << c.what;
    EXPECT_EQ(stations[0].Date, kToday) << c.what;
  }
}

// "-0" is 0: stored as the empty cell and shown as 0.00, never "-0.00".
TEST_F(EditStationsTest, MinusZeroIsZero) {
  Station val = Named("Val");
  val.Grid.At(0, 1) = Real6::FromDouble(9580.0);
  Seed({val});
  Keys({KeyOfChar('e'), key::kDown, key::kEnter, key::kTab, key::kTab, key::kTab});
  Type("-0");
  Key(key::kTab);
  std::string cell;
  Check([&] { cell = RowText(platform::Video(), 10, 12, 20); });
  Keys({key::kCtrlEnter, key::kEsc, key::kEsc});
  const ProgramRun run = Run();
  EXPECT_EQ(cell, "     0.00");
  EXPECT_TRUE(run.tones.empty());
  const std::vector<Station> stations = ReadBack();
  ASSERT_EQ(stations.size(), 1u);
  // As doubles -0.0 and 0.0 are equal, so a stored sign could be seen only in the bytes.
  EXPECT_EQ(stations[0].Grid.At(0, 1).bytes(), Real6().bytes());
}

TEST_F(EditStationsTest, ASessionOfEditsReadsBackWithTheDumpToolAsEntered) {
  const std::string tool = kestrel_test::ToolPath("kestrel-stm");
  // Skips rather than fails, since the test needs a separate program that may not have been built.
  if (tool.empty()) GTEST_SKIP() << "the built tools are not found";
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Radio Alpha");
  Keys({key::kTab});
  Type("Utopia");
  Keys({key::kTab, key::kTab});  // past the date, past "N"
  Type("9410");
  // Enter moves to the next cell of the row, so 9410 goes into the first cell of hour 00 and
  // 5995.25 into the second.
  Keys({key::kEnter});
  Type("5995.25");
  // Ctrl-Enter saves and returns to the list with "Add Station" highlighted, so Enter starts the
  // next Station at once.
  Keys({key::kCtrlEnter, key::kEnter});
  Type("BBC");
  Keys({key::kTab});
  Type("England");
  Keys({key::kTab, key::kTab});
  // The cursor is in the first cell of hour 00; 14 steps down bring it to hour 14.
  for (int hour = 0; hour < 14; ++hour) Keys({key::kDown});
  Type("9580");
  Keys({key::kEnter});
  Type("11850");
  Keys({key::kEnter});
  // Enter left the cursor on row 14. The primaries are row 24, below the hours 0 to 23, so 10
  // steps lead there.
  for (int row = 14; row < PrimariesRow; ++row) Keys({key::kDown});
  Type("15070");
  Keys({key::kCtrlEnter});
  // Radio Alpha again: its first cell changed.
  Keys({key::kDown, key::kDown, key::kEnter, key::kTab, key::kTab, key::kTab});
  Type("9411");
  Keys({key::kCtrlEnter, key::kEsc});
  const ProgramRun run = Run();
  EXPECT_TRUE(run.tones.empty());
  // Three saves but one closing of the list, and so one write.
  EXPECT_EQ(files->commits, 1);

  // The file is read by another program, so the test does not rest on the reader inside the
  // program under test.
  const kestrel_test::ToolRun dump =
      kestrel_test::RunTool(tool, "dump " + kestrel_test::Quoted(FilePath()), harness->directory());
  EXPECT_EQ(dump.exit_code, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "Station 1: BBC\n"
            "Country: England\n"
            "Date: 1996-03-07\n"
            "Daylight saving: no\n"
            "14: 9580.00 11850.00\n"
            "--: 15070.00\n"
            "\n"
            "Station 2: Radio Alpha\n"
            "Country: Utopia\n"
            "Date: 1996-03-07\n"
            "Daylight saving: no\n"
            "00: 9411.00 5995.25\n");
  EXPECT_EQ(FileBytes().size(), 2u * 947u + 4u);
}

// ---------------------------------------------------------------------------
// When the toolkit cannot build a window

TEST_F(EditStationsTest, AListThatCannotBeBuiltAgainAfterASaveStillLeavesTheFileWritten) {
  // The script has no Esc for the list: Edit ends by itself when the list cannot be made again,
  // and the file has to be written on that way out as well.
  ListView after_save;
  std::string bar_before, bar_after;
  Check([&] { bar_before = RowText(platform::Video(), 2); });
  Keys({KeyOfChar('e'), key::kEnter});
  Type("Zed");
  // The next creation step after the editor's is the list's second pass.
  Check([] { ui::testing_hooks::FailNextCreations(1, ui::kStatusOutOfMemory); });
  Keys({key::kCtrlEnter});
  SnapList(after_save);
  Check([&] { bar_after = RowText(platform::Video(), 2); });
  const ProgramRun run = Run();

  EXPECT_FALSE(after_save.shown) << "Edit returned to the menu";
  EXPECT_EQ(files->commits, 1);
  EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"});
  EXPECT_EQ(bar_after, bar_before) << "the menu is back and whole";
  EXPECT_EQ(bar_after.substr(0, 14), "\xB3 Load    Edit");
  EXPECT_TRUE(run.console_log.empty());
}

TEST_F(EditStationsTest, WhicheverCreationStepFailsASavedStationReachesTheFileAndNothingElseIs) {
  // Every creation step of a session in turn fails: the start-up's, the
  // first list's, the editor's and the second list's. While the failure
  // falls in the start-up the program ends with code 1 before it reads a
  // key; after it the session runs to its end. Whenever the Station was
  // saved the file holds it; whenever it was not, no file is made.
  int saved_without_list = 0, saved_with_list = 0, steps = 0, start_up_steps = 0;
  // `after` is the number of creation steps that succeed before the one that fails. The bound of
  // 400 merely ends the loop if the break below is never reached.
  for (int after = 0; after < 400; ++after) {
    Restart();
    ui::testing_hooks::FailCreationsAfterNextStart(1, ui::kStatusOutOfMemory, after);
    // True as long as each earlier step fell in the start-up. From the first one that did not,
    // start_up_steps stays behind `after` and this trial run is skipped.
    if (start_up_steps == after) {
      const ProgramRun start = Run();  // no keys: the start-up alone
      if (start.exit_code == 1) {
        EXPECT_FALSE(FileExists()) << "step " << after;
        ++start_up_steps;
        continue;
      }
      ASSERT_EQ(start.exit_code, platform::kScriptEnded) << "step " << after;
      // The trial run has used up this program, so a fresh one is made and the failure is set
      // again for its start.
      Restart();
      ui::testing_hooks::FailCreationsAfterNextStart(1, ui::kStatusOutOfMemory, after);
    }
    bool list_back = false;
    Keys({KeyOfChar('e'), key::kEnter});
    Type("Zed");
    Key(key::kCtrlEnter);
    // Stays false when the list was not on the screen after Ctrl-Enter, whether the first list,
    // the editor or the second list was the one that failed.
    Check([&] { list_back = ReadList().shown; });
    Key(key::kEsc);
    EXPECT_EQ(Run().exit_code, platform::kScriptEnded) << "step " << after;
    // Tells whether Zed was saved in this run, and so which of the two states the disk must be in.
    if (StationsChanged) {
      ASSERT_TRUE(FileExists()) << "step " << after;
      EXPECT_EQ(NamesOf(ReadBack()), Strings{"Zed"}) << "step " << after;
      ++(list_back ? saved_with_list : saved_without_list);
    } else {
      EXPECT_FALSE(FileExists()) << "step " << after;
    }
    steps = after;
    // Saved and with the list back, the session was not touched by the failure, so larger values
    // of `after` would show nothing new.
    if (StationsChanged && list_back) break;  // the failure came after the session
  }
  // Exactly one step lies between a successful save and the list's return.
  EXPECT_EQ(saved_without_list, 1) << "the second list's window";
  EXPECT_EQ(saved_with_list, 1) << "the steps ran out before the session did";
  EXPECT_GT(start_up_steps, 0) << "the menu and the status bar are made first";
  EXPECT_GT(steps, 150) << "the editor's screen has a step for each text and field";
}

// ---------------------------------------------------------------------------
// The screen beneath

TEST_F(EditStationsTest, TheMenuBarIsIntactWhileEditingAndAfterTheWindowsClose) {
  Seed({Named("Zed")});
  std::vector<platform::Cell> at_start, at_end;
  // Copies whole cells, character and attribute, so a change of colour counts as a difference too.
  auto cells = [](int first_row, int last_row) {
    std::vector<platform::Cell> cells;
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = 1; column <= 80; ++column)
        cells.push_back(platform::Video().at(row, column));
    }
    return cells;
  };
  // Edit highlighted on the bar first: the menu shows it so when it comes back.
  Keys({key::kRight});
  Check([&] { at_start = cells(1, 25); });
  Keys({key::kEnter, key::kDown, key::kEnter});
  std::vector<platform::Cell> bar_during_edit;
  // Rows 1 to 4 lie above both windows, whose frames begin at row 5 for the list and row 6 for the
  // editor.
  Check([&] { bar_during_edit = cells(1, 4); });
  Type("Abc");
  Keys({key::kCtrlEnter, key::kEsc});
  Check([&] { at_end = cells(1, 25); });
  Run();

  // Makes sure that the first check ran before four rows are cut out of its result.
  ASSERT_EQ(at_start.size(), 25u * 80u);
  const std::vector<platform::Cell> bar(at_start.begin(), at_start.begin() + 4 * 80);
  EXPECT_TRUE(bar_during_edit == bar) << "the editor clears nothing outside its window";
  EXPECT_TRUE(at_end == at_start) << "menu bar, background and status bar as they were";
  // Shows that the session did save and write, so the screen was compared after real work and not
  // after keys that went nowhere.
  EXPECT_EQ(NamesOf(ReadBack()), Strings{"Abc"});
}

}  // namespace
}  // namespace stations

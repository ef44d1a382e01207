#include "ui/directory_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/keys.h"
#include "tests/support/file_times.h"
#include "tests/support/temporary_directory.h"
#include "tests/ui/ui_fixture.h"
#include "ui/command_processor.h"
#include "ui/creation_status.h"
#include "ui/directory_entries.h"
#include "ui/program_colors.h"

namespace {

namespace key = platform::key;
using kestrel_test::ScreenText;
using platform::DateTime;
using platform::DirectoryEntry;
using platform::KeyOfChar;
using ui::Command;

std::vector<std::string> NamesOf(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// The window over a real temporary directory:
//   ..  Archive/  sub/ (holding INNER.STM)  ALPHA.STM  lower.stm  mid.STM
//   Zulu.STM, and notes.txt and .hidden.STM, which are not listed.
class DirectoryListRunTest : public kestrel_test::UiTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
    pc.files = std::make_unique<platform::HostFileSystem>();
    pc.mouse.present = true;
    UiTest::SetUp();
    ui::PickCommands.EnableMouse();

    MakeFile("ALPHA.STM", 951, DateTime{2026, 3, 7, 9, 5});
    MakeFile("lower.stm", 4, DateTime{1999, 12, 31, 23, 59});
    MakeFile("mid.STM", 1898, DateTime{2026, 1, 1, 0, 0});
    MakeFile("Zulu.STM", 0, DateTime{2026, 11, 10, 12, 30});
    MakeFile("notes.txt", 10, DateTime{2026, 1, 1, 0, 0});
    MakeFile(".hidden.STM", 10, DateTime{2026, 1, 1, 0, 0});
    std::filesystem::create_directory(dir + "/sub");
    MakeFile("sub/INNER.STM", 4, DateTime{2025, 6, 15, 18, 45});
    std::filesystem::create_directory(dir + "/Archive");
    SetTime(dir + "/sub", DateTime{2024, 2, 29, 7, 0});
    SetTime(dir + "/Archive", DateTime{2023, 8, 1, 10, 10});
  }
  static void SetTime(const std::string& path, const DateTime& when) {
    ASSERT_TRUE(kestrel_test::SetLocalModified(path, when.year, when.month, when.day, when.hour,
                                               when.minute))
        << path;
  }
  void MakeFile(const std::string& name, std::size_t size, const DateTime& when) {
    std::ofstream(dir + "/" + name, std::ios::binary) << std::string(size, 'x');
    SetTime(dir + "/" + name, when);
  }

  // A list set up as Load Data sets it up, listing `directory`.
  std::unique_ptr<ui::DirectoryList> MakeList(const std::string& directory) {
    std::unique_ptr<ui::DirectoryList> list;
    EXPECT_EQ(ui::DirectoryList::Create(list, ui::Rect{26, 8, 54, 20}, ui::ProgramColors),
              ui::kStatusOk);
    list->window().SetShadow(true);
    list->window().AddScrollBar();
    list->SetPositionLimits(ui::Rect{1, 1, 80, 24});
    list->SetMask("*.STM");
    list->SetDirectory(directory);
    return list;
  }

  // Runs the list over the script; true when it ended before the script did.
  bool Run(ui::DirectoryList& list) {
    return RunsToEnd([&] { list.Process(); });
  }

  // The interior rows of a window whose frame has its upper left corner at
  // (top, left), `width` columns wide and `rows` rows high, trimmed.
  static std::vector<std::string> InteriorRows(int top, int left, int width, int rows) {
    std::vector<std::string> lines;
    for (int row = top + 1; row <= top + rows; ++row) {
      std::string text = ScreenText(row, left + 1, left + width);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      lines.push_back(text);
    }
    return lines;
  }

  std::uint8_t Attr(int row, int column) { return platform::Video().at(row, column).attr; }

  kestrel_test::TemporaryDirectory scratch{"kestrel-dirlist"};
  std::string dir;
};

TEST_F(DirectoryListRunTest, ShowsTheEntriesInOrderInAWindowFittedToThem) {
  auto list = MakeList(dir);
  std::vector<std::string> rows;
  std::string top_line;
  pc.Check([&] {
    // Seven entries, each 39 characters with a blank on either side: the
    // frame runs from column 25, row 7 to column 67, row 15.
    rows = InteriorRows(7, 25, 41, 7);
    top_line = ScreenText(7, 25, 67);
  });
  EXPECT_FALSE(Run(*list));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].substr(0, 24), " ..                <dir>");
  EXPECT_EQ(rows[1], " Archive           <dir>  8/01/23 10:10a");
  EXPECT_EQ(rows[2], " sub               <dir>  2/29/24  7:00a");
  EXPECT_EQ(rows[3], " ALPHA.STM           951  3/07/26  9:05a");
  EXPECT_EQ(rows[4], " lower.stm             4 12/31/99 11:59p");
  EXPECT_EQ(rows[5], " mid.STM            1898  1/01/26 12:00a");
  EXPECT_EQ(rows[6], " Zulu.STM              0 11/10/26 12:30p");

  const std::string mask_path = dir + "/*.STM";
  const std::string header =
      " " + mask_path.substr(0, 2) + "..." + mask_path.substr(mask_path.size() - 23) + " ";
  ASSERT_EQ(header.size(), 30u);
  // Centred on the 41 columns between the corners: 5 blanks' worth of frame first.
  EXPECT_EQ(top_line, "{=====" + header + "======}");

  // The highlight on the first entry, the frame and shadow where they belong,
  // the scroll bar's arrows on the right edge.
  const ui::ColorSet& colors = ui::ProgramColors;
  EXPECT_EQ(Attr(8, 26), colors.Attr(ui::kHighlightColor));
  EXPECT_EQ(Attr(8, 66), colors.Attr(ui::kHighlightColor));
  EXPECT_EQ(Attr(9, 26), colors.Attr(ui::kTextColor));
  EXPECT_EQ(platform::Video().at(8, 67).ch, 0x18);
  EXPECT_EQ(platform::Video().at(14, 67).ch, 0x19);
  EXPECT_EQ(Attr(16, 28), colors.Attr(ui::kShadowColor));
  EXPECT_EQ(Attr(10, 68), colors.Attr(ui::kShadowColor));
  EXPECT_EQ(ScreenText(16, 25, 27), "###");
}

TEST_F(DirectoryListRunTest, EntersSubDirectoriesAndGoesBackWithDotDot) {
  auto list = MakeList(dir);
  std::vector<std::string> inside;
  std::string inside_header;
  int back_at = -1;
  pc.Keys({key::kDown, key::kDown, key::kEnter});  // sub
  pc.Check([&] {
    inside = InteriorRows(7, 25, 41, 2);
    inside_header = std::string(list->window().Header(ui::HeaderPlace::kTopCentre));
  });
  pc.Keys({key::kEnter});  // ..
  pc.Check([&] { back_at = list->Current(); });
  pc.Key(KeyOfChar('m'));  // mid.STM
  pc.Key(key::kEnter);
  EXPECT_TRUE(Run(*list));
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].substr(0, 24), " ..                <dir>");
  EXPECT_EQ(inside[1], " INNER.STM             4  6/15/25  6:45p");
  EXPECT_EQ(inside_header, " " + ui::HeaderPath(dir + "/sub/*.STM") + " ");
  EXPECT_EQ(back_at, 2) << "back on the directory left";
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenPath(), dir + "/mid.STM");
  EXPECT_EQ(list->Directory(), dir);
  // A window that shrank to two rows and grew back erased cleanly: the rows
  // below it show the background again once it is gone.
  list->window().Erase();
  EXPECT_EQ(ScreenText(7, 20, 70), std::string(51, '#'));
  EXPECT_EQ(ScreenText(16, 20, 70), std::string(51, '#'));
}

TEST_F(DirectoryListRunTest, EnterOnAFileInASubDirectoryEndsWithItsFullPath) {
  auto list = MakeList(dir);
  pc.Keys({key::kEnd, key::kEnter});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->ChosenPath(), dir + "/Zulu.STM");

  pc.Keys({KeyOfChar('S'), key::kEnter, key::kDown, key::kEnter});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenPath(), dir + "/sub/INNER.STM");
}

TEST_F(DirectoryListRunTest, EscAndTheRightButtonQuit) {
  auto list = MakeList(dir);
  pc.Keys({key::kDown, key::kEsc});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kQuit);
  EXPECT_EQ(list->ChosenPath(), "");

  pc.Click(platform::MouseEvent{platform::MouseEvent::kRight, 12, 30});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kQuit);
  EXPECT_TRUE(pc.speaker.tones.empty());
}

TEST_F(DirectoryListRunTest, LeftButtonChoosesTheEntryUnderIt) {
  auto list = MakeList(dir);
  // A press on the frame or beside the window does nothing; one on row 13
  // chooses the sixth entry, mid.STM.
  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 7, 30});
  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 12, 10});
  pc.Click(platform::MouseEvent{platform::MouseEvent::kLeft, 13, 60});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(list->LastCommand(), Command::kSelect);
  EXPECT_EQ(list->ChosenPath(), dir + "/mid.STM");
}

TEST_F(DirectoryListRunTest, LettersJumpToTheNextEntryStartingWithThem) {
  auto list = MakeList(dir);
  std::vector<int> at;
  for (char c : {'a', 'a', 'A', 'z', 'q', 'L'}) {
    pc.Key(KeyOfChar(static_cast<std::uint8_t>(c)));
    pc.Check([&] { at.push_back(list->Current()); });
  }
  EXPECT_FALSE(Run(*list));
  // Archive, ALPHA.STM, round to Archive, Zulu.STM, none (stays), lower.stm.
  EXPECT_EQ(at, (std::vector<int>{1, 3, 1, 6, 6, 4}));
}

TEST_F(DirectoryListRunTest, LongListsScrollWithTheHighlightAndTheScrollBar) {
  const std::string big = dir + "/big";
  std::filesystem::create_directory(big);
  for (int i = 1; i <= 60; ++i) {
    const std::string name = (i < 10 ? "F0" : "F") + std::to_string(i) + ".STM";
    std::ofstream(big + "/" + name) << "x";
  }
  auto list = MakeList(big);
  // 61 entries: 22 rows, the most the limits allow; the frame moves up to
  // row 1 and reaches row 24.
  std::string first_row, last_row;
  int slider_row_at_end = 0, current_after_page = -1;
  std::string top_after_page;
  pc.Check([&] {
    first_row = ScreenText(2, 26, 40);
    last_row = ScreenText(23, 26, 40);
  });
  pc.Key(key::kEnd);
  pc.Check([&] {
    for (int row = 3; row <= 22; ++row) {
      if (platform::Video().at(row, 67).ch == 0xB2) slider_row_at_end = row;
    }
  });
  // A page down from the third row: list and highlight move 22 entries and
  // the highlight stays on the third row.
  pc.Keys({key::kHome, key::kDown, key::kDown, key::kPgDn});
  std::uint8_t third_row_attr = 0;
  pc.Check([&] {
    current_after_page = list->Current();
    top_after_page = ScreenText(2, 26, 40);
    third_row_attr = Attr(4, 30);
  });
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(first_row, " ..            ");
  EXPECT_EQ(last_row, " F21.STM       ");
  EXPECT_EQ(slider_row_at_end, 22) << "the slider at the foot of the track";
  EXPECT_EQ(current_after_page, 24);
  EXPECT_EQ(top_after_page, " F22.STM       ");
  EXPECT_EQ(third_row_attr, ui::ProgramColors.Attr(ui::kHighlightColor));
  EXPECT_EQ(ScreenText(1, 25, 25), "{");
  EXPECT_EQ(ScreenText(24, 25, 25), "[");
}

TEST_F(DirectoryListRunTest, LongNamesWidenTheWindowWithinItsLimits) {
  const std::string wide = dir + "/wide";
  std::filesystem::create_directory(wide);
  MakeFile("wide/" + std::string(40, 'n') + ".STM", 1, DateTime{2026, 12, 23, 12, 0});
  auto list = MakeList(wide);
  pc.Check([] {});
  EXPECT_FALSE(Run(*list));
  // A 44-character name and the 27 columns after it, with the margins: 73
  // columns; the frame (75 wide) moves left to end at column 80.
  EXPECT_EQ(list->window().Interior(), (ui::Rect{7, 8, 79, 9}));

  const std::string wider = dir + "/wider";
  std::filesystem::create_directory(wider);
  const std::string name = std::string(100, 'w') + ".STM";
  MakeFile("wider/" + name, 1, DateTime{2026, 12, 23, 12, 0});
  list->SetDirectory(wider);
  std::string row;
  pc.Check([&] { row = ScreenText(9, 2, 79); });
  EXPECT_FALSE(Run(*list));
  EXPECT_EQ(list->window().Interior(), (ui::Rect{2, 8, 79, 9}));
  EXPECT_EQ(row, " " + std::string(49, 'w') + "          1 12/23/26 12:00p ")
      << "the name cut to what the screen leaves";
}

TEST_F(DirectoryListRunTest, AnUnreadableDirectoryListsOnlyTheWayBackWithTheErrorTone) {
  auto list = MakeList(dir);
  std::vector<std::string> names;
  pc.Check([&] { std::filesystem::remove_all(dir + "/sub"); });
  pc.Keys({key::kDown, key::kDown, key::kEnter});
  pc.Check([&] { names = NamesOf(list->Entries()); });
  pc.Keys({key::kEnter, key::kEsc});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(names, (std::vector<std::string>{".."}));
  ASSERT_EQ(pc.speaker.tones.size(), 1u);
  EXPECT_EQ(pc.speaker.tones[0].hertz, 700u);
  EXPECT_EQ(pc.speaker.tones[0].milliseconds, 100u);
  EXPECT_EQ(list->Directory(), dir) << ".. led back";
}

TEST_F(DirectoryListRunTest, APathOverTheLimitIsRefusedAndTheListGoesOn) {
  auto list = MakeList(dir);
  // dir + "/mid.STM" is the longest path allowed; dir + "/ALPHA.STM" is two more.
  list->SetMaxPathLength(dir.size() + 8);
  pc.Keys({KeyOfChar('A'), KeyOfChar('A'), key::kEnter});
  std::size_t tones = 0;
  int still_at = -1;
  pc.Check([&] {
    tones = pc.speaker.tones.size();
    still_at = list->Current();
  });
  pc.Keys({KeyOfChar('m'), key::kEnter});
  EXPECT_TRUE(Run(*list));
  EXPECT_EQ(tones, 1u);
  EXPECT_EQ(still_at, 3);
  EXPECT_EQ(list->ChosenPath(), dir + "/mid.STM");
}

}  // namespace

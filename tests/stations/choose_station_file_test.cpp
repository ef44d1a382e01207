#include "station_screens/choose_station_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/keys.h"
#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/file_times.h"
#include "tests/support/program_harness.h"
#include "tests/support/temporary_directory.h"
#include "tests/ui/ui_fixture.h"

namespace stations {
namespace {

namespace key = platform::key;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

// Load Data run from a temporary current directory that holds Mixed.Stm (a
// one-Station file of Radio Alpha) and OTHER.STM, while the list in memory holds two
// Stations read from STATIONS.STM.
class ChooseStationFileTest : public kestrel_test::UiTest {
 protected:
  void SetUp() override {
    // Stops before the current directory is changed if no temporary directory could be made.
    ASSERT_FALSE(scratch.path().empty());
    dir = scratch.path();
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    pc.files = std::make_unique<platform::HostFileSystem>();
    UiTest::SetUp();

    kestrel_test::WriteBytes(dir + "/Mixed.Stm", kestrel_test::RadioAlphaFile());
    kestrel_test::WriteBytes(dir + "/OTHER.STM", kestrel_test::EndMark());
    // The list is a global, so whatever it holds is disposed of before the two known Stations go
    // in.
    StationList.DisposeAll();
    StationList.Append(kestrel_test::MakeStation("Old One"));
    StationList.Append(kestrel_test::MakeStation("Old Two"));
    CurrentStation = StationList.First();
    StationsLoaded = true;
    // No file is written at this path. The list and the flag are set by hand to look as if it had
    // been read.
    StationFilePath = dir + "/STATIONS.STM";
  }
  void TearDown() override {
    StationList.DisposeAll();
    CurrentStation = nullptr;
    StationsLoaded = false;
    // Leaves the temporary directory before the scratch member, destroyed after TearDown, goes
    // away.
    std::filesystem::current_path(previous_directory);
  }
  bool Run() {
    return RunsToEnd([] { ChooseStationFile(); });
  }

  kestrel_test::TemporaryDirectory scratch{"kestrel-load"};
  std::string dir;
  std::filesystem::path previous_directory;
};

TEST_F(ChooseStationFileTest, ChoosingAFileTakesItsPathAndTheNextScreenReadsIt) {
  std::string frame_corner;
  // Comes first in the script, so it sees the list already open and no key handled yet.
  pc.Check([&] { frame_corner = kestrel_test::ScreenText(7, 25, 25); });
  pc.Keys({KeyOfChar('m'), key::kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(frame_corner, "{") << "the list's frame starts at column 25, row 7";
  EXPECT_EQ(StationFilePath, dir + "/Mixed.Stm") << "spelt as on the disk";
  EXPECT_FALSE(StationsLoaded);
  EXPECT_EQ(StationList.Count(), 0);
  EXPECT_EQ(CurrentStation, nullptr);
  EXPECT_EQ(kestrel_test::ScreenText(7, 20, 70), std::string(51, '#')) << "the window is gone";

  // The file is read here, not when it was chosen, so the list goes from empty to the one Station
  // of Mixed.Stm.
  ASSERT_TRUE(EnsureStationsForViewing());
  EXPECT_EQ(kestrel_test::Names(StationList), Strings{"Radio Alpha"});
  EXPECT_TRUE(platform::TheConsole().Log().empty());
}

TEST_F(ChooseStationFileTest, EscChangesNothing) {
  // Comparing the pointer as well as the names shows that the list wasn't rebuilt with equal
  // contents.
  Station* const current = CurrentStation;
  pc.Keys({key::kDown, key::kEsc});
  ASSERT_TRUE(Run());
  EXPECT_EQ(StationFilePath, dir + "/STATIONS.STM");
  EXPECT_TRUE(StationsLoaded);
  EXPECT_EQ(kestrel_test::Names(StationList), (Strings{"Old One", "Old Two"}));
  EXPECT_EQ(CurrentStation, current);
  EXPECT_TRUE(pc.speaker.tones.empty());
}

TEST_F(ChooseStationFileTest, APathOfMoreThan255CharactersIsRefused) {
  // A sub-directory whose name makes its A.STM exactly 255 characters long
  // and its AB.STM one more.
  const std::string long_name(255 - dir.size() - std::string("//A.STM").size(), 'd');
  const std::string sub = dir + "/" + long_name;
  std::filesystem::create_directory(sub);
  kestrel_test::WriteBytes(sub + "/A.STM", kestrel_test::EndMark());
  kestrel_test::WriteBytes(sub + "/AB.STM", kestrel_test::EndMark());
  ASSERT_EQ((sub + "/A.STM").size(), 255u);

  // "..", the sub-directory, then inside it "..", A.STM and AB.STM.
  pc.Keys({key::kDown, key::kEnter, key::kEnd, key::kEnter});
  std::size_t tones = 0;
  // Counted before the second choice, so the tone can belong only to AB.STM.
  pc.Check([&] { tones = pc.speaker.tones.size(); });
  pc.Keys({key::kUp, key::kEnter});
  ASSERT_TRUE(Run());
  EXPECT_EQ(tones, 1u) << "AB.STM refused with the error tone";
  EXPECT_EQ(StationFilePath, sub + "/A.STM");
  EXPECT_FALSE(StationsLoaded);
}

// Load Data from the main menu of the whole program.
TEST(LoadDataProgramTest, TheMenuItemOpensTheListAndTheChoiceStays) {
  kestrel_test::ProgramHarness harness;
  kestrel_test::WriteBytes(harness.PathOf("Mixed.Stm"), kestrel_test::RadioAlphaFile());
  ASSERT_TRUE(kestrel_test::SetLocalModified(harness.PathOf("Mixed.Stm"), 1991, 12, 31, 14, 5));
  kestrel_test::WriteBytes(harness.PathOf("notes.txt"), kestrel_test::EndMark());
  std::string dot_dot, entry;
  harness.pc.Key(platform::AltKey('l'));
  harness.pc.Type("l");  // Load Data
  harness.pc.Check([&] {
    dot_dot = kestrel_test::RowText(platform::Video(), 8, 26, 49);
    entry = kestrel_test::RowText(platform::Video(), 9, 26, 66);
  });
  harness.pc.Type("m");
  harness.pc.Key(key::kEnter);
  std::string path_after;
  harness.pc.Check([&] { path_after = StationFilePath; });
  harness.pc.Key(platform::AltKey('l'));
  harness.pc.Type("e");  // Exit
  const kestrel_test::ProgramRun run = harness.Run({"2", "5"});

  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(dot_dot, " ..                <dir>");
  EXPECT_EQ(entry, " Mixed.Stm           951 12/31/91  2:05p ");
  EXPECT_EQ(path_after, harness.PathOf("Mixed.Stm"));
  EXPECT_FALSE(StationsLoaded);
  EXPECT_TRUE(run.console_log.empty());
  EXPECT_EQ(run.line, "H0");
}

TEST(LoadDataProgramTest, EscInTheListKeepsTheDefaultFile) {
  kestrel_test::ProgramHarness harness;
  kestrel_test::WriteBytes(harness.PathOf("Mixed.Stm"), kestrel_test::RadioAlphaFile());
  harness.pc.Key(platform::AltKey('l'));
  harness.pc.Type("l");
  // Esc closes the list and not the program: the menu keys that follow still work and lead to a
  // normal exit.
  harness.pc.Key(key::kEsc);
  std::string path_after;
  harness.pc.Check([&] { path_after = StationFilePath; });
  harness.pc.Key(platform::AltKey('l'));
  harness.pc.Type("e");
  const kestrel_test::ProgramRun run = harness.Run({"2", "5"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(path_after, harness.PathOf("STATIONS.STM"));
}

}  // namespace
}  // namespace stations

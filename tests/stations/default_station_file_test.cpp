// The default station file in a directory where it is spelt in other case
// ("stations.stm", as a collection copied from a DOS disk often is): the one
// such file is the default; none, several, or the exact name there leave the
// default as STATIONS.STM. Shown on the host's files directly and with the
// whole program, whose schedules then find the collection and whose Edit
// saves into it.
#include "stations/default_station_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "stations/station_file.h"
#include "tests/stations/schedule_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/program_harness.h"

namespace stations {
namespace {

namespace key = platform::key;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using platform::KeyOfChar;
using Strings = std::vector<std::string>;

struct Case {
  const char* what;
  Strings files;        // station files made in the directory (an end mark each)
  Strings directories;  // sub-directories made there
  const char* expected;
};

const Case kCases[] = {
    {"nothing there", {}, {}, "STATIONS.STM"},
    {"the exact name", {"STATIONS.STM"}, {}, "STATIONS.STM"},
    {"small letters", {"stations.stm"}, {}, "stations.stm"},
    {"mixed case", {"Stations.Stm"}, {}, "Stations.Stm"},
    {"the exact name beside another spelling",
     {"STATIONS.STM", "stations.stm"},
     {},
     "STATIONS.STM"},
    {"two other spellings: neither is preferred",
     {"stations.stm", "Stations.STM"},
     {},
     "STATIONS.STM"},
    {"a directory of that name is no file", {}, {"stations.stm"}, "STATIONS.STM"},
    {"a file beside a directory of that name", {"Stations.stm"}, {"stations.STM"}, "Stations.stm"},
    {"names that only contain it",
     {"stations.stm.bak", "old-stations.stm", "stations.stmx"},
     {},
     "STATIONS.STM"},
};

class DefaultStationFileTest : public kestrel_test::StationsFixture {};

TEST_F(DefaultStationFileTest, TheOneFileOfThatNameInOtherCaseIsTheDefault) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    for (const std::string& name : c.files)
      kestrel_test::WriteBytes(dir + "/" + name, kestrel_test::EndMark());
    for (const std::string& name : c.directories)
      std::filesystem::create_directory(dir + "/" + name);
    files.current_directory = dir;

    EXPECT_EQ(DefaultStationFileName(dir), c.expected);
    BuildDefaultStationPath();
    EXPECT_EQ(StationFilePath, dir + "/" + c.expected);
  }
}

TEST_F(DefaultStationFileTest, ADirectoryThatCannotBeListedGivesTheExactName) {
  EXPECT_EQ(DefaultStationFileName(dir + "/no-such-directory"), "STATIONS.STM");
}

// The whole program started where the collection is "stations.stm": by Name
// lists its Stations, and a Station added in Edit is saved into that file,
// with no second file made beside it.
TEST(DefaultStationFileProgramTest, SchedulesAndEditUseTheFileSpeltInOtherCase) {
  ProgramHarness harness;
  kestrel_test::WriteScheduleStations(harness, {"Radio Alpha", "BBC World"});
  std::filesystem::rename(harness.PathOf("STATIONS.STM"), harness.PathOf("stations.stm"));

  kestrel_test::Keys(harness, kestrel_test::kByName);
  std::string header;
  harness.pc.Check([&] { header = kestrel_test::FrameTitle(6, 4, 77); });
  harness.pc.Keys({key::kEsc, KeyOfChar('e'), key::kEnter});
  harness.pc.Type("Zed");
  harness.pc.Keys({key::kCtrlEnter, key::kEsc});
  const ProgramRun run = harness.Run({"2", "0"});

  EXPECT_EQ(header, "2 Stations");
  EXPECT_FALSE(std::filesystem::exists(harness.PathOf("STATIONS.STM")));
  StationListType list;
  StationFileProblem problem;
  ASSERT_TRUE(ReadStations(harness.PathOf("stations.stm"), list, problem)) << problem.what;
  EXPECT_EQ(kestrel_test::Names(list), (Strings{"Radio Alpha", "BBC World", "Zed"}));
  list.DisposeAll();
  EXPECT_TRUE(run.console_log.empty());
}

}  // namespace
}  // namespace stations

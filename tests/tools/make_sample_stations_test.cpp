#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "station_screens/station_file_messages.h"
#include "stations/station_file.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::Quoted;
using kestrel_test::ReadBytes;
using kestrel_test::RunTool;

class MakeSampleStationsTest : public kestrel_test::ToolTest {
 protected:
  MakeSampleStationsTest() : ToolTest("make-sample-stations") {}
};

// data/ of the source tree, named from the top (__FILE__ is relative to the
// build directory when ccache rewrites the paths it compiles).
std::string SampleText() {
  return (std::filesystem::path(KESTREL_SOURCE_DIR) / "data" / "sample-stations.txt").string();
}

TEST_F(MakeSampleStationsTest, TheSampleConvertsAndReadsBack) {
  const auto run = RunTool(tool, Quoted(SampleText()) + " " + Quoted(path), dir);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  stations::ReadStationFile();
  EXPECT_TRUE(ConsoleLines().empty());
  EXPECT_GE(stations::StationList.Count(), 25);
  EXPECT_LE(stations::StationList.Count(), 40);
  // In name order, as the program keeps its list.
  for (const stations::Station* s = stations::StationList.First();
       stations::StationList.Next(s) != nullptr; s = stations::StationList.Next(s)) {
    EXPECT_FALSE(stations::NameLess(stations::StationList.Next(s)->Name.View(), s->Name.View()));
  }
  // Radio Alpha is the fixture's record, byte for byte.
  const stations::Station* alpha = stations::StationList.FindByName("Radio Alpha");
  ASSERT_NE(alpha, nullptr);
  Bytes image(stations::Station::kImageSize);
  alpha->StoreImage(image.data());
  const Bytes record = kestrel_test::RadioAlphaRecord();
  // The fixture's record has four bytes before the image and one after it; StoreImage writes just
  // the image, so both ends are cut off before comparing.
  EXPECT_EQ(image, Bytes(record.begin() + 4, record.end() - 1));
  // A split-channel frequency, and a station on daylight-saving time.
  const stations::Station* borealis = stations::StationList.FindByName("Radio Borealis");
  ASSERT_NE(borealis, nullptr);
  EXPECT_EQ(borealis->CountryText(), "Borealia");
  EXPECT_EQ(borealis->Grid.At(0, 1).ToDouble(), 2487.5);
  EXPECT_EQ(borealis->Grid.At(stations::PrimariesRow, 3).ToDouble(), 11655.0);
  EXPECT_FALSE(borealis->DaylightSaving);
  const stations::Station* altiplana = stations::StationList.FindByName("Radio Altiplana");
  ASSERT_NE(altiplana, nullptr);
  EXPECT_TRUE(altiplana->DaylightSaving);
  EXPECT_EQ(altiplana->Grid.At(1, 2).ToDouble(), 11650.0);
}

TEST_F(MakeSampleStationsTest, ABadLineIsReportedWithItsNumber) {
  const std::string text = dir + "/bad.txt";
  // The text is "station X" and then "25: 9580": hour 25 is past 23 and stands on the second line,
  // hence ":2:" in the message.
  kestrel_test::WriteBytes(text, Bytes{'s', 't', 'a', 't', 'i', 'o', 'n', ' ', 'X', '\n', '2', '5',
                                       ':', ' ', '9', '5', '8', '0', '\n'});
  const auto run = RunTool(tool, Quoted(text) + " " + Quoted(path), dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find(text + ":2: expected an hour from 00 to 23"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(path));
  // With the output name left out the tool exits with 2, which tells wrong usage from the 1 of bad
  // input.
  EXPECT_EQ(RunTool(tool, Quoted(text), dir).exit_code, 2);
}

// A file name with a terminal sequence in it is reported as glyphs, never as
// the raw bytes that would clear or retitle the terminal.
TEST_F(MakeSampleStationsTest, FileNamesReachTheTerminalWithoutControlBytes) {
  const std::string missing = dir + "/\x1B]0;owned\x07\x1B[2J.txt";
  const auto run = RunTool(tool, Quoted(missing) + " " + Quoted(path), dir);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
  // ESC comes out as a left arrow and BEL as a bullet, both in UTF-8, while the printable rest of
  // the name stays as it was.
  EXPECT_NE(run.err.find("\xE2\x86\x90]0;owned\xE2\x80\xA2\xE2\x86\x90[2J.txt: cannot be read"),
            std::string::npos)
      << run.err;
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "stations/station_fixture.h"
#include "tools/tool_runner.h"

namespace {

using stations::Real6;
using stations::testing::Bytes;
using stations::testing::MakeStation;
using stations::testing::RadioAlphaFile;
using stations::testing::RadioAlphaRecord;
using stations::testing::WriteBytes;
using tools::testing::Quoted;
using tools::testing::RunTool;

class KestrelStmTest : public tools::testing::ToolTest {
 protected:
  KestrelStmTest() : ToolTest("kestrel-stm") {}
  tools::testing::ToolRun Run(const std::string& command, const std::string& file) {
    return RunTool(tool, command + " " + Quoted(file), dir);
  }
  // Writes `station` alone into a station file with the program's own
  // writer and dumps that file.
  tools::testing::ToolRun DumpOf(stations::Station* station) {
    stations::StationListType list;
    list.Append(station);
    stations::StationFileProblem problem;
    EXPECT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    return Run("dump", path);
  }
};

TEST_F(KestrelStmTest, DumpShowsTheStationsAsText) {
  Bytes file = RadioAlphaRecord();
  file[45] = 1;                                               // daylight saving
  const Bytes hour14 = {0x8E, 0x00, 0x00, 0x00, 0xB0, 0x15,   // 9580.0
                        0x8E, 0x00, 0x00, 0x00, 0x28, 0x39};  // 11850.0
  std::copy(hour14.begin(), hour14.end(), file.begin() + 46 + 36 * 14);
  const Bytes second = RadioAlphaRecord();
  file.insert(file.end(), second.begin(), second.end());
  file.insert(file.end(), {0x00, 0x00, 0xFF, 0xFF});
  WriteBytes(path, file);

  const auto run = Run("dump", path);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "Station 1: Radio Alpha\n"
            "Country: Utopia\n"
            "Date: 1991-12-31\n"
            "Daylight saving: yes\n"
            "00: 9410.00\n"
            "14: 9580.00 11850.00\n"
            "--: 6175.00\n"
            "\n"
            "Station 2: Radio Alpha\n"
            "Country: Utopia\n"
            "Date: 1991-12-31\n"
            "Daylight saving: no\n"
            "00: 9410.00\n"
            "--: 6175.00\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(KestrelStmTest, DumpShowsControlBytesAsTheirGlyphsNeverRaw) {
  // A title-setting sequence and a screen clear in the name, a DEL, the
  // byte of an 8-bit CSI and the blank 0xFF in the country.
  stations::Station* s = MakeStation("\x1B]0;owned\x07\x1B[2J", 6175.0);
  s->Country.SetText(
      "\x7F\x9B"
      "2J\xFF!");

  const auto run = DumpOf(s);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "Station 1: \u2190]0;owned\u2022\u2190[2J\n"
            "Country: \u2302\u00A22J\u00A0!\n"
            "Date: 1991-12-31\n"
            "Daylight saving: no\n"
            "00: 6175.00\n");
  EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
}

TEST_F(KestrelStmTest, DumpPrintsEveryDigitOfTheStoredValueWithTwoDecimals) {
  // The largest 6-byte real of either sign, the smallest, 0.015 (the double
  // lies below the half cent, the 6-byte real stored for it above) and
  // 9410.005 (both below).
  const Real6 largest(Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  const Real6 most_negative(Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  const Real6 smallest(Real6::Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
  stations::Station* s = MakeStation("Far Out", 5.72e27);
  s->Grid.At(0, 2) = largest;
  s->Grid.At(0, 3) = most_negative;
  s->Grid.At(1, 1) = smallest;
  s->Grid.At(1, 2) = Real6::FromDouble(0.015);
  s->Grid.At(1, 3) = Real6::FromDouble(9410.005);
  s->Grid.At(stations::PrimariesRow, 6) = Real6::FromDouble(456000.0);

  const auto run = DumpOf(s);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "Station 1: Far Out\n"
            "Country: \n"
            "Date: 1991-12-31\n"
            "Daylight saving: no\n"
            "00: 5720000000003697084897165312.00"
            " 170141183460314489226776631181521715200.00"
            " -170141183460314489226776631181521715200.00\n"
            "01: 0.00 0.02 9410.00\n"
            "--: 456000.00\n");
}

TEST_F(KestrelStmTest, MessagesShowControlBytesOfTheFileNameAsGlyphs) {
  const std::string name = dir + "/\x1B]0;x\x07" + "\xC3\xA9t\xC2\x9B\xFF.STM";
  WriteBytes(name, {});
  const auto run = Run("check", name);
  EXPECT_EQ(run.exit_code, 1);
  // Printable UTF-8 (the e acute) stays; ESC, BEL, the C1 CSI and a lone byte
  // are shown as code page 437 glyphs.
  EXPECT_EQ(run.err, "kestrel-stm: " + dir + "/\u2190]0;x\u2022\u00E9t\u252C\u00A2\u00A0.STM: " +
                         "the file is empty\n");
}

TEST_F(KestrelStmTest, CheckSaysWhatIsWrongAndWhere) {
  struct Case {
    const char* what;
    Bytes file;
    int exit_code;
    std::string message;  // part of what is said
  };
  Bytes version_one = RadioAlphaFile();
  version_one[2] = 1;
  Bytes cut = RadioAlphaFile();
  cut.resize(950);
  const Case cases[] = {
      {"a good file", RadioAlphaFile(), 0, "1 station, reads correctly"},
      {"type version 1", version_one, 1, "record 1 at byte 0 has type code 1000 and version 1"},
      {"cut short", cut, 1, "record 2, which begins at byte 947, is cut short"},
      {"empty", {}, 1, "the file is empty"},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.file);
    const auto run = Run("check", path);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.what;
    if (c.exit_code == 0) {
      EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
    } else {
      EXPECT_EQ(run.err.rfind("kestrel-stm: " + path + ": ", 0), 0u) << c.what << ": " << run.err;
      EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
  }
  const auto missing = Run("check", dir + "/missing.STM");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("file not found"), std::string::npos) << missing.err;
}

TEST_F(KestrelStmTest, WrongUsageExitsWithTwo) {
  EXPECT_EQ(RunTool(tool, "", dir).exit_code, 2);
  EXPECT_EQ(RunTool(tool, "show " + Quoted(path), dir).exit_code, 2);
  EXPECT_EQ(RunTool(tool, "dump a b", dir).exit_code, 2);
  EXPECT_NE(RunTool(tool, "", dir).err.find("usage"), std::string::npos);
}

}  // namespace

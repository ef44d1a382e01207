#include <gtest/gtest.h>

#include <string>

#include "stations/station_fixture.h"
#include "tools/tool_runner.h"

namespace {

using stations::testing::Bytes;
using stations::testing::WorkedFile;
using stations::testing::WorkedRecord;
using stations::testing::WriteBytes;
using tools::testing::Quoted;
using tools::testing::RunTool;
using tools::testing::ToolPath;

class KestrelStmTest : public stations::testing::StationsFixture {
 protected:
  void SetUp() override {
    StationsFixture::SetUp();
    tool = ToolPath("kestrel-stm");
    if (tool.empty()) GTEST_SKIP() << "the built tools are not found";
  }
  tools::testing::ToolRun Run(const std::string& command, const std::string& file) {
    return RunTool(tool, command + " " + Quoted(file), dir);
  }
  std::string tool;
};

TEST_F(KestrelStmTest, DumpShowsTheStationsAsText) {
  Bytes file = WorkedRecord();
  file[45] = 1;                                               // daylight saving
  const Bytes hour14 = {0x8E, 0x00, 0x00, 0x00, 0xB0, 0x15,   // 9580.0
                        0x8E, 0x00, 0x00, 0x00, 0x28, 0x39};  // 11850.0
  std::copy(hour14.begin(), hour14.end(), file.begin() + 46 + 36 * 14);
  const Bytes second = WorkedRecord();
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

// A name and a country of escape sequences, C1 controls, NUL and DEL come
// out as their code page 437 pictures.
TEST_F(KestrelStmTest, DumpPrintsControlBytesAsTheirPictures) {
  Bytes file = WorkedRecord();
  const std::string name = std::string("\x1b]0;x\x07\x9b") + "2J";
  const std::string country("N\0\x7f\x85", 4);
  file[4] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), file.begin() + 5);
  file[22] = static_cast<std::uint8_t>(country.size());
  std::copy(country.begin(), country.end(), file.begin() + 23);
  const Bytes end = stations::testing::EndMark();
  file.insert(file.end(), end.begin(), end.end());
  WriteBytes(path, file);

  const auto run = Run("dump", path);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("Station 1: \u2190]0;x\u2022\u00A22J\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Country: N \u2302\u00E0\n"), std::string::npos) << run.out;
}

TEST_F(KestrelStmTest, CheckSaysWhatIsWrongAndWhere) {
  struct Case {
    const char* what;
    Bytes file;
    int exit_code;
    std::string message;  // part of what is said
  };
  Bytes version_one = WorkedFile();
  version_one[2] = 1;
  Bytes cut = WorkedFile();
  cut.resize(950);
  const Case cases[] = {
      {"a good file", WorkedFile(), 0, "1 station, reads correctly"},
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

// kestrel-stm's exchange commands run as the built tool: import-eibi,
// export-csv, import-csv and merge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exchange/eibi_fixture.h"
#include "stations/station_fixture.h"
#include "tools/tool_runner.h"

namespace {

using exchange::testing::FixturePath;
using stations::testing::Bytes;
using stations::testing::Names;
using stations::testing::RadioAlphaFile;
using stations::testing::ReadBytes;
using stations::testing::WriteBytes;
using tools::testing::Quoted;
using tools::testing::RunTool;

class KestrelStmExchangeTest : public tools::testing::ToolTest {
 protected:
  KestrelStmExchangeTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    out = dir + "/OUT.STM";
  }
  tools::testing::ToolRun Run(const std::string& arguments) {
    return RunTool(tool, arguments, dir);
  }
  tools::testing::ToolRun ImportEibi(const std::string& fixture, const std::string& filters = "") {
    return Run("import-eibi " + Quoted(FixturePath(fixture)) + " " + Quoted(out) + " " + filters);
  }
  // The names of the Stations in the file at `file`; none when it does not read.
  std::vector<std::string> NamesIn(const std::string& file) {
    stations::StationListType list;
    stations::StationFileProblem problem;
    EXPECT_TRUE(stations::ReadStations(file, list, problem)) << problem.what;
    return Names(list);
  }
  std::string out;
};

TEST_F(KestrelStmExchangeTest, ImportEibiSaysWhichLinesItSkippedAndWritesTheRest) {
  const auto run = ImportEibi("bad_line.csv");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("bad_line.csv: line 3 skipped: the time \"2500-0100\""), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out,
            out + ": 1 station from 2 entries of 2 (1 line skipped, 0 frequencies dropped)\n");
  EXPECT_EQ(NamesIn(out), std::vector<std::string>{"Radio Good"});
}

TEST_F(KestrelStmExchangeTest, ASkippedLinesLatin1TextIsShownInUtf8) {
  const std::string csv = dir + "/schedule.csv";
  const std::string text = std::string(exchange::testing::kEibiHeader) +
                           "6000;0000-0100;Mo\xE9;F;Radio Caf\xE9;F;Eu;;;;\n";
  WriteBytes(csv, Bytes(text.begin(), text.end()));
  const auto run = Run("import-eibi " + Quoted(csv) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "kestrel-stm: " + csv +
                ": line 2 skipped: the days \"Mo\u00E9\" are not days the schedule knows\n");
}

TEST_F(KestrelStmExchangeTest, ImportEibiSaysWhatDidNotFitTheHours) {
  const auto run = ImportEibi("six_per_hour.csv");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "kestrel-stm: Radio Crowded: 2 frequencies dropped from hours with more than six\n");
  EXPECT_NE(run.out.find("2 frequencies dropped"), std::string::npos) << run.out;
}

TEST_F(KestrelStmExchangeTest, ImportEibiSaysHowLongNamesWereCutInUtf8) {
  const auto run = ImportEibi("long_names.csv");  // Latin-1
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string prefix = "kestrel-stm: " + FixturePath("long_names.csv") + ": the station ";
  EXPECT_EQ(
      run.err,
      prefix + "\"R\u00E1dio Nacional da Amaz\u00F4nia\" is named \"R\u00E1dio Nacional da\"\n" +
          prefix +
          "\"R\u00E1dio Nacional da Amaz\u00F4nia (AM)\" is named \"R\u00E1dio Nacional~2\"\n" +
          prefix +
          "\"R\u00E1dio Nacional de Bras\u00EDlia\" is named \"R\u00E1dio Nacional de\"\n");
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"R\xA0"
                                                    "dio Nacional da",
                                                    "R\xA0"
                                                    "dio Nacional de",
                                                    "R\xA0"
                                                    "dio Nacional~2"}));
}

TEST_F(KestrelStmExchangeTest, ImportEibiFilters) {
  const struct {
    const char* fixture;
    const char* filters;
    std::vector<std::string> names;
  } cases[] = {
      {"inactive.csv", "", {"Radio Gone", "Radio Here"}},
      {"inactive.csv", "--active", {"Radio Here"}},
      {"days_and_dates.csv", "--on 2026-12-23", {"Radio Weekdays", "Radio Winter"}},
      {"days_and_dates.csv", "--on 2026-10-24", {"Radio Once", "Radio Weekend"}},
      {"days_and_dates.csv",
       "--station week --station once",
       {"Radio Once", "Radio Weekdays", "Radio Weekend"}},
      {"wrap_past_midnight.csv", "--lang E --target Eu --itu G", {"Radio Midnight"}},
      {"wrap_past_midnight.csv", "--itu USA", {}},
  };
  for (const auto& c : cases) {
    const auto run = ImportEibi(c.fixture, c.filters);
    EXPECT_EQ(run.exit_code, 0) << c.fixture << " " << c.filters << ": " << run.err;
    EXPECT_EQ(NamesIn(out), c.names) << c.fixture << " " << c.filters;
  }
}

TEST_F(KestrelStmExchangeTest, ImportEibiRefusesWhatIsNoScheduleAndLeavesTheOutputAlone) {
  WriteBytes(path, RadioAlphaFile());
  WriteBytes(out, RadioAlphaFile());
  const auto run = Run("import-eibi " + Quoted(path) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("this is not an EiBi schedule"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(out), RadioAlphaFile());

  const auto missing = Run("import-eibi " + Quoted(dir + "/none.csv") + " " + Quoted(out));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("file not found"), std::string::npos) << missing.err;
  EXPECT_EQ(ReadBytes(out), RadioAlphaFile());
}

TEST_F(KestrelStmExchangeTest, WrongArgumentsShowTheUsage) {
  const std::string csv = Quoted(FixturePath("all_day.csv"));
  const std::string wrong[] = {
      "import-eibi " + csv,
      "import-eibi " + csv + " " + Quoted(out) + " --colour red",
      "import-eibi " + csv + " " + Quoted(out) + " --lang",
      "import-eibi " + csv + " " + Quoted(out) + " --on 23.12.2026",
      "export-csv",
      "import-csv " + csv,
      "merge a b",
  };
  for (const std::string& arguments : wrong) {
    const auto run = Run(arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_NE(run.err.find("usage"), std::string::npos) << arguments << ": " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(KestrelStmExchangeTest, ExportedAndImportedAgainIsTheSameFile) {
  ASSERT_EQ(ImportEibi("latin1_name.csv").exit_code, 0);
  for (const std::string& original : {path, out}) {
    if (original == path) WriteBytes(path, RadioAlphaFile());
    const auto exported = Run("export-csv " + Quoted(original));
    ASSERT_EQ(exported.exit_code, 0) << exported.err;
    const std::string csv = dir + "/stations.csv";
    WriteBytes(csv, Bytes(exported.out.begin(), exported.out.end()));
    const std::string again = dir + "/AGAIN.STM";
    const auto imported = Run("import-csv " + Quoted(csv) + " " + Quoted(again));
    EXPECT_EQ(imported.exit_code, 0) << imported.err;
    EXPECT_EQ(imported.out, again + ": 1 station\n");
    EXPECT_EQ(ReadBytes(again), ReadBytes(original)) << original;
  }
}

TEST_F(KestrelStmExchangeTest, ImportCsvStopsAtABadLineAndWritesNothing) {
  const std::string csv = dir + "/stations.csv";
  const std::string text =
      "station,name,country,date,dst,hour,column,khz,spare\n"
      "1,\"A\",\"B\",1991-12-31,no,00,1,9410,\"\"\n"
      "1,\"A\",\"B\",1991-12-31,no,25,1,9410,\"\"\n";
  WriteBytes(csv, Bytes(text.begin(), text.end()));
  const auto run = Run("import-csv " + Quoted(csv) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "kestrel-stm: " + csv + ": line 3: the hour \"25\" is not 00 to 23 or primary\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(KestrelStmExchangeTest, MergeKeepsBothInNameOrderTheSecondReplacingTheFirst) {
  const std::string a = dir + "/A.STM";
  const std::string b = dir + "/B.STM";
  ASSERT_EQ(Run("import-eibi " + Quoted(FixturePath("inactive.csv")) + " " + Quoted(a)).exit_code,
            0);
  ASSERT_EQ(Run("import-eibi " + Quoted(FixturePath("bad_line.csv")) + " " + Quoted(b)).exit_code,
            0);
  const auto run = Run("merge " + Quoted(a) + " " + Quoted(b) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, out + ": 3 stations (2 kept from " + a + ", 0 replaced, 1 from " + b + ")\n");
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"Radio Gone", "Radio Good", "Radio Here"}));

  const auto replacing = Run("merge " + Quoted(out) + " " + Quoted(b) + " " + Quoted(out));
  EXPECT_EQ(replacing.exit_code, 0) << replacing.err;
  EXPECT_NE(replacing.out.find("2 kept from " + out + ", 1 replaced"), std::string::npos)
      << replacing.out;
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"Radio Gone", "Radio Good", "Radio Here"}));

  const auto broken =
      Run("merge " + Quoted(a) + " " + Quoted(dir + "/none.STM") + " " + Quoted(out));
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.err.find("none.STM: cannot be opened (file not found)"), std::string::npos)
      << broken.err;
}

}  // namespace

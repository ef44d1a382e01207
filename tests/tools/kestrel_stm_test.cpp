#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::MakeStation;
using kestrel_test::Quoted;
using kestrel_test::RadioAlphaFile;
using kestrel_test::RadioAlphaRecord;
using kestrel_test::RunTool;
using kestrel_test::WriteBytes;
using stations::Real6;

class KestrelStmTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmTest() : ToolTest("kestrel-stm") {}
  kestrel_test::ToolRun Run(const std::string& command, const std::string& file) {
    return RunTool(tool, command + " " + Quoted(file), dir);
  }
  // Writes `station` alone into a station file with the program's own
  // writer and dumps that file.
  kestrel_test::ToolRun DumpOf(stations::Station* station) {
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

// Wrong usage is said in two lines, the reason and the usage of the command
// (or of the tool) pointing to --help, so that an 80 x 25 terminal keeps the
// reason in sight; the exit status is 2 and nothing is read or written.
TEST_F(KestrelStmTest, WrongUsageSaysWhyAndTheCommandsUsageInTwoLines) {
  WriteBytes(path, RadioAlphaFile());
  const std::string file = Quoted(path);
  const std::string tool_usage =
      "usage: kestrel-stm COMMAND PATH... [OPTION...]; see kestrel-stm --help";
  const struct {
    std::string arguments;
    std::string reason;
    std::string usage;
  } cases[] = {
      {"", "kestrel-stm: no command given", tool_usage},
      {"show " + file, "kestrel-stm: show: no such command", tool_usage},
      {"--colour", "kestrel-stm: --colour: no such option", tool_usage},
      {"dump", "kestrel-stm: dump: FILE is missing",
       "usage: kestrel-stm dump FILE; see kestrel-stm --help"},
      {"dump a b", "kestrel-stm: b: a path too many; dump takes FILE",
       "usage: kestrel-stm dump FILE; see kestrel-stm --help"},
      {"merge a b", "kestrel-stm: merge: OUT.STM is missing",
       "usage: kestrel-stm merge A.STM B.STM OUT.STM; see kestrel-stm --help"},
      {"import-eibi a.csv", "kestrel-stm: import-eibi: OUT.STM is missing",
       "usage: kestrel-stm import-eibi CSV OUT.STM [FILTER...]; see kestrel-stm --help"},
      {"import-eibi a.csv OUT.STM --colour red", "kestrel-stm: --colour: no such filter",
       "usage: kestrel-stm import-eibi CSV OUT.STM [FILTER...]; see kestrel-stm --help"},
      {"whatson " + file, "kestrel-stm: whatson: FILE... is missing",
       "usage: kestrel-stm whatson KHZ FILE... [OPTION...]; see kestrel-stm --help"},
      {"now " + file + " --hour 24", "kestrel-stm: --hour: \"24\" is not a UTC hour 0 to 23",
       "usage: kestrel-stm now FILE... [OPTION...]; see kestrel-stm --help"},
      // Found after the line was read.
      {"now " + file + " --hour 3 --at 2026-12-24T14:00",
       "kestrel-stm: --at: cannot be given with --hour",
       "usage: kestrel-stm now FILE... [OPTION...]; see kestrel-stm --help"},
      {"whatson abc " + file, "kestrel-stm: abc: is not a number of kHz",
       "usage: kestrel-stm whatson KHZ FILE... [OPTION...]; see kestrel-stm --help"},
      // A command that takes one FILE or more.
      {"follow", "kestrel-stm: follow: FILE... is missing",
       "usage: kestrel-stm follow FILE... [OPTION...]; see kestrel-stm --help"},
      {"follow " + file + " " + file + " --every 20",
       "kestrel-stm: --every: \"20\" is not a number of milliseconds from 50 to 60000",
       "usage: kestrel-stm follow FILE... [OPTION...]; see kestrel-stm --help"},
  };
  for (const auto& c : cases) {
    const auto run = RunTool(tool, c.arguments, dir);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, c.reason + "\n" + c.usage + "\n") << c.arguments;
    EXPECT_LE(c.usage.size(), 79u) << c.usage;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT.STM"));
}

// The commands, paths and options of the usage, one a line, none wider than
// a terminal of 80 columns.
TEST_F(KestrelStmTest, HelpListsEveryCommandAndOptionAndVersionSaysTheVersion) {
  const auto help = RunTool(tool, "--help", dir);
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("usage: kestrel-stm ", 0), 0u) << help.out;
  for (const char* entry :
       {"\n  dump FILE ", "\n  check FILE ", "\n  import-eibi CSV OUT.STM ", "\n      --lang CODE ",
        "\n      --target AREA ", "\n      --itu CODE ", "\n      --station TEXT ",
        "\n      --active ", "\n      --on YYYY-MM-DD ", "\n  export-csv FILE ",
        "\n  import-csv CSV OUT.STM ", "\n  merge A.STM B.STM OUT.STM ", "\n  --help ",
        "\n  --version "}) {
    EXPECT_NE(help.out.find(entry), std::string::npos) << entry << "\n" << help.out;
  }
  std::size_t start = 0;
  for (std::size_t end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help.out.substr(start, end - start);
  }

  const auto version = RunTool(tool, "--version", dir);
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "kestrel-stm " KESTREL_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// --help or --version anywhere stands for the whole line: nothing is read or
// written; but as an option's value or after "--" it is a value or a path.
TEST_F(KestrelStmTest, HelpOrVersionAnywhereRunsNoCommand) {
  WriteBytes(path, RadioAlphaFile());
  const std::string out = Quoted(dir + "/OUT.STM");
  const struct {
    std::string arguments;
    const char* said;  // the start of standard output
  } cases[] = {
      {"merge " + Quoted(path) + " --help " + Quoted(path) + " " + out, "usage: "},
      {"check " + Quoted(path) + " --version", "kestrel-stm "},
      {"--version dump", "kestrel-stm "},
      {"--help --colour", "usage: "},
  };
  for (const auto& c : cases) {
    const auto run = RunTool(tool, c.arguments, dir);
    EXPECT_EQ(run.exit_code, 0) << c.arguments;
    EXPECT_EQ(run.out.rfind(c.said, 0), 0u) << c.arguments << ": " << run.out;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT.STM"));

  // After "--", a path, here one that no file has.
  const auto check = RunTool(tool, "check -- --help", dir);
  EXPECT_EQ(check.exit_code, 1);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, "kestrel-stm: --help: cannot be opened (file not found)\n");
  // As the value of an option, a value.
  const auto import = RunTool(
      tool, "import-eibi " + Quoted(dir + "/none.csv") + " " + out + " --station --help", dir);
  EXPECT_EQ(import.exit_code, 1);
  EXPECT_NE(import.err.find("none.csv: file not found"), std::string::npos) << import.err;
}

// Each wrong option is named on standard error, followed by a line of usage.
TEST_F(KestrelStmTest, AWrongOptionIsNamedAndTheUsageShown) {
  WriteBytes(path, RadioAlphaFile());
  const std::string file = Quoted(path);
  const struct {
    std::string arguments;
    std::string said;  // the first line on standard error
  } cases[] = {
      {"dump --lang E " + file, "kestrel-stm: --lang: no such option"},
      {"check " + file + " --active", "kestrel-stm: --active: no such option"},
      {"--colour dump " + file, "kestrel-stm: --colour: no such option"},
      {"--lang E import-eibi a.csv OUT.STM", "kestrel-stm: --lang: comes after the command's name"},
      {"import-eibi a.csv OUT.STM --colour red", "kestrel-stm: --colour: no such filter"},
      {"import-eibi --itu", "kestrel-stm: --itu: wants a value"},
      {"import-eibi --on 2026-02-30 a.csv OUT.STM",
       "kestrel-stm: --on: \"2026-02-30\" is not a date YYYY-MM-DD"},
      {"merge " + file + " --\x1B[2J " + file + " OUT.STM",
       "kestrel-stm: --\u2190[2J: no such option"},
  };
  for (const auto& c : cases) {
    const auto run = RunTool(tool, c.arguments, dir);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.said) << c.arguments;
    EXPECT_NE(run.err.find("\nusage: kestrel-stm "), std::string::npos) << c.arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/OUT.STM"));
}

}  // namespace

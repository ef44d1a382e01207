// kestrel-stm's exchange commands run as the built tool: import-eibi,
// export-csv, import-csv and merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::FixturePath;
using kestrel_test::Quoted;
using kestrel_test::RadioAlphaFile;
using kestrel_test::ReadBytes;
using kestrel_test::RunTool;
using kestrel_test::StationNamesIn;
using kestrel_test::WriteBytes;

// Runs the built tool for each test and looks only at what a user would see: exit code, both
// output streams and the files. The exit codes expected here are 0 for success, 1 for input that
// cannot be used or gives no station, and 2 for a wrong command line.
class KestrelStmExchangeTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmExchangeTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    // The base sets up first, as `out` is built from its `dir`. Nothing creates the file here, so
    // a test can take its absence as proof that the tool wrote nothing.
    ToolTest::SetUp();
    out = dir + "/OUT.STM";
  }
  // The arguments travel as one string, so a path must go through Quoted before it is joined in.
  kestrel_test::ToolRun Run(const std::string& arguments) { return RunTool(tool, arguments, dir); }
  // `filters` is appended unquoted, so it can hold several options with their values, parted by
  // blanks.
  kestrel_test::ToolRun ImportEibi(const std::string& fixture, const std::string& filters = "") {
    return Run("import-eibi " + Quoted(FixturePath(fixture)) + " " + Quoted(out) + " " + filters);
  }
  // Exports `original` and imports the CSV again, which must say `said` and
  // make the same bytes; the CSV.
  std::string ExpectRoundTrip(const std::string& original, const std::string& said) {
    // The CSV comes on standard output, so it is captured and saved to a file before import-csv
    // can read it. The checks are EXPECTs: after a failed step the rest still runs, and the
    // returned text may be incomplete.
    const auto exported = Run("export-csv " + Quoted(original));
    EXPECT_EQ(exported.exit_code, 0) << exported.err;
    const std::string csv = dir + "/stations.csv";
    WriteBytes(csv, Bytes(exported.out.begin(), exported.out.end()));
    // A name apart from OUT.STM, because a caller may pass `out` itself as the original; importing
    // onto it would compare the file with itself.
    const std::string again = dir + "/AGAIN.STM";
    const auto imported = Run("import-csv " + Quoted(csv) + " " + Quoted(again));
    EXPECT_EQ(imported.exit_code, 0) << imported.err;
    EXPECT_EQ(imported.out, again + ": " + said + "\n");
    // Bytes are compared, not stations, so a difference in a field that the dump or the CSV shows
    // alike would still be caught.
    EXPECT_EQ(ReadBytes(again), ReadBytes(original)) << original;
    return exported.out;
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
  EXPECT_EQ(StationNamesIn(out), std::vector<std::string>{"Radio Good"});
}

// Every entry of every day code goes into the station file, the ones only
// maybe on the air too (a station file has no days); a day given with --on
// keeps those certainly on the air that day.
TEST_F(KestrelStmExchangeTest, ImportEibiKeepsMaybeEntriesButNotOnADay) {
  const auto all = ImportEibi("every_day_code.csv");
  EXPECT_EQ(all.exit_code, 0) << all.err;
  EXPECT_EQ(all.err, "");
  EXPECT_EQ(all.out,
            out + ": 40 stations from 40 entries of 40 (0 lines skipped, 0 frequencies dropped)\n");
  const auto on_a_day = ImportEibi("every_day_code.csv", "--on 2026-12-24");
  EXPECT_EQ(on_a_day.exit_code, 0) << on_a_day.err;
  const std::vector<std::string> names = StationNamesIn(out);
  for (const char* certain : {"24Dec", "Sa-Th", "P1", "P4", "P94", "zero length"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), certain), names.end()) << certain;
  }
  for (const char* not_certain : {"irr", "Xy", "Ram", "P7", "P8", "P5", "25Dec"}) {
    EXPECT_EQ(std::find(names.begin(), names.end(), not_certain), names.end()) << not_certain;
  }
}

TEST_F(KestrelStmExchangeTest, ASkippedLinesLatin1TextIsShownInUtf8) {
  const std::string csv = dir + "/schedule.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "6000;0000-0100;Mo;F;Radio Caf\xE9;F;Eu;;\xE9;;\n"
                           "6000;0000-0100;Mo;F;Radio Caf\xE9;F;Eu;;;;\n";
  WriteBytes(csv, Bytes(text.begin(), text.end()));
  const auto run = Run("import-eibi " + Quoted(csv) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "kestrel-stm: " + csv +
                ": line 2 skipped: the persistence \"\u00E9\" is not a number\n");
}

// A skipped line's text is quoted as the schedule writes it, in any script;
// a control character in it is shown as its glyph.
TEST_F(KestrelStmExchangeTest, ASkippedLinesUtf8TextIsQuotedAsItIs) {
  const std::string csv = dir + "/schedule.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "6000;0000-0100;;RUS;\u0420\u0430\u0434\u0438\u043E;R;Eu;;;\u041F\u043D;\n"
                           "6000;0000-0100;;RUS;Radio;R;Eu;;\x1B[2J;;\n"
                           "6000;0000-0100;;RUS;Radio;R;Eu;;;;\n";
  WriteBytes(csv, Bytes(text.begin(), text.end()));
  const auto run = Run("import-eibi " + Quoted(csv) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "kestrel-stm: " + csv +
                         ": line 2 skipped: the start date \"\u041F\u043D\" is not a day DDMM\n"
                         "kestrel-stm: " + csv +
                         ": line 3 skipped: the persistence \"\u2190[2J\" is not a number\n");
}

// The loss is told twice: the error output names the station that lost frequencies, while the
// summary on standard output gives the total.
TEST_F(KestrelStmExchangeTest, ImportEibiSaysWhatDidNotFitTheHours) {
  const auto run = ImportEibi("six_per_hour.csv");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "kestrel-stm: Radio Crowded: 2 frequencies dropped from hours with more than six\n");
  EXPECT_NE(run.out.find("2 frequencies dropped"), std::string::npos) << run.out;
}

// The shortened names end at a whole word. Two of the long names begin with the same words up to
// "da", so the second gets the suffix ~2, which keeps the two stations apart in the file.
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
  // The file holds code page 437, where 0xA0 is the accented a. The literals are split after \xA0
  // because the d of "dio" is a hexadecimal digit and would join the escape. "~2" comes last here,
  // unlike in the messages, since a blank (0x20) sorts before a tilde (0x7E).
  EXPECT_EQ(StationNamesIn(out), (std::vector<std::string>{"R\xA0"
                                                           "dio Nacional da",
                                                           "R\xA0"
                                                           "dio Nacional de",
                                                           "R\xA0"
                                                           "dio Nacional~2"}));
}

TEST_F(KestrelStmExchangeTest, ImportEibiFilters) {
  // 23 December 2026 is a Wednesday and 24 October 2026 a Saturday, which decides between the
  // weekday and weekend stations. Repeated --station filters are alternatives: "week" finds
  // Weekdays and Weekend, "once" adds Once. Filters of different kinds must all hold. In the
  // names, 0x8E is a capital A with diaeresis and 0x82 an e with an acute accent.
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
      // A part of a name compares in Unicode, letters in either case; an
      // accent is not folded away.
      {"mixed_encoding.csv",
       "--station R\u00C1DIO",
       {"R\xA0"
        "dio Tupi"}},
      {"mixed_encoding.csv", "--station RADIO", {"Radio Tupi", "\x8Egypten Radio"}},
      {"mixed_encoding.csv", "--station LIBAN\u00C9", {"Liban\x82 Libre"}},
      {"mixed_encoding.csv", "--station \u00E4gypten", {"\x8Egypten Radio"}},
  };
  // Every case writes over the same output file, so the exit code is checked too: after a failed
  // run the names could be those of the case before.
  for (const auto& c : cases) {
    const auto run = ImportEibi(c.fixture, c.filters);
    EXPECT_EQ(run.exit_code, 0) << c.fixture << " " << c.filters << ": " << run.err;
    EXPECT_EQ(StationNamesIn(out), c.names) << c.fixture << " " << c.filters;
  }
}

// The filters may stand before, between or after the paths, with the same
// result; only the order of the paths counts.
TEST_F(KestrelStmExchangeTest, ImportEibiTakesItsFiltersBeforeBetweenOrAfterThePaths) {
  const std::string csv = Quoted(FixturePath("days_and_dates.csv"));
  const std::string to = Quoted(out);
  // Neither filter is enough alone: the day also lets Radio Winter through, and "week" also Radio
  // Weekend. Only both together leave Radio Weekdays, so a filter lost in one of the positions
  // shows up as an extra station.
  const std::string filters[] = {"--on 2026-12-23", "--station week"};
  const std::string lines[] = {
      csv + " " + to + " " + filters[0] + " " + filters[1],
      filters[0] + " " + csv + " " + filters[1] + " " + to,
      filters[0] + " " + filters[1] + " " + csv + " " + to,
      filters[1] + " " + csv + " " + to + " " + filters[0],
  };
  for (const std::string& line : lines) {
    // Without this, an order of arguments that wrote nothing could pass on the file left by the
    // order before it.
    std::filesystem::remove(out);
    const auto run = Run("import-eibi " + line);
    EXPECT_EQ(run.exit_code, 0) << line << ": " << run.err;
    // rfind with position 0 matches only at the start of the text, so this is a test for a prefix;
    // the numbers of entries after it are left open.
    EXPECT_EQ(run.out.rfind(out + ": 1 station from ", 0), 0u) << line << ": " << run.out;
    EXPECT_EQ(StationNamesIn(out), std::vector<std::string>{"Radio Weekdays"}) << line;
  }
}

// The encoding is settled line by line: one Latin-1 line must not make the UTF-8 names of the
// others be read as Latin-1. The empty error output also shows that the byte order mark did not
// spoil the header.
TEST_F(KestrelStmExchangeTest, AUtf8ScheduleWithALatin1LineKeepsItsUtf8Names) {
  const auto run = ImportEibi("mixed_encoding.csv");  // a byte order mark, one Latin-1 line
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The names stand in the order of their code page bytes: "Ra" (0x61) before "R" with 0xA0, and
  // the name starting with 0x8E after those starting with R (0x52).
  EXPECT_EQ(StationNamesIn(out), (std::vector<std::string>{"Liban\x82 Libre", "Radio Tupi",
                                                           "R\xA0"
                                                           "dio Tupi",
                                                           "\x8Egypten Radio"}));
}

// Finding nothing to write is a failure with exit code 1, and the messages must help the user see
// which filter was to blame before the last line says that the output was not written.
TEST_F(KestrelStmExchangeTest, AResultWithoutStationsWritesNothingAndSaysWhy) {
  const std::string empty_csv = dir + "/empty.csv";
  const std::string header_only = std::string(kestrel_test::kEibiHeader);
  WriteBytes(empty_csv, Bytes(header_only.begin(), header_only.end()));
  const std::string weekdays_csv = dir + "/weekdays.csv";
  const std::string weekdays =
      header_only + "7000;0600-0700;Mo-Fr;I;Radio Weekdays;I;Eu;Rome;8;;\n";
  WriteBytes(weekdays_csv, Bytes(weekdays.begin(), weekdays.end()));
  const std::string stations_csv = dir + "/stations.csv";
  const std::string csv_header = "station,name,country,date,dst,hour,column,khz,spare\n";
  WriteBytes(stations_csv, Bytes(csv_header.begin(), csv_header.end()));
  const std::string empty_stm = dir + "/EMPTY.STM";
  // A station file with nothing but its end mark is valid and empty, so merging it with itself
  // reaches the "no station" answer and not a read error.
  WriteBytes(empty_stm, kestrel_test::EndMark());
  const std::string wrap = Quoted(FixturePath("wrap_past_midnight.csv"));
  const std::string not_written = "kestrel-stm: " + out + ": not written: no station to write\n";
  const std::string said = "kestrel-stm: " + FixturePath("wrap_past_midnight.csv") + ": ";
  // A filter that matches no entry by itself gets its own line, in a fixed order whatever the
  // order typed: target area, ITU code, then name. Filters that do match something, such as --lang
  // E, are not mentioned. When each matches something but no entry passes them all, as with "gone"
  // and --active, one line says so instead.
  const struct {
    const char* what;
    std::string arguments;
    std::string err;
  } cases[] = {
      {"a mistyped language", "import-eibi " + wrap + " " + Quoted(out) + " --lang EN",
       said + "no entry has language EN\n" + not_written},
      {"two values that match nothing, one that does",
       "import-eibi " + wrap + " " + Quoted(out) +
           " --itu USA --lang E --station midnite --target As --active --on 2026-12-23",
       said + "no entry has target area As\n" + said + "no entry has ITU code USA\n" + said +
           "no entry has a station name containing \"midnite\"\n" + not_written},
      {"only together",
       "import-eibi " + Quoted(FixturePath("inactive.csv")) + " " + Quoted(out) +
           " --station gone --active",
       "kestrel-stm: " + FixturePath("inactive.csv") +
           ": no entry passes all the filters together\n" + not_written},
      {"irregular entries on a day",
       "import-eibi " + Quoted(FixturePath("days_and_dates.csv")) + " " + Quoted(out) +
           " --station sometimes --on 2026-12-23",
       "kestrel-stm: " + FixturePath("days_and_dates.csv") +
           ": no entry passes all the filters together\n" + not_written},
      {"a Saturday without entries",
       "import-eibi " + Quoted(weekdays_csv) + " " + Quoted(out) + " --on 2026-12-26 --active",
       "kestrel-stm: " + weekdays_csv + ": no entry is active\nkestrel-stm: " + weekdays_csv +
           ": no entry is on the air on 2026-12-26\n" + not_written},
      {"a schedule without entries", "import-eibi " + Quoted(empty_csv) + " " + Quoted(out),
       "kestrel-stm: " + empty_csv + ": no entry to import\n" + not_written},
      {"a station CSV without stations", "import-csv " + Quoted(stations_csv) + " " + Quoted(out),
       not_written},
      {"two files without stations",
       "merge " + Quoted(empty_stm) + " " + Quoted(empty_stm) + " " + Quoted(out), not_written},
  };
  // Both states of the output matter: an existing file must keep its bytes, and a missing one must
  // not be created, not even empty.
  for (const bool exists : {true, false}) {
    for (const auto& c : cases) {
      std::filesystem::remove(out);
      if (exists) WriteBytes(out, RadioAlphaFile());
      const auto run = Run(c.arguments);
      EXPECT_EQ(run.exit_code, 1) << c.what;
      EXPECT_EQ(run.out, "") << c.what;
      EXPECT_EQ(run.err, c.err) << c.what;
      if (exists) {
        EXPECT_EQ(ReadBytes(out), RadioAlphaFile()) << c.what;
      } else {
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
      }
    }
  }
}

TEST_F(KestrelStmExchangeTest, ImportEibiRefusesWhatIsNoScheduleAndLeavesTheOutputAlone) {
  // The input is a good station file given where a schedule belongs. The output starts with known
  // bytes, so any write to it before the refusal would show.
  WriteBytes(path, RadioAlphaFile());
  WriteBytes(out, RadioAlphaFile());
  const auto run = Run("import-eibi " + Quoted(path) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("this is not an EiBi schedule"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(out), RadioAlphaFile());

  // An input that does not exist must leave the output untouched in the same way.
  const auto missing = Run("import-eibi " + Quoted(dir + "/none.csv") + " " + Quoted(out));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("file not found"), std::string::npos) << missing.err;
  EXPECT_EQ(ReadBytes(out), RadioAlphaFile());
}

TEST_F(KestrelStmExchangeTest, WrongArgumentsShowTheUsage) {
  const std::string csv = Quoted(FixturePath("all_day.csv"));
  // In order: no output path, an unknown option, an option without its value, a date not written
  // as year-month-day, no path at all, no output path for import-csv, and two paths where merge
  // takes three.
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
  // Checked once after the loop, which is enough because nothing in the loop removes the file.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(KestrelStmExchangeTest, ExportedAndImportedAgainIsTheSameFile) {
  // An ASSERT, since the file made here is one of the two originals below; without it the second
  // round trip would have nothing to export.
  ASSERT_EQ(ImportEibi("latin1_name.csv").exit_code, 0);
  WriteBytes(path, RadioAlphaFile());
  for (const std::string& original : {path, out}) ExpectRoundTrip(original, "1 station");
}

TEST_F(KestrelStmExchangeTest, TheSampleAndNamesOfEveryByteRoundTripByteForByte) {
  const std::string sample = dir + "/SAMPLE.STM";
  const std::string sample_text =
      (std::filesystem::path(KESTREL_SOURCE_DIR) / "data" / "sample-stations.txt").string();
  // The sample is built from its text source by another of the project's tools. If that tool is
  // not found, or fails, the test ends here, as there would be no sample to convert.
  const std::string maker = kestrel_test::ToolPath("make-sample-stations");
  ASSERT_FALSE(maker.empty());
  ASSERT_EQ(RunTool(maker, Quoted(sample_text) + " " + Quoted(sample), dir).exit_code, 0);

  // Names and countries with the letters of code page 437 ("Ä", "á"), its
  // box drawing and Greek, and control bytes.
  const std::string names = dir + "/NAMES.STM";
  stations::StationListType list;
  // The third entry mixes box drawing and Greek with control bytes, among them an escape sequence
  // that a terminal would act on. The last has a tab, a backslash, quotes, a comma and a
  // semicolon, which would break the CSV's fields or its escapes if they were written as they are.
  const char* texts[][2] = {{"\x8Egypten Radio", "\x8Egypten"},
                            {"R\xA0"
                             "dio Tupi",
                             "Brasil"},
                            {"\xC9\xCD\xBB \xE0\xE1\xE2", "\x01\x1B[2J\x7F\xFF"},
                            {"Tab\there", "\\ \"q\" ,;"}};
  for (const auto& text : texts) {
    stations::Station* s = kestrel_test::MakeStation(text[0], 9410.0);
    s->Country.SetText(text[1]);
    list.Append(s);
  }
  stations::StationFileProblem problem;
  // Written through the library and not by import-csv, so the original bytes do not depend on the
  // importer that the round trip puts to the test.
  ASSERT_TRUE(stations::WriteStations(names, list, problem)) << problem.what;

  ExpectRoundTrip(sample, "30 stations");
  const std::string csv = ExpectRoundTrip(names, "4 stations");
  // The letters, box drawing and Greek are UTF-8 text a spreadsheet shows;
  // the control bytes and the blank 0xFF are escapes.
  EXPECT_NE(csv.find(",\"\u00C4gypten Radio\",\"\u00C4gypten\","), std::string::npos) << csv;
  EXPECT_NE(csv.find(",\"R\u00E1dio Tupi\","), std::string::npos) << csv;
  // The bytes 0xC9 0xCD 0xBB become the box characters U+2554, U+2550 and U+2557. The byte 0x01
  // becomes the four characters \x01, while the printable "[2J" after the escape byte stays as it
  // is.
  EXPECT_NE(csv.find(",\"\u2554\u2550\u2557 \u03B1\u00DF\u0393\",\"\\x01\\x1B[2J\\x7F\\xFF\","),
            std::string::npos)
      << csv;
}

TEST_F(KestrelStmExchangeTest, ImportCsvTakesWhatASpreadsheetWritesBack) {
  const std::string csv = dir + "/stations.csv";
  // This differs from the tool's own export in ways a spreadsheet may bring in: a byte order mark,
  // CRLF line ends, fields without quotes and hours without a leading zero. Both lines carry
  // station number 1, so they make one station with two hours.
  const std::string text =
      "\xEF\xBB\xBFstation,name,country,date,dst,hour,column,khz,spare\r\n"
      "1,\u00C4gypten Radio,\u00C4gypten,1991-12-31,no,0,1,9410,\r\n"
      "1,\u00C4gypten Radio,\u00C4gypten,1991-12-31,no,7,2,6175.5,\r\n";
  WriteBytes(csv, Bytes(text.begin(), text.end()));
  const auto run = Run("import-csv " + Quoted(csv) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, out + ": 1 station\n");
  // Reading the result back shows that the values arrived and not only that the import ended well:
  // hour 7 is shown as 07 and 6175.5 as 6175.50.
  const auto dump = Run("dump " + Quoted(out));
  EXPECT_EQ(dump.out,
            "Station 1: \u00C4gypten Radio\n"
            "Country: \u00C4gypten\n"
            "Date: 1991-12-31\n"
            "Daylight saving: no\n"
            "00: 9410.00\n"
            "07: 6175.50\n");
}

TEST_F(KestrelStmExchangeTest, ImportCsvStopsAtABadLineAndWritesNothing) {
  const std::string csv = dir + "/stations.csv";
  const std::string good =
      "station,name,country,date,dst,hour,column,khz,spare\n"
      "1,\"A\",\"B\",1991-12-31,no,00,1,9410,\"\"\n";
  // The kHz cases lie on both sides of the permitted range, and the last two differ only in
  // whether the message says "field" or "fields".
  const struct {
    std::string line;
    std::string why;
  } cases[] = {
      {"1,\"A\",\"B\",1991-12-31,no,25,1,9410,\"\"", "the hour \"25\" is not 00 to 23 or primary"},
      {"1,\"A\",\"B\",1991-12-31,no,01,1,999999,\"\"",
       "the kHz \"999999\" is outside 0 to 456000 kHz, the frequencies a station holds"},
      {"1,\"A\",\"B\",1991-12-31,no,01,1,-1,\"\"",
       "the kHz \"-1\" is outside 0 to 456000 kHz, the frequencies a station holds"},
      {"1,\"A\"", "it has 2 fields, not 9"},
      {"1", "it has 1 field, not 9"},
  };
  for (const auto& c : cases) {
    const std::string text = good + c.line + "\n";
    WriteBytes(csv, Bytes(text.begin(), text.end()));
    const auto run = Run("import-csv " + Quoted(csv) + " " + Quoted(out));
    EXPECT_EQ(run.exit_code, 1) << c.line;
    EXPECT_EQ(run.err, "kestrel-stm: " + csv + ": line 3: " + c.why + "\n");
    EXPECT_FALSE(std::filesystem::exists(out)) << c.line;
  }
}

TEST_F(KestrelStmExchangeTest, ADirectoryToReadIsSaidToBeOne) {
  const std::string folder = dir + "/folder";
  std::filesystem::create_directory(folder);
  // Every command that reads a file must give the same message. merge gets the folder twice but
  // reports it once, so it stops at the first input it cannot read.
  const std::string commands[] = {
      "dump " + Quoted(folder),
      "check " + Quoted(folder),
      "export-csv " + Quoted(folder),
      "import-csv " + Quoted(folder) + " " + Quoted(out),
      "import-eibi " + Quoted(folder) + " " + Quoted(out),
      "merge " + Quoted(folder) + " " + Quoted(folder) + " " + Quoted(out),
  };
  for (const std::string& arguments : commands) {
    const auto run = Run(arguments);
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(run.err, "kestrel-stm: " + folder + ": is a directory\n") << arguments;
    EXPECT_FALSE(std::filesystem::exists(out)) << arguments;
  }
}

// A file that is no station file is said to be none, and a CSV which
// command reads it, by every command that reads station files.
TEST_F(KestrelStmExchangeTest, AFileThatIsNoStationFileIsSaidToBeNone) {
  WriteBytes(path, RadioAlphaFile());
  const auto exported = Run("export-csv " + Quoted(path));
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  const std::string station_csv = dir + "/stations.csv";
  WriteBytes(station_csv, Bytes(exported.out.begin(), exported.out.end()));
  const std::string headless = dir + "/headless.csv";
  const std::string headless_text = "6000;0000-0100;;G;Radio;E;Eu;;;;\n";
  WriteBytes(headless, Bytes(headless_text.begin(), headless_text.end()));
  const std::string notes = dir + "/notes.txt";
  WriteBytes(notes, Bytes{'h', 'i', '\n'});
  const std::string eibi = FixturePath("all_day.csv");
  const std::string csv_said =
      "is not a station file but a station CSV: kestrel-stm import-csv makes a station file of it";
  const std::string eibi_said =
      "is not a station file but an EiBi schedule: kestrel-stm import-eibi makes a station file "
      "of it, and now and whatson read it as it is";
  const std::string headless_said =
      "is not a station file, nor an EiBi schedule: its first line is not the header "
      "\"kHz:75;Time(UTC):93;...\"";
  const struct {
    std::string file, said;
  } files[] = {
      {station_csv, csv_said},
      {eibi, eibi_said},
      {headless, headless_said},
      {notes, "is not a station file"},
  };
  for (const auto& f : files) {
    const std::string file = Quoted(f.file);
    std::vector<std::string> commands = {
        "dump " + file,
        "check " + file,
        "export-csv " + file,
        "merge " + file + " " + Quoted(path) + " " + Quoted(out),
        "merge " + Quoted(path) + " " + file + " " + Quoted(out),
    };
    if (f.file != eibi) {
      commands.push_back("now " + file + " --hour 0");
      commands.push_back("whatson 9410 " + file + " --hour 0");
    }
    for (const std::string& command : commands) {
      const auto run = Run(command);
      EXPECT_EQ(run.exit_code, 1) << command;
      EXPECT_EQ(run.out, "") << command;
      EXPECT_EQ(run.err, "kestrel-stm: " + f.file + ": " + f.said + "\n") << command;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(KestrelStmExchangeTest, MergeKeepsBothInNameOrderTheSecondReplacingTheFirst) {
  const std::string a = dir + "/A.STM";
  const std::string b = dir + "/B.STM";
  // Imported without filters, the first file holds Radio Gone and Radio Here and the second Radio
  // Good. No name is shared, so the first merge keeps 2, replaces 0 and adds 1.
  ASSERT_EQ(Run("import-eibi " + Quoted(FixturePath("inactive.csv")) + " " + Quoted(a)).exit_code,
            0);
  ASSERT_EQ(Run("import-eibi " + Quoted(FixturePath("bad_line.csv")) + " " + Quoted(b)).exit_code,
            0);
  const auto run = Run("merge " + Quoted(a) + " " + Quoted(b) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, out + ": 3 stations (2 kept from " + a + ", 0 replaced, 1 from " + b + ")\n");
  EXPECT_EQ(StationNamesIn(out),
            (std::vector<std::string>{"Radio Gone", "Radio Good", "Radio Here"}));

  // The output is also the first input here, so it must be read in full before it is written.
  // Radio Good is now in both files: 2 are kept and 1 replaced, and there are still three
  // stations, not four.
  const auto replacing = Run("merge " + Quoted(out) + " " + Quoted(b) + " " + Quoted(out));
  EXPECT_EQ(replacing.exit_code, 0) << replacing.err;
  EXPECT_NE(replacing.out.find("2 kept from " + out + ", 1 replaced"), std::string::npos)
      << replacing.out;
  EXPECT_EQ(StationNamesIn(out),
            (std::vector<std::string>{"Radio Gone", "Radio Good", "Radio Here"}));

  // The first input is good and only the second is missing; the message must name the file that
  // failed.
  const auto broken =
      Run("merge " + Quoted(a) + " " + Quoted(dir + "/none.STM") + " " + Quoted(out));
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.err.find("none.STM: cannot be opened (file not found)"), std::string::npos)
      << broken.err;
}

}  // namespace

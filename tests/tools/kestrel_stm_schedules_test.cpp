// kestrel-stm's importers of the other public schedules run as the built
// tool: import-hfcc (a season's main file or its folder, with or without
// its side tables) and import-aoki, each making a station file that check
// accepts, and each refusing a file of another kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::FixturePath;
using kestrel_test::Quoted;
using kestrel_test::RunTool;
using kestrel_test::StationNamesIn;

class KestrelStmSchedulesTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmSchedulesTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    out = dir + "/OUT.STM";
  }
  kestrel_test::ToolRun Run(const std::string& arguments) { return RunTool(tool, arguments, dir); }
  // `out` is a station file that check accepts, holding `stations`.
  void ExpectCheckedStations(const std::string& stations) {
    const auto check = Run("check " + Quoted(out));
    EXPECT_EQ(check.exit_code, 0) << check.err;
    EXPECT_EQ(check.out, out + ": " + stations + ", reads correctly\n");
  }
  std::string out;
};

const std::vector<std::string> kHfccStations = {"BBC World Service", "Deutsche Welle",
                                                "R\xA0"
                                                "dio Nacional da",
                                                "Vanuatu Broadcast", "XXX"};

TEST_F(KestrelStmSchedulesTest, ImportHfccReadsTheMainFileOrTheFolderHoldingIt) {
  for (const std::string& given : {FixturePath("hfcc"), FixturePath("hfcc/A26all00.TXT")}) {
    SCOPED_TRACE(given);
    std::filesystem::remove(out);
    const auto run = Run("import-hfcc " + Quoted(given) + " " + Quoted(out));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              out + ": 5 stations from 5 entries of 5 (4 lines skipped, 0 frequencies dropped)\n");
    const std::string main = FixturePath("hfcc") + "/A26all00.TXT";
    EXPECT_NE(run.err.find("kestrel-stm: " + main +
                           ": line 4 skipped: the frequency \"6\" is a band in MHz, not a "
                           "frequency\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("beside it"), std::string::npos) << run.err;
    EXPECT_EQ(StationNamesIn(out), kHfccStations);
    ExpectCheckedStations("5 stations");
  }
  // The broadcast past midnight is in the hours on both sides of it, and
  // the country is the administration's.
  const auto dump = Run("dump " + Quoted(out));
  const std::size_t bbc = dump.out.find("Station 1: BBC World Service\nCountry: Singapore\n");
  ASSERT_NE(bbc, std::string::npos) << dump.out;
  const std::string station = dump.out.substr(bbc, dump.out.find("Station 2") - bbc);
  EXPECT_NE(station.find("00: 9740.00\n23: 9740.00\n--: 9740.00\n"), std::string::npos) << station;
}

TEST_F(KestrelStmSchedulesTest, WithoutSideTablesTheCodesStandForTheNames) {
  const std::string main = FixturePath("hfcc_bare/B25all00.TXT");
  const auto run = Run("import-hfcc " + Quoted(main) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string where = "kestrel-stm: " + main + ": ";
  EXPECT_EQ(run.err,
            where + "no broadcas.txt beside it: the broadcaster codes stand for their names\n" +
                where + "no site.txt beside it: the site codes stand for their names\n" + where +
                "no language.txt beside it: the language codes stand for their names\n" + where +
                "no admin.txt beside it: the administration codes stand for their names\n" + where +
                "line 3 skipped: the frequency \"6\" is a band in MHz, not a frequency\n");
  EXPECT_EQ(StationNamesIn(out), std::vector<std::string>{"BBC"});
  ExpectCheckedStations("1 station");
}

TEST_F(KestrelStmSchedulesTest, ImportAokiWritesTheListsStations) {
  const std::string list = FixturePath("aoki_userlist.txt");
  const auto run = Run("import-aoki " + Quoted(list) + " " + Quoted(out));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            out + ": 5 stations from 5 entries of 5 (2 lines skipped, 0 frequencies dropped)\n");
  EXPECT_NE(run.err.find(list + ": line 8 skipped: the time \"2500-0100\" is not a span "
                                "HHMM-HHMM\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(": the station \"R\u00E1dio Clube do Par\u00E1\" is named \"R\u00E1dio "
                         "Clube do Pa\"\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(StationNamesIn(out), (std::vector<std::string>{"BIBLE VOICE BCN R", "Radio Havana Cuba",
                                                           "R\xA0"
                                                           "dio Clube do Pa",
                                                           "R\xA0"
                                                           "dio Voz Mission",
                                                           "WBCQ The Planet R"}));
  ExpectCheckedStations("5 stations");
}

// Each importer says what the file is instead and writes nothing; a folder
// without a season file, or with two, is refused so.
TEST_F(KestrelStmSchedulesTest, AFileOfAnotherKindIsRefused) {
  const std::string two = dir + "/two";
  std::filesystem::create_directory(two);
  std::filesystem::copy_file(FixturePath("hfcc/A26all00.TXT"), two + "/A26all00.TXT");
  std::filesystem::copy_file(FixturePath("hfcc_bare/B25all00.TXT"), two + "/b25ALL00.txt");
  const std::string aoki = FixturePath("aoki_userlist.txt");
  const std::string hfcc = FixturePath("hfcc/A26all00.TXT");
  const std::string eibi = FixturePath("bad_line.csv");
  const std::string table = FixturePath("hfcc/site.txt");
  const struct {
    std::string command, path, err;
  } cases[] = {
      {"import-hfcc", aoki, aoki + ": is not an HFCC season file but an Aoki list"},
      {"import-hfcc", eibi, eibi + ": is not an HFCC season file but an EiBi schedule"},
      {"import-hfcc", table,
       table + ": is not an HFCC season file: its first line that is no comment is not in the "
               "season file's columns (FREQ 1-5, START 7-10, STOP 12-15)"},
      {"import-hfcc", FixturePath(""),
       FixturePath("") +
           ": the folder holds no HFCC season file (A26all00.TXT, B26all00.TXT, ...)"},
      {"import-hfcc", two,
       two + ": the folder holds several HFCC season files (A26all00.TXT, b25ALL00.txt): name "
             "the one to read"},
      {"import-aoki", hfcc, hfcc + ": is not an Aoki list but an HFCC season file"},
      {"import-aoki", table,
       table + ": is not an Aoki list: it has no title \"... Shortwave Frequency List ...\" nor "
               "header \"FRE STATION UTC ...\""},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.command + " " + Quoted(c.path) + " " + Quoted(out));
    EXPECT_EQ(run.exit_code, 1) << c.command << " " << c.path;
    EXPECT_EQ(run.err, "kestrel-stm: " + c.err + "\n");
    EXPECT_FALSE(std::filesystem::exists(out)) << c.command << " " << c.path;
  }
}

// A schedule of either kind given where a station file is read is named,
// with the command that reads it.
TEST_F(KestrelStmSchedulesTest, ASeasonOrAListIsNoStationFileAndTheCommandToImportItIsNamed) {
  const std::string hfcc = FixturePath("hfcc/A26all00.TXT");
  const std::string aoki = FixturePath("aoki_userlist.txt");
  const struct {
    std::string path, err;
  } cases[] = {
      {hfcc, hfcc + ": is not a station file but an HFCC season file: kestrel-stm import-hfcc "
                    "makes a station file of it, and now and whatson read it as it is"},
      {aoki, aoki + ": is not a station file but an Aoki list: kestrel-stm import-aoki makes a "
                    "station file of it, and now and whatson read it as it is"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"check ", "dump "}) {
      const auto run = Run(command + Quoted(c.path));
      EXPECT_EQ(run.exit_code, 1) << command << c.path;
      EXPECT_EQ(run.err, "kestrel-stm: " + c.err + "\n") << command;
    }
  }
}

// now and whatson read a season (its main file or its folder) and a list as
// they read an EiBi schedule: each line dated, with its language and target.
TEST_F(KestrelStmSchedulesTest, NowAndWhatsonReadASeasonAndAList) {
  const std::string hfcc = FixturePath("hfcc");
  const std::string aoki = FixturePath("aoki_userlist.txt");
  const struct {
    std::string arguments, out;
  } cases[] = {
      {"now " + Quoted(hfcc) + " --at 2026-06-07T23:00 --next 1 --csv",
       "date,utc,khz,station,country,language,target,on_air\n"
       "2026-06-07,23,9740.00,\"BBC World Service\",\"Singapore\",\"English\",\"54,55\",yes\n"
       "2026-06-08,00,9740.00,\"BBC World Service\",\"Singapore\",\"English\",\"54,55\",yes\n"},
      {"now " + Quoted(hfcc + "/A26all00.TXT") + " --at 2026-06-07T06:00 --lang Fra --csv",
       "date,utc,khz,station,country,language,target,on_air\n"
       "2026-06-07,06,15120.00,\"Deutsche Welle\",\"Germany\",\"French\",\"46,47\",yes\n"},
      // After the season's stop date nothing of it is on the air.
      {"now " + Quoted(hfcc) + " --at 2026-11-01T23:00 --csv", ""},
      // Sunday's broadcast past midnight, on Monday.
      {"now " + Quoted(aoki) + " --at 2026-06-08T00:00 --station havana --csv",
       "date,utc,khz,station,country,language,target,on_air\n"
       "2026-06-08,00,6000.00,\"Radio Havana Cuba\",\"Cuba\",\"Spanish\",\"\",yes\n"},
      {"whatson 5905 " + Quoted(aoki) + " --at 2026-06-03T19:00 --csv",
       "date,utc,khz,station,country,language,target,offset_khz,hours_away,on_air\n"
       "2026-06-03,19,5900.00,\"BIBLE VOICE BCN Radio Dardasha7\",\"Bulgaria\",\"Arabic\",\"\","
       "-5.00,0,yes\n"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, c.out.empty() ? 1 : 0) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

}  // namespace

// Files of every kind asked at once: a station file, an HFCC season's
// folder, an Aoki list and an EiBi schedule, each told by its contents. A
// broadcast that two give alike is one line naming both sources; the
// sites' distance and bearing are shown from the listener's place, which
// --within narrows to.
class KestrelStmMixedTest : public KestrelStmSchedulesTest {
 protected:
  void SetUp() override {
    KestrelStmSchedulesTest::SetUp();
    if (IsSkipped()) return;
    const auto imported = Run("import-eibi " + Quoted(eibi) + " " + Quoted(out));
    ASSERT_EQ(imported.exit_code, 0) << imported.err;
  }
  void TearDown() override { unsetenv("KESTREL_QTH"); }
  const std::string hfcc = Quoted(FixturePath("hfcc"));
  const std::string aoki = Quoted(FixturePath("aoki_userlist.txt"));
  const std::string eibi = FixturePath("mixed_sources.csv");
};

TEST_F(KestrelStmMixedTest, SeveralFilesOfAnyKindsAreOneAnswerWithTheirSources) {
  const std::string all = hfcc + " " + aoki + " " + Quoted(eibi);
  const struct {
    std::string arguments, out;
  } cases[] = {
      {"now " + all + " --at 2026-06-07T23:00 --csv",
       "date,utc,khz,station,country,language,target,on_air,source\n"
       "2026-06-07,23,6000.00,\"Radio Havana Cuba\",\"Cuba\",\"S\",\"SAm\",yes,EiBi+Aoki\n"
       "2026-06-07,23,7490.00,\"WBCQ\",\"United States\",\"E\",\"NAm\",yes,EiBi+Aoki\n"
       "2026-06-07,23,9665.00,\"R\xC3\xA1"
       "dio Voz Mission\xC3\xA1ria\",\"Brazil\",\"Portuguese\",\"\","
       "yes,Aoki\n"
       "2026-06-07,23,9740.00,\"BBC World Service\",\"Singapore\",\"E\",\"SEA\",yes,EiBi+HFCC\n"
       "2026-06-07,23,9740.00,\"Radio Thailand\",\"Thailand\",\"E\",\"SEA\",yes,EiBi\n"
       "2026-06-07,23,5800.00,\"Pirate Relay\",\"United States\",\"E\",\"NAm\",maybe,EiBi\n"},
      // The listener in JO62 (Berlin): each site with coordinates.
      {"now " + all + " --at 2026-06-07T23:00 --khz 6000-9700 --qth JO62",
       "UTC      kHz  Station                Country        Lang        Target  Site             km"
       "  Bearing  Src\n"
       "23   6000.00  Radio Havana Cuba      Cuba           S           SAm     Bauta          8362"
       "      289  EiBi+Aoki\n"
       "23   7490.00  WBCQ                   United States  E           NAm     Monticello ME  5584"
       "      297  EiBi+Aoki\n"
       "23   9665.00  R\xC3\xA1"
       "dio Voz Mission\xC3\xA1ria  Brazil         Portuguese          "
       "Camboriú                      Aoki\n"},
      {"now " + all + " --at 2026-06-07T23:00 --qth JO62 --within 6000 --csv",
       "date,utc,khz,station,country,language,target,on_air,site,km,bearing,source\n"
       "2026-06-07,23,7490.00,\"WBCQ\",\"United States\",\"E\",\"NAm\",yes,\"Monticello ME\",5584,"
       "297,EiBi+Aoki\n"},
      // A station file beside them; one kind alone has no source column.
      {"whatson 9740 " + Quoted(out) + " " + hfcc + " " + Quoted(eibi) +
           " --at 2026-06-07T23:00 --csv",
       "date,utc,khz,station,country,language,target,offset_khz,hours_away,on_air,source\n"
       "2026-06-07,23,9740.00,\"BBC World Service\",\"Singapore\",\"E\",\"SEA\",0.00,0,yes,"
       "STM+EiBi+HFCC\n"
       "2026-06-07,23,9740.00,\"Radio Thailand\",\"Thailand\",\"E\",\"SEA\",0.00,0,yes,"
       "STM+EiBi\n"},
      {"now " + hfcc + " " + hfcc + " --at 2026-06-07T23:00 --csv",
       "date,utc,khz,station,country,language,target,on_air\n"
       "2026-06-07,23,9740.00,\"BBC World Service\",\"Singapore\",\"English\",\"54,55\",yes\n"},
      {"now " + all + " --at 2026-06-07T23:00 --maybe --csv",
       "date,utc,khz,station,country,language,target,on_air,source\n"
       "2026-06-07,23,5800.00,\"Pirate Relay\",\"United States\",\"E\",\"NAm\",maybe,EiBi\n"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
}

TEST_F(KestrelStmMixedTest, TheListenersPlaceComesFromTheVariableAndWithinNeedsOne) {
  const std::string asked = "now " + aoki + " --at 2026-06-07T23:00 --station WBCQ --csv";
  const std::string located =
      "date,utc,khz,station,country,language,target,on_air,site,km,bearing\n"
      "2026-06-07,23,7490.00,\"WBCQ The Planet Radio Station\",\"United States\",\"English\",\"\","
      "yes,\"Monticello ME\",5584,297\n";
  setenv("KESTREL_QTH", "JO62", 1);
  auto run = Run(asked);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, located);
  // --qth wins over the variable.
  run = Run(asked + " --qth 40.7,-74.0");
  EXPECT_NE(run.out.find("Monticello ME\",793,"), std::string::npos) << run.out;
  setenv("KESTREL_QTH", "nowhere", 1);
  run = Run(asked);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "kestrel-stm: $KESTREL_QTH: \"nowhere\" is not a Maidenhead locator (JO62) or LAT,LON "
            "in degrees");
  unsetenv("KESTREL_QTH");
  run = Run(asked + " --within 100");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "kestrel-stm: --within: needs the listener's place: --qth or $KESTREL_QTH");
  run = Run(asked + " --qth XX99zz");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
            "kestrel-stm: --qth: \"XX99zz\" is not a Maidenhead locator (JO62) or LAT,LON in "
            "degrees");
  // Nothing within the distance.
  run = Run(asked + " --qth JO62 --within 100");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("kestrel-stm: " + FixturePath("aoki_userlist.txt") +
                         ": no station within the distance on the air at 23 UTC on 2026-06-07\n"),
            std::string::npos)
      << run.err;
}

TEST_F(KestrelStmMixedTest, LogFindsTheStationInMixedSchedulesAsOne) {
  const std::string log = dir + "/receptions.csv";
  const auto run = Run("log --sinpo 45444 --khz 7490 --at 2026-06-07T23:10 --schedule " + aoki +
                       " --schedule " + Quoted(eibi) + " --log " + Quoted(log));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("SINPO 45444  WBCQ (E, NAm) in "), std::string::npos) << run.out;
}

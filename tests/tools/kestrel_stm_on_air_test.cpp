// kestrel-stm now and whatson run as the built tool, on station files and
// EiBi schedules of a few lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::Quoted;
using kestrel_test::RunTool;
using kestrel_test::WriteBytes;

// One entry of a station's frequency grid. Rows 0 to 23 are the UTC hours and row 24 holds the
// primaries, which belong to no hour. Slots are counted from 1 here.
struct Cell {
  int row, slot;
  double khz;
};

// SetUp leaves two inputs for the tests: a station file at `path`, written with the program's own
// writer, and an EiBi schedule at `eibi`. The expected tables depend on both, so a station or row
// added here can change the results of several tests.
class KestrelStmOnAirTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmOnAirTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    stations::StationListType list;
    // The stations are not in frequency order, so at 23 UTC Radio Alpha, added first, must be
    // listed last. Its primary of 6175 kHz lies in the 49 metre band but in no hour.
    Add(list, "Radio Alpha", "Utopia", {{0, 1, 9410}, {23, 1, 9410}, {24, 1, 6175}});
    // 9415 at 14 UTC is the one entry for that hour, which the offset and tolerance checks of
    // whatson rely on. In the name after this one the literal is split before "Evil" because E is
    // a hex digit: "\x07E" would be the single character 0x7E.
    Add(list, "Night Owl", "Nocturnia", {{0, 1, 5995.25}, {23, 2, 5995.25}, {14, 1, 9415}});
    // A name and a country full of terminal controls: escape, bell, CR.
    Add(list,
        "\x1B[2J\x07"
        "Evil",
        "\r\x1B]0;x\x07", {{23, 1, 7300}});
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    list.DisposeAll();
    eibi = dir + "/sked-b26.csv";
    // The two Monday rows differ in whether they cross midnight: Early ends at 01:00 on Monday,
    // Late runs from Monday 23:00 to Tuesday 01:00. The 8 in the ninth field marks the inactive
    // entry. Friday Morning is there to be listed if local time is mistaken for UTC.
    const std::string text = std::string(kestrel_test::kEibiHeader) +
                             "6000;0000-0100;Mo;G;Monday Early;E;Eu;;;;\n"
                             "6010;2300-0100;Mo;G;Monday Late;E,F;WAf;;;;\n"
                             "6020;0000-0100;;D;Inactive;G;Eu;;8;;\n"
                             "9410;2300-2400;Th;USA;Thursday Night;E;NAm;;;;\n"
                             "9420;0800-0900;Fr;USA;Friday Morning;E;NAm;;;;\n";
    WriteBytes(eibi, Bytes(text.begin(), text.end()));
  }
  // Defaults are set first so that they cannot overwrite the name, country and cells given here.
  // The list keeps the pointer made with new, which is why SetUp ends with DisposeAll.
  static void Add(stations::StationListType& list, const std::string& name,
                  const std::string& country, std::initializer_list<Cell> cells) {
    auto* s = new stations::Station;
    s->SetNewStationDefaults();
    s->Name.SetText(name);
    s->Country.SetText(country);
    for (const Cell& c : cells) s->Grid.At(c.row, c.slot) = stations::Real6::FromDouble(c.khz);
    list.Append(s);
  }
  // The arguments are one string, so a path inside it has to go through Quoted.
  kestrel_test::ToolRun Run(const std::string& arguments) { return RunTool(tool, arguments, dir); }
  std::string eibi;
};

TEST_F(KestrelStmOnAirTest, NowListsTheHoursByFrequencyInColumns) {
  // The hour after 23 wraps to 00. Rows follow the order of the hours asked for, then the
  // frequency. Columns are padded by glyphs shown, not bytes: the arrow takes three bytes in UTF-8
  // but one column.
  const auto run = Run("now " + Quoted(path) + " --hour 23 --next 1");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Controls are shown as the glyphs the program draws for them.
  EXPECT_EQ(run.out,
            "UTC      kHz  Station      Country\n"
            "23   5995.25  Night Owl    Nocturnia\n"
            "23   7300.00  \u2190[2J\u2022Evil    \u266A\u2190]0;x\u2022\n"
            "23   9410.00  Radio Alpha  Utopia\n"
            "00   5995.25  Night Owl    Nocturnia\n"
            "00   9410.00  Radio Alpha  Utopia\n");
  // Where char is signed, the bytes of the UTF-8 glyphs are negative; without the cast they would
  // fail the comparison with 0x20.
  for (char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);

  // The range includes its upper end, so 9410 is listed while 5995.25 falls below it. CSV writes
  // controls as \x escapes instead of glyphs.
  const auto csv = Run("now " + Quoted(path) + " --csv --hour 23 --khz 7000-9410");
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "utc,khz,station,country\n"
            "23,7300.00,\"\\x1B[2J\\x07Evil\",\"\\x0D\\x1B]0;x\\x07\"\n"
            "23,9410.00,\"Radio Alpha\",\"Utopia\"\n");
}

TEST_F(KestrelStmOnAirTest, NowWithNothingOnTheAirSaysSoAndEndsWithOne) {
  const struct {
    std::string arguments;
    std::string said;
  } cases[] = {
      {"--hour 5", "no station on the air at 05 UTC"},
      // The primaries are no hour of the day.
      {"--hour 5 --band 49 --next 2", "no station on the air at 05 UTC or the 2 hours after it"},
      {"--hour 23 --station nobody", "no station on the air at 23 UTC"},
  };
  for (const auto& c : cases) {
    const auto run = Run("now " + Quoted(path) + " " + c.arguments);
    EXPECT_EQ(run.exit_code, 1) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, "kestrel-stm: " + path + ": " + c.said + "\n") << c.arguments;
  }
}

TEST_F(KestrelStmOnAirTest, WhatsOnGivesTheNearestOrTheHoursAround) {
  // The offset is the station's frequency less the one asked for: 9415 - 9412 = +3.00.
  const auto near = Run("whatson 9412 " + Quoted(path) + " --hour 14");
  EXPECT_EQ(near.exit_code, 0) << near.err;
  EXPECT_EQ(near.out,
            "UTC      kHz    Off  Station    Country\n"
            "14   9415.00  +3.00  Night Owl  Nocturnia\n");

  // 9415 is exactly 5 kHz from 9420, so 4.99 misses it and 5 takes it: the tolerance is inclusive.
  const auto edge = Run("whatson 9420 " + Quoted(path) + " --hour 14 --tolerance 4.99");
  EXPECT_EQ(edge.exit_code, 1);
  const auto on_edge = Run("whatson 9420 " + Quoted(path) + " --hour 14 --tolerance 5");
  EXPECT_EQ(on_edge.exit_code, 0) << on_edge.err;
  EXPECT_NE(on_edge.out.find("9415.00  -5.00  Night Owl"), std::string::npos) << on_edge.out;

  // Nothing at 03 UTC: the nearest hour that has one, marked, and 1.
  const auto around = Run("whatson 9410 " + Quoted(path) + " --hour 3");
  // 9410 is on at 00 and 23 UTC, 3 and 4 hours before 03, so just the 00 row is shown. The exit
  // code is 1 even though rows are printed, since the hour asked for had none.
  EXPECT_EQ(around.exit_code, 1);
  EXPECT_EQ(around.out,
            "UTC      kHz   Off  Station      Country  When\n"
            "00   9410.00  0.00  Radio Alpha  Utopia   3 hours earlier\n");
  EXPECT_EQ(around.err, "kestrel-stm: " + path +
                            ": no station within 5.00 kHz of 9410.00 kHz at 03 UTC; shown are the "
                            "nearest hours that have one\n");
  // In CSV a negative hours_away means earlier.
  const auto csv = Run("whatson 9410 " + Quoted(path) + " --hour 3 --csv");
  EXPECT_EQ(csv.out,
            "utc,khz,station,country,offset_khz,hours_away\n"
            "00,9410.00,\"Radio Alpha\",\"Utopia\",0.00,-3\n");

  // No hour is given, yet the result does not depend on the clock: the highest frequency in the
  // file is 9415 kHz.
  const auto none = Run("whatson 20000 " + Quoted(path));
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "kestrel-stm: " + path + ": no station within 5.00 kHz of 20000.00 kHz in any hour\n");
}

TEST_F(KestrelStmOnAirTest, AnEibiScheduleIsAskedForItsDaysAndShowsLanguageAndTarget) {
  // 2026-12-22 is a Tuesday: Monday Late runs on past midnight, Monday
  // Early is not on, the inactive entry never.
  const auto run = Run("now " + Quoted(eibi) + " --at 2026-12-21T23:59 --next 1");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "UTC      kHz  Station      Country         Lang  Target\n"
            "23   6010.00  Monday Late  United Kingdom  E,F   WAf\n"
            "00   6010.00  Monday Late  United Kingdom  E,F   WAf\n");
  const auto monday = Run("now " + Quoted(eibi) + " --at 2026-12-21T00:00 --csv --lang e");
  EXPECT_EQ(monday.out,
            "date,utc,khz,station,country,language,target,on_air\n"
            "2026-12-21,00,6000.00,\"Monday Early\",\"United Kingdom\",\"E\",\"Eu\",yes\n");
  const auto target =
      Run("whatson 6000 " + Quoted(eibi) + " --at 2026-12-22T00:10 --target waf --tolerance 10");
  EXPECT_EQ(target.exit_code, 0) << target.err;
  EXPECT_EQ(target.out,
            "UTC      kHz     Off  Station      Country         Lang  Target\n"
            "00   6010.00  +10.00  Monday Late  United Kingdom  E,F   WAf\n");
}

// EiBi writes its start and stop dates day first; a date past the 12th
// is a date, and a stop date may carry the month and year last heard.
TEST_F(KestrelStmOnAirTest, AnEibiScheduleIsAskedByItsDatesDayFirst) {
  const std::string dated = dir + "/dated.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "225;0705-0707;Mo-Fr;POL;Polskie Radio;E;EEu;;1;2706;3108[0622]\n"
                           "6145;2100-2300;24Dec;D;NDR Gruss an Bord;D;NAO;n;6;2412;2412\n"
                           "9420;1800-1900;;GRC;Winter Greece;Gr;Eu;;1;3010;0503\n"
                           "9430;2000-2100;;G;Until March;E;Eu;;1;;2903\n";
  WriteBytes(dated, Bytes(text.begin(), text.end()));
  const struct {
    const char* at;
    const char* station;  // "" for none on the air
  } cases[] = {
      {"2026-08-31T07:00", "Polskie Radio"},  // a Monday, the last day
      {"2026-09-01T07:00", ""},
      {"2026-12-24T21:00", "NDR Gruss an Bord"},
      {"2026-12-25T21:00", ""},
      {"2026-12-31T18:00", "Winter Greece"},
      {"2027-01-01T18:00", "Winter Greece"},
      {"2027-03-05T18:00", "Winter Greece"},
      {"2027-03-06T18:00", ""},
      // A stop date alone, in the winter season's schedule.
      {"2026-12-15T20:00", "Until March"},
      {"2027-03-29T20:00", "Until March"},
      {"2027-04-10T20:00", ""},
  };
  for (const auto& c : cases) {
    const auto run = Run("now " + Quoted(dated) + " --csv --at " + c.at);
    EXPECT_EQ(run.exit_code, *c.station == 0 ? 1 : 0) << c.at << ": " << run.err;
    EXPECT_EQ(run.out.find(c.station) != std::string::npos && !run.out.empty(), *c.station != 0)
        << c.at << ": " << run.out;
    // Every line was read: nothing is said of a skipped line.
    EXPECT_EQ(run.err.find("skipped"), std::string::npos) << c.at << ": " << run.err;
  }
}

// now, whatson and import-eibi say the lines they skipped: the first five with
// their reasons, and how many in all.
TEST_F(KestrelStmOnAirTest, SkippedLinesAreNeverDroppedInSilence) {
  const std::string broken = dir + "/broken.csv";
  std::string text = std::string(kestrel_test::kEibiHeader) +
                     "9410;1400-1500;;G;Good Radio;E;Eu;;;;\n";
  for (int day = 1; day <= 7; ++day) {
    text += "9420;1400-1500;;G;Bad Radio;E;Eu;;;3" + std::to_string(day) + "02;\n";
  }
  WriteBytes(broken, Bytes(text.begin(), text.end()));
  std::string said;
  for (int day = 1; day <= 5; ++day) {
    said += "kestrel-stm: " + broken + ": line " + std::to_string(day + 2) +
            " skipped: the start date \"3" + std::to_string(day) + "02\" is not a day DDMM\n";
  }
  said += "kestrel-stm: " + broken + ": 2 more lines skipped, 7 in all\n";
  const std::string out = Quoted(dir + "/OUT.STM");
  for (const std::string& command :
       {"now " + Quoted(broken) + " --at 2026-12-24T14:00",
        "whatson 9410 " + Quoted(broken) + " --at 2026-12-24T14:00",
        "import-eibi " + Quoted(broken) + " " + out}) {
    const auto run = Run(command);
    EXPECT_EQ(run.exit_code, 0) << command;
    EXPECT_EQ(run.err, said) << command;
  }
}

// A UTF-8 schedule's names are shown in their own script, whatever code
// page 437 lacks, the columns padded by the width a terminal gives them (two
// for a Chinese letter, none for a combining accent); a control character in
// them still never reaches the terminal.
TEST_F(KestrelStmOnAirTest, AnEibiSchedulesOwnTextIsShownInAnyScript) {
  const std::string scripts = dir + "/scripts.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "7310;1400-1500;;RUS;\u0420\u0430\u0434\u0438\u043E "
                           "\u0420\u043E\u0441\u0441\u0438\u0438;R;Eu;;;;\n"
                           "7320;1400-1500;;CHN;\u4E2D\u56FD\u4E4B\u58F0;C;As;;;;\n"
                           "7330;1400-1500;;GRC;\u03A6\u03C9\u03BD\u03AE \u03C4\u03B7\u03C2 "
                           "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1\u03C2;Gr;Eu;;;;\n"
                           "7340;1400-1500;;ARS;\u0625\u0630\u0627\u0639\u0629;A;ME;;;;\n"
                           "7350;1400-1500;;XYZ\u56FD;\x1B[2JEvil\u009B;E;Eu;;;;\n"
                           "7360;1400-1500;;B;Ra\u0301dio;P;SAm;;;;\n";
  WriteBytes(scripts, Bytes(text.begin(), text.end()));
  const auto run = Run("now " + Quoted(scripts) + " --at 2026-12-24T14:00");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "UTC      kHz  Station           Country       Lang  Target\n"
            "14   7310.00  \u0420\u0430\u0434\u0438\u043E \u0420\u043E\u0441\u0441\u0438\u0438"
            "      Russia        R     Eu\n"
            "14   7320.00  \u4E2D\u56FD\u4E4B\u58F0          China         C     As\n"
            "14   7330.00  \u03A6\u03C9\u03BD\u03AE \u03C4\u03B7\u03C2 "
            "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1\u03C2  Greece        Gr    Eu\n"
            "14   7340.00  \u0625\u0630\u0627\u0639\u0629             Saudi Arabia  A     ME\n"
            // ESC and the C1 control as the glyphs of their bytes.
            "14   7350.00  \u2190[2JEvil\u252C\u00A2        XYZ\u56FD         E     Eu\n"
            "14   7360.00  Ra\u0301dio             Brazil        P     SAm\n");
  for (char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
  EXPECT_EQ(run.out.find("\xC2\x9B"), std::string::npos);

  const auto near = Run("whatson 7322 " + Quoted(scripts) + " --at 2026-12-24T14:00 --tolerance 2");
  EXPECT_EQ(near.exit_code, 0) << near.err;
  EXPECT_EQ(near.out,
            "UTC      kHz    Off  Station   Country  Lang  Target\n"
            "14   7320.00  -2.00  \u4E2D\u56FD\u4E4B\u58F0  China    C     As\n");

  const auto csv = Run("now " + Quoted(scripts) + " --at 2026-12-24T14:00 --csv --khz 7320-7350");
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "date,utc,khz,station,country,language,target,on_air\n"
            "2026-12-24,14,7320.00,\"\u4E2D\u56FD\u4E4B\u58F0\",\"China\",\"C\",\"As\",yes\n"
            "2026-12-24,14,7330.00,\"\u03A6\u03C9\u03BD\u03AE \u03C4\u03B7\u03C2 "
            "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1\u03C2\",\"Greece\",\"Gr\",\"Eu\",yes\n"
            "2026-12-24,14,7340.00,\"\u0625\u0630\u0627\u0639\u0629\",\"Saudi Arabia\",\"A\","
            "\"ME\",yes\n"
            "2026-12-24,14,7350.00,\"\\x1B[2JEvil\\xC2\\x9B\",\"XYZ\u56FD\",\"E\",\"Eu\",yes\n");
}

// Irregular entries and days not known are maybe on the air: after the
// certain lines of each hour, marked in a last column; --maybe keeps only
// them; the CSV says yes or maybe of each line.
TEST_F(KestrelStmOnAirTest, MaybeAnswersComeAfterTheCertainOnesMarked) {
  const std::string sked = dir + "/maybe.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "6000;1400-1500;irr;USA;WBCQ;E;NAm;;;;\n"
                           "6100;1400-1500;;G;BBC;E;Eu;;;;\n"
                           "6200;1400-1500;Xy;D;Odd Days;G;Eu;;;;\n"
                           "6300;1500-1600;;G;BBC;E;Eu;;;;\n";
  WriteBytes(sked, Bytes(text.begin(), text.end()));
  const auto run = Run("now " + Quoted(sked) + " --at 2026-12-24T14:00 --next 1");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "UTC      kHz  Station   Country         Lang  Target  ?\n"
            "14   6100.00  BBC       United Kingdom  E     Eu\n"
            "14   6000.00  WBCQ      United States   E     NAm     maybe\n"
            "14   6200.00  Odd Days  Germany         G     Eu      maybe\n"
            "15   6300.00  BBC       United Kingdom  E     Eu\n");
  const auto only = Run("now " + Quoted(sked) + " --at 2026-12-24T14:00 --next 1 --maybe --csv");
  EXPECT_EQ(only.exit_code, 0) << only.err;
  EXPECT_EQ(only.out,
            "date,utc,khz,station,country,language,target,on_air\n"
            "2026-12-24,14,6000.00,\"WBCQ\",\"United States\",\"E\",\"NAm\",maybe\n"
            "2026-12-24,14,6200.00,\"Odd Days\",\"Germany\",\"G\",\"Eu\",maybe\n");
  const auto near = Run("whatson 6050 " + Quoted(sked) + " --at 2026-12-24T14:00 --tolerance 50");
  EXPECT_EQ(near.out,
            "UTC      kHz     Off  Station  Country         Lang  Target  ?\n"
            "14   6100.00  +50.00  BBC      United Kingdom  E     Eu\n"
            "14   6000.00  -50.00  WBCQ     United States   E     NAm     maybe\n");
  const auto none = Run("now " + Quoted(sked) + " --at 2026-12-24T15:00 --maybe");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "kestrel-stm: " + sked + ": no station maybe on the air at 15 UTC on 2026-12-24\n");
}

// A schedule saved by a spreadsheet: a byte order mark and CRLF line ends.
TEST_F(KestrelStmOnAirTest, AnEibiScheduleIsKnownByItsHeaderAfterAByteOrderMark) {
  const std::string saved = dir + "/saved.csv";
  std::string text = "\xEF\xBB\xBF";
  text += kestrel_test::kEibiHeader;
  text.back() = '\r';
  text += '\n';
  text += "9410;1400-1500;;G;Spreadsheet Radio;E;Eu;;;;\r\n";
  WriteBytes(saved, Bytes(text.begin(), text.end()));
  const auto run = Run("whatson 9410 " + Quoted(saved) + " --at 2026-12-24T14:00 --csv");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "date,utc,khz,station,country,language,target,offset_khz,hours_away,on_air\n"
            "2026-12-24,14,9410.00,\"Spreadsheet Radio\",\"United Kingdom\",\"E\",\"Eu\",0.00,0,"
            "yes\n");
}

// Without --hour or --at the hour and the day are the system clock's, in UTC
// whatever the local time zone: faketime fixes the clock the tool reads. Its
// library is preloaded ahead of a sanitizer build's runtime, which the
// sanitizer is told to accept; a faketime the whole suite runs under is left
// out, so that the tool reads this moment and not one of that.
TEST_F(KestrelStmOnAirTest, TheDefaultHourIsTheClocksInUtc) {
  if (std::system("command -v faketime >/dev/null 2>&1") != 0) GTEST_SKIP() << "no faketime";
  // 23:30 UTC on Thursday 24 December is 08:30 on Friday in Tokyo.
  const auto run = RunTool("/usr/bin/env",
                           "-u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED TZ=JST-9 "
                           "ASAN_OPTIONS=verify_asan_link_order=0 faketime "
                           "'2026-12-24 23:30:00 UTC' " +
                               Quoted(tool) + " now " + Quoted(eibi),
                           dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "UTC      kHz  Station         Country        Lang  Target\n"
            "23   9410.00  Thursday Night  United States  E     NAm\n");
}

TEST_F(KestrelStmOnAirTest, WrongUsageIsNamedAndEndsWithTwo) {
  const std::string file = Quoted(path);
  const struct {
    std::string arguments;
    std::string said;
  } cases[] = {
      {"now " + file + " --hour 24", "--hour: \"24\" is not a UTC hour 0 to 23"},
      {"now " + file + " --at 2026-12-24T14", "--at: \"2026-12-24T14\" is not a UTC time"},
      {"now " + file + " --at 2026-02-30T14:00", "--at: \"2026-02-30T14:00\" is not a UTC time"},
      // The hour after 23 is the next day's 00, never an hour 24.
      {"now " + file + " --at 2026-12-24T24:00", "--at: \"2026-12-24T24:00\" is not a UTC time"},
      {"whatson 9410 " + file + " --at 2026-12-24T24:00Z",
       "--at: \"2026-12-24T24:00Z\" is not a UTC time"},
      {"now " + file + " --at 2026-12-24T23:60", "--at: \"2026-12-24T23:60\" is not a UTC time"},
      {"now " + file + " --hour 3 --at 2026-12-24T14:00", "--at: cannot be given with --hour"},
      {"now " + file + " --next 24", "--next: \"24\" is not a number of hours"},
      {"now " + file + " --band 50", "--band: \"50\" is not a broadcast band; the bands are 120"},
      {"now " + file + " --khz 6200-5900", "--khz: \"6200-5900\" is not a range LOW-HIGH"},
      {"now " + file + " --band 49 --khz 1-2", "--khz: cannot be given with --band"},
      {"now " + file + " --tolerance 5", "--tolerance: no such option"},
      {"now " + file + " --lang E", path + ": --lang and --target need an EiBi schedule"},
      {"whatson abc " + file, "abc: is not a number of kHz"},
      {"whatson 0 " + file, "0: is not above 0 kHz"},
      {"whatson 9410 " + file + " --tolerance -1", "--tolerance: \"-1\" is not a number of kHz"},
  };
  for (const auto& c : cases) {
    const auto run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err.rfind("kestrel-stm: " + c.said, 0), 0u) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find("\nusage: kestrel-stm "), std::string::npos) << c.arguments;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << c.arguments << "\n" << run.err;
  }
  EXPECT_EQ(Run("now").exit_code, 2);
  EXPECT_EQ(Run("whatson " + file).exit_code, 2);
}

TEST_F(KestrelStmOnAirTest, AFileThatDoesNotReadEndsWithOne) {
  const std::string text = dir + "/notes.txt";
  WriteBytes(text, Bytes{'h', 'i', '\n'});
  // A path with no file, a directory, and a text that is neither a station file nor a schedule.
  // The command line itself is well formed, hence 1 and not the 2 of wrong usage.
  for (const std::string& file : {dir + "/none.STM", dir, text}) {
    for (const std::string& command : {"now " + Quoted(file), "whatson 9410 " + Quoted(file)}) {
      const auto run = Run(command + " --hour 0");
      EXPECT_EQ(run.exit_code, 1) << command;
      EXPECT_EQ(run.out, "") << command;
      EXPECT_EQ(run.err.rfind("kestrel-stm: " + file + ": ", 0), 0u) << run.err;
    }
  }
}

}  // namespace

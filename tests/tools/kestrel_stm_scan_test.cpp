// kestrel-stm scan, the built tool against Hamlib's real rigctld on its
// dummy rig (a constant S-meter) and against a rigctl-protocol peer of the
// test's own whose S-meter reads a level of its own on each frequency: the
// order it tunes, the median it keeps, the stop at a level, where the rig
// is left on each way out (done, Ctrl-C, SIGTERM, a lost rig), the filters
// of `now`, the CSV, and a rig without an S-meter refused before anything
// is tuned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/far_end/rigctl_peers.h"
#include "tests/tools/tool_runner.h"
#include "tools/kestrel_stm/band_scan.h"
#include "tools/kestrel_stm/scan_options.h"
#include "tools/kestrel_stm/scan_report.h"

namespace {

using kestrel_test::RestrictedRigctl;
using kestrel_test::ToolRun;

constexpr const char* kSchedule =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\n"
    "9420;1400-1500;;GRC;Voice of Greece;Gr;Eu;;;;\n"
    "5955;1400-1500;;ROU;Radio Romania International;E;Eu;;;;\n"
    "7300;1400-1500;;CHN;China Radio International;E;SAs;;;;\n"
    "9420;1400-1600;;D;Deutsche Welle;G;Eu;;;;\n"
    "11800;0000-0100;;I;Rai;I;Eu;;;;\n";

// The peer's S-meter: an outlier among three on 5955, S9 on 7300, three
// around S7 on 9420.
RestrictedRigctl::Levels BandLevels() {
  RestrictedRigctl::Levels levels;
  levels.by_hertz[5955000] = {-30, 40, -30};
  levels.by_hertz[7300000] = {0, 0, 0};
  levels.by_hertz[9420000] = {-18, -6, -12};
  return levels;
}

class KestrelStmScan : public kestrel_test::ToolTest {
 protected:
  KestrelStmScan() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    if (IsSkipped()) return;
    unsetenv("KESTREL_RIG");
    schedule = dir + "/sked-b26.csv";
    std::ofstream(schedule) << kSchedule;
  }

  // Runs the tool with its stdout and stderr in files; its process id is
  // in `pid` while it runs.
  ToolRun Scan(const std::string& arguments) {
    const std::string command = "exec " + kestrel_test::Quoted(tool) + " scan " + arguments + " >" +
                                dir + "/out.txt 2>" + dir + "/err.txt";
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    pid = child;
    int status = 0;
    waitpid(child, &status, 0);
    pid = -1;
    ToolRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Text(dir + "/out.txt");
    run.err = Text(dir + "/err.txt");
    return run;
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The peer on 6000 kHz AM, as a listener left it.
  static std::string Rig(RestrictedRigctl& peer) {
    const std::string rig = "rigctld:" + peer.Address();
    kestrel_test::Rigctl(peer.Address(), "F 6000000 M AM 8000");
    return rig;
  }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + " ";
    return text;
  }

  std::string schedule;
  std::atomic<pid_t> pid{-1};
};

TEST_F(KestrelStmScan, ScansARealRigctldAndPutsItBack) {
  if (!kestrel_test::HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
  kestrel_test::Rigctld rigctld("static_data=1");
  ASSERT_TRUE(rigctld.running());
  kestrel_test::Rigctl(rigctld.Address(), "F 6000000 M AM 8000");
  const ToolRun run = Scan(kestrel_test::Quoted(schedule) +
                           " --hour 14 --settle 0 --dwell 50 --rig rigctld:" + rigctld.Address());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "     kHz  S-meter  dB      Signal           Stations\n"
            " 5955.00  S7       -12 dB  ███████░░░░░░░░  Radio Romania International (E, Eu)\n"
            " 7300.00  S7       -12 dB  ███████░░░░░░░░  China Radio International (E, SAs)\n"
            " 9420.00  S7       -12 dB  ███████░░░░░░░░  Deutsche Welle (G, Eu); Voice of Greece "
            "(Gr, Eu)\n"
            "\n"
            "   S9 │\n"
            "   S8 │\n"
            "   S7 │█████ █████ █████\n"
            "   S6 │█████ █████ █████\n"
            "   S5 │█████ █████ █████\n"
            "   S4 │█████ █████ █████\n"
            "   S3 │█████ █████ █████\n"
            "   S2 │█████ █████ █████\n"
            "   S1 │█████ █████ █████\n"
            "      └──────────────────\n"
            "       5955  7300  9420 kHz\n");
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "f"), "6000000");
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "m"), "AM\n8000");
}

// In order from the lowest, each the median of its readings, and back.
TEST_F(KestrelStmScan, TunesFromTheLowestUpAndKeepsTheMedian) {
  RestrictedRigctl peer(BandLevels());
  const std::string rig = Rig(peer);
  const ToolRun run =
      Scan(kestrel_test::Quoted(schedule) + " --hour 14 --settle 0 --dwell 50 --rig " + rig);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Lines(peer.Tuned()), "6000000 5955000 7300000 9420000 6000000 ");
  EXPECT_EQ(peer.Readings(), 9);
  EXPECT_EQ(run.out,
            "     kHz  S-meter  dB      Signal           Stations\n"
            " 5955.00  S4       -30 dB  ████░░░░░░░░░░░  Radio Romania International (E, Eu)\n"
            " 7300.00  S9       +0 dB   █████████░░░░░░  China Radio International (E, SAs)\n"
            " 9420.00  S7       -12 dB  ███████░░░░░░░░  Deutsche Welle (G, Eu); Voice of Greece "
            "(Gr, Eu)\n"
            "\n"
            "   S9 │      █████\n"
            "   S8 │      █████\n"
            "   S7 │      █████ █████\n"
            "   S6 │      █████ █████\n"
            "   S5 │      █████ █████\n"
            "   S4 │█████ █████ █████\n"
            "   S3 │█████ █████ █████\n"
            "   S2 │█████ █████ █████\n"
            "   S1 │█████ █████ █████\n"
            "      └──────────────────\n"
            "       5955  7300  9420 kHz\n");
}

// The median: the middle reading, or the mean of the two middle ones
// rounded down; an outlier moves it not at all.
TEST(ScanMedian, IsTheMiddleReading) {
  const struct {
    std::vector<int> samples;
    int median;
  } cases[] = {
      {{-12}, -12},
      {{-30, 40, -30}, -30},
      {{5, -54, 1}, 1},
      {{-20, -10, -30, -40}, -25},
      {{-13, -12}, -13},
      {{3, 4}, 3},
      {{0, 60, 60, 60, -54}, 60},
  };
  for (const auto& c : cases) EXPECT_EQ(kestrel_stm::MedianDb(c.samples), c.median);
  // Readings from the dwell's start to its end at most 100 ms apart, at
  // least three.
  using platform::kMillisecond;
  EXPECT_EQ(kestrel_stm::SampleCount(0), 3);
  EXPECT_EQ(kestrel_stm::SampleCount(50 * kMillisecond), 3);
  EXPECT_EQ(kestrel_stm::SampleCount(150 * kMillisecond), 3);
  EXPECT_EQ(kestrel_stm::SampleCount(250 * kMillisecond), 4);
  EXPECT_EQ(kestrel_stm::SampleCount(300 * kMillisecond), 4);
  EXPECT_EQ(kestrel_stm::SampleCount(301 * kMillisecond), 5);
  EXPECT_EQ(kestrel_stm::SampleCount(2000 * kMillisecond), 21);
}

// Four readings over 300 ms: the mean of the middle two.
TEST_F(KestrelStmScan, AnEvenCountOfReadingsTakesTheMeanOfTheMiddleTwo) {
  RestrictedRigctl::Levels levels;
  levels.by_hertz[7300000] = {-20, -10, -30, -40};
  RestrictedRigctl peer(levels);
  const ToolRun run =
      Scan(kestrel_test::Quoted(schedule) +
           " --hour 14 --khz 7000-7500 --settle 0 --dwell 300 --csv --rig " + Rig(peer));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "khz,s_meter,db,samples,stations\n"
            "7300.00,S4,-25,4,\"China Radio International (E, SAs)\"\n");
}

TEST(ScanOptions, ReadTheLevelsAListenerWrites) {
  const struct {
    const char* text;
    std::optional<int> db;
  } cases[] = {
      {"S7", -12}, {"s9", 0},     {"S0", -54},   {"S9+10", 10}, {"S9+60", 60},
      {"S10", {}}, {"S9+0", {}},  {"S9+61", {}}, {"7", {}},     {"S", {}},
      {"S-1", {}}, {"S7+10", {}}, {"S9+", {}},   {"S 7", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kestrel_stm::SLevelDbOf(c.text), c.db);
    EXPECT_EQ(kestrel_stm::NotAnSLevel(c.text).empty(), c.db.has_value());
  }
  EXPECT_EQ(kestrel_stm::MillisecondsOf("0"), 0);
  EXPECT_EQ(kestrel_stm::MillisecondsOf("60000"), 60000);
  EXPECT_EQ(kestrel_stm::MillisecondsOf("60001"), std::nullopt);
  EXPECT_EQ(kestrel_stm::MillisecondsOf("-1"), std::nullopt);
  EXPECT_EQ(kestrel_stm::MillisecondsOf("1.5"), std::nullopt);
}

// --stop-above: the first frequency at or above the level, the rig left
// there; a level none reaches scans them all and puts the rig back.
TEST_F(KestrelStmScan, StopsAtTheFirstFrequencyAtOrAboveTheLevelAndStaysThere) {
  const struct {
    const char* level;
    const char* left_on;
    std::size_t rows;
    const char* err;  // after the binding
  } cases[] = {
      {"S4", "5955000", 1, "stopped at 5955.000 kHz, S4: the rig is left there\n"},
      {"S7", "7300000", 2, "stopped at 7300.000 kHz, S9: the rig is left there\n"},
      {"S9", "7300000", 2, "stopped at 7300.000 kHz, S9: the rig is left there\n"},
      {"S9+10", "6000000", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    RestrictedRigctl peer(BandLevels());
    const std::string rig = Rig(peer);
    const ToolRun run =
        Scan(kestrel_test::Quoted(schedule) +
             " --hour 14 --settle 0 --dwell 0 --csv --stop-above " + c.level + " --rig " + rig);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(peer.Frequency(), c.left_on);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.rows + 1) << run.out;
    EXPECT_EQ(run.err, *c.err == '\0' ? "" : "kestrel-stm: " + rig + ": " + c.err);
  }
}

// Every way out but --stop-above puts the rig back on its frequency and
// mode (the peer is a rig that goes to USB with every frequency), and
// prints what was read so far; a rig lost for good is said to be left where
// it was lost.
// A radio that says 0 Hz before the scan (a Kestrel that has not tuned its
// receiver yet) has no frequency to go back to: the scan is done, and the
// radio is left where the scan left it, which is said.
TEST_F(KestrelStmScan, ARigOnNoFrequencyIsLeftWhereTheScanLeftIt) {
  RestrictedRigctl peer(BandLevels());
  const std::string rig = Rig(peer);
  peer.StartOn("0");
  const ToolRun run =
      Scan(kestrel_test::Quoted(schedule) + " --hour 14 --settle 0 --dwell 50 --csv --rig " + rig);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  ASSERT_FALSE(peer.Tuned().empty());
  EXPECT_EQ(peer.Frequency(), peer.Tuned().back());
  EXPECT_NE(run.err.find("kestrel-stm: " + rig +
                         ": the rig said no frequency before the scan (0 kHz): it is left where "
                         "the scan left it"),
            std::string::npos)
      << run.err;
}

TEST_F(KestrelStmScan, PutsTheRigBackOnEachWayOut) {
  const struct {
    const char* name;
    int signal;      // sent at the fourth reading, or 0
    int hang_up_at;  // the reading the peer hangs up at, or 0
    bool stays_away;
    const char* left_on;
    int exit_code;
    std::size_t rows;
    const char* err;  // after the binding
  } cases[] = {
      {"done", 0, 0, false, "6000000 AM 8000", 0, 3, ""},
      {"Ctrl-C", SIGINT, 0, false, "6000000 AM 8000", 130, 1,
       "stopped by Ctrl-C; 1 of 3 frequencies read\n"},
      {"SIGTERM", SIGTERM, 0, false, "6000000 AM 8000", 143, 1,
       "stopped by SIGTERM; 1 of 3 frequencies read\n"},
      {"lost", 0, 4, false, "6000000 AM 8000", 1, 1, "the rig was lost ("},
      {"lost for good", 0, 4, true, "7300000 USB 2400", 1, 1, "the rig was lost ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestrictedRigctl peer(BandLevels());
    const std::string rig = Rig(peer);
    peer.changes_mode = true;
    peer.hang_up_at_reading = c.hang_up_at;
    peer.stays_away = c.stays_away;
    int readings = 0;
    peer.on_request = [&](const std::string& line) {
      if (line == "l STRENGTH" && ++readings == 4 && c.signal != 0 && pid > 0) kill(pid, c.signal);
    };
    const ToolRun run = Scan(kestrel_test::Quoted(schedule) +
                             " --hour 14 --settle 0 --dwell 50 --csv --rig " + rig);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(peer.Frequency() + " " + peer.Mode(), c.left_on);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), c.rows + 1) << run.out;
    EXPECT_EQ(run.out.substr(0, 32), "khz,s_meter,db,samples,stations\n");
    const bool put_back =
        run.err.find("could not be put back on 6000.000 kHz AM: ") != std::string::npos;
    EXPECT_EQ(put_back, c.stays_away) << run.err;
    const std::string err = *c.err == '\0' ? "" : "kestrel-stm: " + rig + ": " + c.err;
    EXPECT_EQ(run.err.substr(0, err.size()), err) << run.err;
    if (err.empty()) {
      EXPECT_EQ(run.err, "");
    }
  }
}

// The frequencies are those `now` gives with the same options, from every
// file given, station files and EiBi schedules mixed.
TEST_F(KestrelStmScan, ScansWhatNowFilters) {
  stations::StationListType list;
  auto* s = new stations::Station;
  s->SetNewStationDefaults();
  s->Name.SetText("Radio Alpha");
  s->Country.SetText("Utopia");
  s->Grid.At(14, 1) = stations::Real6::FromDouble(6175);
  s->Grid.At(14, 2) = stations::Real6::FromDouble(9420);
  list.Append(s);
  stations::StationFileProblem problem;
  ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
  list.DisposeAll();

  const std::string sked = kestrel_test::Quoted(schedule);
  const struct {
    std::string arguments;
    const char* tuned;  // after the listener's 6000000, before it again
  } cases[] = {
      {sked + " --hour 14 --band 31", "9420000"},
      {sked + " --hour 14 --khz 5900-7400", "5955000 7300000"},
      {sked + " --hour 14 --station greece", "9420000"},
      {sked + " --hour 14 --lang G", "9420000"},
      {sked + " --at 2027-01-05T00:10", "11800000"},
      {sked + " " + kestrel_test::Quoted(path) + " --hour 14", "5955000 6175000 7300000 9420000"},
      {kestrel_test::Quoted(path) + " --hour 14 --station alpha --khz 9000-9500", "9420000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    RestrictedRigctl peer(RestrictedRigctl::Levels{});
    const ToolRun run = Scan(c.arguments + " --settle 0 --dwell 0 --rig " + Rig(peer));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(Lines(peer.Tuned()), "6000000 " + std::string(c.tuned) + " 6000000 ");
  }
  // Two files with the same station on one frequency show it once.
  RestrictedRigctl peer(RestrictedRigctl::Levels{});
  const ToolRun twice = Scan(sked + " " + sked +
                             " --hour 14 --band 31 --csv --settle 0 --dwell 0 --rig " + Rig(peer));
  EXPECT_EQ(twice.out,
            "khz,s_meter,db,samples,stations\n"
            "9420.00,S0,-54,3,\"Deutsche Welle (G, Eu); Voice of Greece (Gr, Eu)\"\n");
}

// With stderr a terminal (script's), the progress line: done of total, the
// frequency and about how long is left, redrawn in place and cleared at the
// end; the readings go to stdout as ever.
TEST_F(KestrelStmScan, ShowsItsProgressOnATerminal) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  RestrictedRigctl peer(BandLevels());
  const std::string scan = kestrel_test::Quoted(tool) + " scan " + kestrel_test::Quoted(schedule) +
                           " --hour 14 --settle 0 --dwell 50 --csv --rig " + Rig(peer) + " >" +
                           dir + "/out.txt";
  const std::string command = "script -qec " + kestrel_test::Quoted(scan) + " " + dir +
                              "/typescript </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string terminal = Text(dir + "/typescript");
  // The first estimate is the settle and the dwell of each: 0.15 s.
  EXPECT_NE(terminal.find("\rscan: 0 of 3, 5955.000 kHz, about 0:01 left\x1b[K"), std::string::npos)
      << terminal;
  EXPECT_NE(terminal.find("\rscan: 1 of 3, 7300.000 kHz, about "), std::string::npos);
  EXPECT_NE(terminal.find("\rscan: 2 of 3, 9420.000 kHz, about "), std::string::npos);
  EXPECT_NE(terminal.find(" left\x1b[K\r\x1b[K"), std::string::npos);
  EXPECT_EQ(terminal.find("khz,"), std::string::npos);
  EXPECT_EQ(Text(dir + "/out.txt").substr(0, 32), "khz,s_meter,db,samples,stations\n");
}

TEST_F(KestrelStmScan, RefusesARigWithoutAnSMeterBeforeTuningAnything) {
  RestrictedRigctl peer;
  const std::string rig = Rig(peer);
  const ToolRun run = Scan(kestrel_test::Quoted(schedule) + " --hour 14 --rig " + rig);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "kestrel-stm: " + rig +
                         ": the rig has no S-meter that Hamlib reads (no STRENGTH level): there "
                         "is nothing to scan by\n");
  EXPECT_EQ(Lines(peer.Tuned()), "6000000 ");
}

TEST_F(KestrelStmScan, SaysWhatIsWrongBeforeReachingTheRig) {
  kestrel_test::WriteBytes(path, kestrel_test::RadioAlphaFile());
  const std::string nobody =
      "rigctld:127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());
  const std::string sked = kestrel_test::Quoted(schedule);
  const struct {
    std::string arguments;
    int exit_code;
    std::string first_line;
  } cases[] = {
      {sked + " --hour 3", 1, "kestrel-stm: " + schedule + ": no station on the air at 03 UTC on "},
      {sked + " --stop-above S10", 2,
       "kestrel-stm: --stop-above: \"S10\" is not an S-meter level S0 to S9 or S9+1 to S9+60"},
      {sked + " --dwell 2s", 2,
       "kestrel-stm: --dwell: \"2s\" is not a number of milliseconds 0 to 60000"},
      {sked + " --hour 14 --at 2027-01-05T14:00", 2,
       "kestrel-stm: --at: cannot be given with --hour"},
      {"", 2, "kestrel-stm: scan: FILE... is missing"},
      {sked + " --hour 14", 1, "kestrel-stm: " + nobody + ": the rig cannot be reached: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ToolRun run = Scan(c.arguments + " --rig " + nobody);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, c.first_line.size()), c.first_line) << run.err;
  }
}

}  // namespace

namespace {

kestrel_stm::ScanRow Row(std::int64_t hertz, std::optional<int> db, std::string stations = "X",
                         std::string refused = "") {
  kestrel_stm::ScanRow row;
  row.reading.hertz = hertz;
  row.reading.measured = db.has_value();
  row.reading.db = db.value_or(0);
  row.reading.samples = db ? 3 : 0;
  row.reading.refused = std::move(refused);
  row.stations = std::move(stations);
  return row;
}

// Above S9 the chart grows a row every 10 dB; a frequency not read has an
// empty column and says why in the table; the rows come by frequency.
TEST(ScanReport, ChartsLevelsAboveS9AndFrequenciesNotRead) {
  const std::vector<kestrel_stm::ScanRow> rows = {
      Row(9500000, 25, "Strong"),
      Row(6000000, std::nullopt, "Nowhere", "Feature not available"),
      Row(5950500, -54, "Quiet"),
  };
  EXPECT_EQ(kestrel_stm::ScanTable(rows),
            "     kHz  S-meter  dB      Signal           Stations\n"
            " 5950.50  S0       -54 dB  ░░░░░░░░░░░░░░░  Quiet\n"
            " 6000.00  -                                 Nowhere [not read: Feature not "
            "available]\n"
            " 9500.00  S9+25    +25 dB  ███████████▌░░░  Strong\n");
  EXPECT_EQ(kestrel_stm::ScanChart(rows),
            "S9+30 │            ▄▄▄▄▄\n"
            "S9+20 │            █████\n"
            "S9+10 │            █████\n"
            "   S9 │            █████\n"
            "   S8 │            █████\n"
            "   S7 │            █████\n"
            "   S6 │            █████\n"
            "   S5 │            █████\n"
            "   S4 │            █████\n"
            "   S3 │            █████\n"
            "   S2 │            █████\n"
            "   S1 │            █████\n"
            "      └──────────────────\n"
            "       5950  6000  9500 kHz\n");
  EXPECT_EQ(kestrel_stm::ScanCsv(rows),
            "khz,s_meter,db,samples,stations\n"
            "5950.50,S0,-54,3,\"Quiet\"\n"
            "6000.00,,,0,\"Nowhere\"\n"
            "9500.00,S9+25,25,3,\"Strong\"\n");
}

// More frequencies than the width holds: the strongest of each few side
// by side, the chart within 79 columns.
TEST(ScanReport, AWideBandFitsTheWidth) {
  std::vector<kestrel_stm::ScanRow> rows;
  for (int i = 0; i < 150; ++i) rows.push_back(Row(5900000 + 5000 * i, i == 100 ? 0 : -54));
  const std::string chart = kestrel_stm::ScanChart(rows);
  std::size_t longest = 0;
  int lines = 0;
  for (std::size_t at = 0, end; at < chart.size(); at = end + 1, ++lines) {
    end = chart.find('\n', at);
    std::size_t cells = 0;  // UTF-8 characters: every one is a cell here
    for (std::size_t i = at; i < end; ++i) cells += (chart[i] & 0xC0) != 0x80;
    longest = std::max(longest, cells);
  }
  EXPECT_LE(longest, kestrel_stm::kChartWidth);
  EXPECT_EQ(lines, 11);
  // Three frequencies a column: the 101st is in the 34th, alone at S9.
  const std::string top = chart.substr(0, chart.find('\n'));
  EXPECT_EQ(top, "   S9 │" + std::string(33, ' ') + "█");
  EXPECT_EQ(chart.substr(chart.rfind('\n', chart.size() - 2) + 1, 12), "       5900 ");
}

}  // namespace

namespace {

// A rig that takes 20 ms of the virtual clock to tune, as Hamlib's dummy
// rig does, and notes when each reading of its S-meter was taken.
class SlowTuningRig : public platform::ToolRig {
 public:
  explicit SlowTuningRig(platform::Ticks& clock) : clock_(clock) {}
  bool Open(std::string&) override { return true; }
  void Close() override {}
  platform::RigCall ReadFrequency(std::int64_t& hertz, std::string&) override {
    hertz = hertz_;
    return platform::RigCall::kDone;
  }
  platform::RigCall ReadMode(platform::RigMode&, std::string&) override {
    return platform::RigCall::kRefused;
  }
  bool HasStrength() override { return true; }
  platform::RigCall ReadStrength(int& db, std::string&) override {
    readings.push_back(clock_);
    db = -6;
    return platform::RigCall::kDone;
  }
  platform::RigCall SetFrequency(std::int64_t hertz, std::string&) override {
    tuned.push_back(clock_);
    clock_ += 20 * platform::kMillisecond;
    hertz_ = hertz;
    return platform::RigCall::kDone;
  }
  platform::RigCall SetMode(int, int, std::string&) override { return platform::RigCall::kDone; }
  std::vector<platform::Ticks> tuned, readings;

 private:
  platform::Ticks& clock_;
  std::int64_t hertz_ = 0;
};

// Time that moves only while the scan waits.
class VirtualPace : public kestrel_stm::ScanPace {
 public:
  explicit VirtualPace(platform::Ticks& clock) : clock_(clock) {}
  platform::Ticks Now() override { return clock_; }
  void WaitUntil(platform::Ticks when) override { clock_ = std::max(clock_, when); }
  int StopRequest() override { return 0; }

 private:
  platform::Ticks& clock_;
};

}  // namespace

// The settling counts from the moment the tuning is asked: a radio that
// takes 20 ms to answer its tuning settles meanwhile, and its first reading
// comes at the settle's end, not 20 ms after it; with no settle at all it
// comes as soon as the tuning is answered.
TEST(ScanTiming, TheSettleCountsFromTheTuningAsked) {
  using platform::kMillisecond;
  for (const platform::Ticks settle : {300 * kMillisecond, 10 * kMillisecond, platform::Ticks{0}}) {
    SCOPED_TRACE(settle / kMillisecond);
    platform::Ticks clock = 0;
    SlowTuningRig rig(clock);
    VirtualPace pace(clock);
    const kestrel_stm::ScanTiming timing{settle, 200 * kMillisecond};
    const kestrel_stm::ScanResult result =
        kestrel_stm::ScanFrequencies(rig, {9410000, 9420000}, timing, std::nullopt, pace);
    ASSERT_EQ(result.readings.size(), 2u);
    ASSERT_EQ(rig.tuned.size(), 2u);
    ASSERT_EQ(rig.readings.size(), 6u);
    const platform::Ticks settled = std::max(settle, 20 * kMillisecond);
    EXPECT_EQ(rig.readings[0], rig.tuned[0] + settled);
    EXPECT_EQ(rig.readings[2], rig.tuned[0] + settled + timing.dwell);
    EXPECT_EQ(rig.tuned[1], rig.readings[2]);
    EXPECT_EQ(rig.readings[3], rig.tuned[1] + settled);
  }
}

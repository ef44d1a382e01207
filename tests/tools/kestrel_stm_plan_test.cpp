// kestrel-stm plan run as the built tool on a station file and an EiBi
// schedule of a few lines, from a time given with --at: the listing, the
// crontab lines field by field, and the systemd units key by key, checked
// by systemd's own tools where they are installed; their commands tune
// Hamlib's real rigctld where it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"
#include "tests/platform/far_end/rigctl_peers.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::Quoted;
using kestrel_test::RunTool;
using kestrel_test::WriteBytes;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What a shell command prints, and its exit code.
std::pair<int, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool Installed(const std::string& program) {
  return Shell("command -v " + program + " >/dev/null").first == 0;
}

class KestrelStmPlanTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmPlanTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    if (tool.empty()) return;
    program = std::filesystem::canonical(tool).string();
    stations::StationListType list;
    auto* owl = new stations::Station;
    owl->SetNewStationDefaults();
    owl->Name.SetText("Night Owl");
    owl->Country.SetText("Nocturnia");
    for (int hour : {22, 23, 0}) owl->Grid.At(hour, 1) = stations::Real6::FromDouble(5995.25);
    owl->Grid.At(14, 1) = stations::Real6::FromDouble(9415);
    list.Append(owl);
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    list.DisposeAll();
    eibi = dir + "/sked-b26.csv";
    const std::string text = std::string(kestrel_test::kEibiHeader) +
                             "6010;2300-0100;Mo;G;Radio Alpha;E,F;WAf;;;;\n"
                             "9410;0800-0900;Mo-Fr;USA;Radio Alpha;E;NAm;;;;\n"
                             "9420;0005-0030;1;USA;Radio Alpha;S;CAm;;;;\n"
                             "7300;0010-0100;24Dec;USA;Radio Alpha;E;Eu;;;;\n"
                             "7305;1800-1900;;USA;Radio Alpha;E;Eu;;;2312;2412\n"
                             "7310;1900-2000;irr;USA;Radio Alpha;E;Eu;;;;\n"
                             "5000;0000-2400;;USA;Beta;E;Eu;;;;\n"
                             "5010;0000-0100;;USA;Beta;E;Eu;;;;\n";
    WriteBytes(eibi, Bytes(text.begin(), text.end()));
  }
  kestrel_test::ToolRun Run(const std::string& arguments) { return RunTool(tool, arguments, dir); }
  std::string eibi, program;
};

TEST_F(KestrelStmPlanTest, ListsTheComingBroadcastsOfBothFilesByStart) {
  // Monday 21 December 2026, 07:00 UTC, for two days.
  const auto run = Run("plan " + Quoted(eibi) + " " + Quoted(path) +
                       " --station 'alpha' --station owl --at 2026-12-21T07:00 --days 2");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The files are of two kinds: each broadcast says its source.
  EXPECT_EQ(
      run.out,
      "UTC date    UTC            kHz  Station      Country         Lang  Target  Src\n"
      "2026-12-21  0800-0900  9410.00  Radio Alpha  United States   E     NAm     EiBi\n"
      "2026-12-21  1400-1500  9415.00  Night Owl    Nocturnia                     STM\n"
      "2026-12-21  1900-2000  7310.00  Radio Alpha  United States   E     Eu      EiBi  maybe\n"
      "2026-12-21  2200-0100  5995.25  Night Owl    Nocturnia                     STM\n"
      "2026-12-21  2300-0100  6010.00  Radio Alpha  United Kingdom  E,F   WAf     EiBi\n"
      "2026-12-22  0800-0900  9410.00  Radio Alpha  United States   E     NAm     EiBi\n"
      "2026-12-22  1400-1500  9415.00  Night Owl    Nocturnia                     STM\n"
      "2026-12-22  1900-2000  7310.00  Radio Alpha  United States   E     Eu      EiBi  maybe\n"
      "2026-12-22  2200-0100  5995.25  Night Owl    Nocturnia                     STM\n");
  // One file alone: no source column.
  const auto alone =
      Run("plan " + Quoted(eibi) + " --station alpha --at 2026-12-21T07:00 --days 1");
  ASSERT_EQ(alone.exit_code, 0) << alone.err;
  EXPECT_EQ(Lines(alone.out).front(),
            "UTC date    UTC            kHz  Station      Country         Lang  Target");
}

// The same broadcast in an EiBi schedule and an HFCC season is planned once,
// listing both sources: one row a day, one crontab line, one timer; another
// station on the frequency stays apart.
TEST_F(KestrelStmPlanTest, OneBroadcastFromTwoSourcesIsPlannedOnce) {
  const std::string both = Quoted(kestrel_test::FixturePath("mixed_sources.csv")) + " " +
                           Quoted(kestrel_test::FixturePath("hfcc"));
  const auto table =
      Run("plan " + both + " --station bbc --station thailand --at 2026-06-01T00:00 --days 2");
  ASSERT_EQ(table.exit_code, 0) << table.err;
  EXPECT_EQ(
      table.out,
      "UTC date    UTC            kHz  Station            Country    Lang  Target  Src\n"
      "2026-06-01  2300-0100  9740.00  BBC World Service  Singapore  E     SEA     EiBi+HFCC\n"
      "2026-06-01  2300-2400  9740.00  Radio Thailand     Thailand   E     SEA     EiBi\n"
      "2026-06-02  2300-0100  9740.00  BBC World Service  Singapore  E     SEA     EiBi+HFCC\n"
      "2026-06-02  2300-2400  9740.00  Radio Thailand     Thailand   E     SEA     EiBi\n");
  const auto cron = Run("plan " + both + " --station bbc --at 2026-06-01T00:00 --days 2 --cron");
  ASSERT_EQ(cron.exit_code, 0) << cron.err;
  std::size_t tunes = 0;
  for (const std::string& line : Lines(cron.out)) {
    if (line.find(" tune 9740 ") != std::string::npos) ++tunes;
  }
  EXPECT_EQ(tunes, 1u) << cron.out;  // EiBi's every day: one weekly line
  const auto units =
      Run("plan " + both + " --station bbc --at 2026-06-01T00:00 --days 2 --systemd -");
  ASSERT_EQ(units.exit_code, 0) << units.err;
  std::size_t timers = 0;
  for (const std::string& line : Lines(units.out)) {
    if (line.starts_with("### ") && line.ends_with(".timer")) ++timers;
  }
  EXPECT_EQ(timers, 2u) << units.out;  // one a day
}

TEST_F(KestrelStmPlanTest, CronLinesRunTuneAtEachStartInUtc) {
  struct Case {
    const char* what;
    std::string arguments;
    // minute hour day-of-month month day-of-week, then the command's words
    // after the program
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"weekly Mo-Fr, 5 minutes early",
       "--station alpha --at 2026-12-21T07:00 --days 1 --before 5",
       {"55 7 * * 1-5 tune 9410 --mode AM", "55 22 * * 1 tune 6010 --mode AM"}},
      {"a Monday's start tuned on the Sunday before, a date's on the day before",
       "--station alpha --at 2026-12-23T01:00 --days 5 --before 10",
       {"50 7 * * 1-5 tune 9410 --mode AM", "50 17 23 12 * tune 7305 --mode AM",
        "0 0 24 12 * tune 7300 --mode AM", "50 17 24 12 * tune 7305 --mode AM",
        "55 23 * * 0 tune 9420 --mode AM"}},
      {"a station file's hours daily, across midnight; mode and bandwidth",
       "--station owl --at 2026-12-21T07:00 --days 3 --mode usb --bandwidth narr",
       {"0 14 * * * tune 9415 --mode USB --bandwidth narr",
        "0 22 * * * tune 5995.25 --mode USB --bandwidth narr"}},
      {"only in a band",
       "--station owl --at 2026-12-21T07:00 --band 31",
       {"0 14 * * * tune 9415 --mode AM"}},
      {"only in a range of kHz",
       "--station owl --at 2026-12-21T07:00 --khz 5995.25-6000",
       {"0 22 * * * tune 5995.25 --mode AM"}},
  };
  for (const Case& c : cases) {
    const auto run = Run("plan " + Quoted(eibi) + " " + Quoted(path) + " --cron " + c.arguments);
    ASSERT_EQ(run.exit_code, 0) << c.what << run.err;
    std::vector<std::string> jobs;
    bool zone_said = false;
    for (const std::string& line : Lines(run.out)) {
      if (line.empty() || line[0] == '#') continue;
      if (line == "CRON_TZ=UTC") {
        EXPECT_TRUE(jobs.empty()) << c.what << ": CRON_TZ comes first";
        zone_said = true;
        continue;
      }
      std::istringstream words(line);
      std::string field[5], command;
      for (std::string& f : field) words >> f;
      words >> command;
      EXPECT_EQ(command, program) << c.what;
      std::string rest;
      std::getline(words, rest);
      jobs.push_back(field[0] + " " + field[1] + " " + field[2] + " " + field[3] + " " + field[4] +
                     rest);
    }
    EXPECT_TRUE(zone_said) << c.what;
    EXPECT_EQ(jobs, c.lines) << c.what;
  }
}

TEST_F(KestrelStmPlanTest, CronHeaderSaysHowCronIsToldUtc) {
  const auto run = Run("plan " + Quoted(eibi) + " --cron --station alpha --at 2026-12-21T07:00");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("cronie"), std::string::npos);
  EXPECT_NE(run.out.find("Debian's and Ubuntu's cron"), std::string::npos);
  EXPECT_NE(run.out.find("every year"), std::string::npos);
  EXPECT_EQ(run.out.find("start together"), std::string::npos);
  // The irregular entry, maybe on the air each day, has no line.
  EXPECT_EQ(run.out.find("7310"), std::string::npos);
  EXPECT_EQ(run.err,
            "kestrel-stm: 7 broadcasts maybe on the air left out; --maybe times those alone\n");
}

// Two at once: the radio would stay on the last; said in the crontab and on
// standard error, and not when one is chosen.
TEST_F(KestrelStmPlanTest, BroadcastsThatStartTogetherAreSaid) {
  const std::string beta = "plan " + Quoted(eibi) + " --cron --station beta --at 2026-12-21T07:00";
  const auto both = Run(beta);
  ASSERT_EQ(both.exit_code, 0) << both.err;
  EXPECT_NE(both.out.find("# Some broadcasts start together"), std::string::npos) << both.out;
  EXPECT_NE(both.err.find("some broadcasts start together"), std::string::npos) << both.err;
  const auto one = Run(beta + " --khz 5000-5005");
  EXPECT_EQ(one.out.find("start together"), std::string::npos) << one.out;
  EXPECT_EQ(one.err, "");
}

// A start too soon to be tuned so early: a dated line or a timer would
// never run; a weekly line runs the next week.
TEST_F(KestrelStmPlanTest, StartsTooSoonToBeTunedSoEarlyAreLeftOut) {
  const std::string soon = "plan " + Quoted(eibi) + " --station alpha --at 2026-12-23T23:55";
  const auto dated = Run(soon + " --days 1 --khz 7300-7300 --before 20 --cron");
  EXPECT_EQ(dated.exit_code, 1);
  EXPECT_EQ(dated.err,
            "kestrel-stm: 1 broadcast starts too soon to be tuned 20 min early: left out\n"
            "kestrel-stm: \"alpha\": no broadcast of that station in the 1 day from 2026-12-23\n");
  const auto timer = Run(soon + " --days 1 --khz 7300-7300 --before 20 --systemd -");
  EXPECT_EQ(timer.exit_code, 1);
  const auto weekly = Run(soon + " --days 5 --khz 9420-9420 --before 30 --cron");
  EXPECT_EQ(weekly.exit_code, 0) << weekly.err;
  EXPECT_NE(weekly.out.find("\n35 23 * * 0 "), std::string::npos) << weekly.out;
  EXPECT_EQ(weekly.err, "");
}

// An Aoki list and an HFCC season too: the Aoki list's days are weekly, the
// HFCC season's dates have their years, so each broadcast is a dated line.
TEST_F(KestrelStmPlanTest, AokiListsAndHfccSeasonsToo) {
  const auto aoki = Run("plan " + Quoted(kestrel_test::FixturePath("aoki_userlist.txt")) +
                        " --station havana --at 2026-06-01T00:00 --days 14");
  ASSERT_EQ(aoki.exit_code, 0) << aoki.err;
  EXPECT_EQ(aoki.out,
            "UTC date    UTC            kHz  Station            Country  Lang\n"
            "2026-06-07  2330-0030  6000.00  Radio Havana Cuba  CUB      Spanish\n"
            "2026-06-14  2330-0030  6000.00  Radio Havana Cuba  CUB      Spanish\n");
  const auto weekly = Run("plan " + Quoted(kestrel_test::FixturePath("aoki_userlist.txt")) +
                          " --station havana --at 2026-06-01T00:00 --days 14 --cron");
  EXPECT_NE(weekly.out.find("\n30 23 * * 0 " + program + " tune 6000 --mode AM\n"),
            std::string::npos)
      << weekly.out;
  const auto hfcc = Run("plan " + Quoted(kestrel_test::FixturePath("hfcc")) +
                        " --station bbc --at 2026-06-01T00:00 --days 2 --cron");
  ASSERT_EQ(hfcc.exit_code, 0) << hfcc.err;
  EXPECT_NE(hfcc.out.find("\n0 23 1 6 * " + program + " tune 9740 --mode AM\n" +
                          "# 2026-06-02: BBC World Service, 9740 kHz, 2300-0100 UTC\n" +
                          "0 23 2 6 * " + program + " tune 9740 --mode AM\n"),
            std::string::npos)
      << hfcc.out;
}

// The units of --systemd -, by name: each key=value line of each.
std::map<std::string, std::map<std::string, std::string>> Units(const std::string& out,
                                                                std::vector<std::string>& names) {
  std::map<std::string, std::map<std::string, std::string>> units;
  std::string name;
  for (const std::string& line : Lines(out)) {
    if (line.starts_with("### ")) {
      name = line.substr(4);
      names.push_back(name);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || line[0] == '[' || equals == line.npos) continue;
    units[name][line.substr(0, equals)] = line.substr(equals + 1);
  }
  return units;
}

TEST_F(KestrelStmPlanTest, SystemdTimersAndServicesForEachBroadcast) {
  const auto run = Run("plan " + Quoted(eibi) + " " + Quoted(path) +
                       " --station alpha --at 2026-12-23T01:00 --days 2 --before 10 --systemd -");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> names;
  auto units = Units(run.out, names);
  struct Expected {
    std::string base, on_calendar, exec_words;
  };
  const Expected expected[] = {
      {"kestrel-plan-Radio\\x20Alpha-20261223-0800-9410", "2026-12-23 07:50:00 UTC",
       "tune 9410 --mode AM"},
      {"kestrel-plan-Radio\\x20Alpha-20261223-1800-7305", "2026-12-23 17:50:00 UTC",
       "tune 7305 --mode AM"},
      {"kestrel-plan-Radio\\x20Alpha-20261224-0010-7300", "2026-12-24 00:00:00 UTC",
       "tune 7300 --mode AM"},
      {"kestrel-plan-Radio\\x20Alpha-20261224-0800-9410", "2026-12-24 07:50:00 UTC",
       "tune 9410 --mode AM"},
      {"kestrel-plan-Radio\\x20Alpha-20261224-1800-7305", "2026-12-24 17:50:00 UTC",
       "tune 7305 --mode AM"},
  };
  std::vector<std::string> expected_names;
  for (const Expected& e : expected) {
    expected_names.push_back(e.base + ".timer");
    expected_names.push_back(e.base + ".service");
    const auto& timer = units[e.base + ".timer"];
    EXPECT_EQ(timer.at("OnCalendar"), e.on_calendar);
    EXPECT_EQ(timer.at("Persistent"), "false");
    EXPECT_EQ(timer.at("WantedBy"), "timers.target");
    const auto& service = units[e.base + ".service"];
    EXPECT_EQ(service.at("Type"), "oneshot");
    EXPECT_EQ(service.at("ExecStart"), program + " " + e.exec_words);
    EXPECT_EQ(timer.at("Description"), service.at("Description"));
  }
  EXPECT_EQ(names, expected_names);

  // The irregular entry's, with --maybe, say it is maybe on the air.
  const auto maybe = Run("plan " + Quoted(eibi) +
                         " --station alpha --at 2026-12-23T01:00 --days 1 --maybe --systemd -");
  ASSERT_EQ(maybe.exit_code, 0) << maybe.err;
  std::vector<std::string> maybe_names;
  auto maybe_units = Units(maybe.out, maybe_names);
  ASSERT_EQ(maybe_names.size(), 2u);
  EXPECT_EQ(maybe_units[maybe_names[0]]["Description"],
            "Tune in Radio Alpha, 7310 kHz, 1900-2000 UTC, maybe on the air on 2026-12-23");

  if (!Installed("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  for (const Expected& e : expected) {
    const auto [code, said] = Shell("systemd-analyze calendar " + Quoted(e.on_calendar));
    EXPECT_EQ(code, 0) << e.on_calendar << ": " << said;
    EXPECT_NE(said.find("Normalized form: " + e.on_calendar), std::string::npos) << said;
  }
}

TEST_F(KestrelStmPlanTest, StationNamesAreEscapedInUnitNamesAndDescriptions) {
  const std::string names = dir + "/names.csv";
  const std::string text = std::string(kestrel_test::kEibiHeader) +
                           "6000;1200-1300;;F;R.%n \"x\" $HOME/a-b;E;Eu;;;;\n"
                           "6005;1200-1300;;F;.Dot \xC3\xBC\\;E;Eu;;;;\n";
  WriteBytes(names, Bytes(text.begin(), text.end()));
  const auto run = Run("plan " + Quoted(names) +
                       " --station '' --at 2026-12-21T07:00 --days 1 "
                       "--systemd -");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::vector<std::string> unit_names;
  auto units = Units(run.out, unit_names);
  const std::string first =
      "kestrel-plan-R.\\x25n\\x20\\x22x\\x22\\x20\\x24HOME-a\\x2db-20261221-1200-6000";
  const std::string second = "kestrel-plan-\\x2eDot\\x20\\xc3\\xbc\\x5c-20261221-1200-6005";
  ASSERT_EQ(unit_names, (std::vector<std::string>{first + ".timer", first + ".service",
                                                  second + ".timer", second + ".service"}));
  EXPECT_EQ(units[first + ".service"]["Description"],
            "Tune in R.%%n \"x\" $HOME/a-b, 6000 kHz, 1200-1300 UTC on 2026-12-21");
  EXPECT_EQ(units[first + ".service"]["ExecStart"], program + " tune 6000 --mode AM");
  if (!Installed("systemd-escape")) GTEST_SKIP() << "systemd-escape is not installed";
  const auto [code, escaped] =
      Shell("systemd-escape " + Quoted("R.%n \"x\" $HOME/a-b") + " " + Quoted(".Dot \xC3\xBC\\"));
  ASSERT_EQ(code, 0) << escaped;
  EXPECT_EQ(escaped, first.substr(13, first.size() - 13 - 19) + " " +
                         second.substr(13, second.size() - 13 - 19) + "\n");
}

TEST_F(KestrelStmPlanTest, SystemdUnitsWrittenIntoADirectory) {
  const std::string units = dir + "/units";
  std::filesystem::create_directory(units);
  const std::string arguments = "plan " + Quoted(path) +
                                " --station owl --at 2026-12-21T07:00 "
                                "--days 1 --systemd ";
  const auto printed = Run(arguments + "-");
  const auto run = Run(arguments + Quoted(units));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::string joined;
  for (const std::string& name :
       {std::string("kestrel-plan-Night\\x20Owl-20261221-1400-9415"),
        std::string("kestrel-plan-Night\\x20Owl-20261221-2200-5995.25")}) {
    for (const char* kind : {".timer", ".service"}) {
      const Bytes bytes = kestrel_test::ReadBytes(units + "/" + name + kind);
      joined += "### " + name + kind + "\n" + std::string(bytes.begin(), bytes.end());
    }
  }
  EXPECT_EQ(joined, printed.out);
  EXPECT_NE(run.out.find("systemctl --user enable --now "
                         "'kestrel-plan-Night\\x20Owl-20261221-1400-9415.timer'"),
            std::string::npos)
      << run.out;

  // Where systemd can load them, it finds nothing wrong in them.
  if (!Installed("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  const std::string unit = units + "/kestrel-plan-Night\\x20Owl-20261221-1400-9415";
  const auto [code, said] = Shell("cd " + Quoted(units) + " && systemd-analyze verify " +
                                  Quoted(unit + ".service") + " " + Quoted(unit + ".timer"));
  if (said.find("Failed to initialize manager") != std::string::npos ||
      said.find("RuntimeDirectory") != std::string::npos) {
    GTEST_SKIP() << "systemd-analyze verify cannot run here: " << said;
  }
  EXPECT_EQ(code, 0) << said;
}

// The command of a crontab line and of a service, run by the shell as cron
// runs it (and as systemd runs a plain ExecStart), tunes Hamlib's real
// rigctld on its dummy rig, which $KESTREL_RIG names.
TEST_F(KestrelStmPlanTest, TheLinesAndTheUnitsTuneTheRadio) {
  if (!kestrel_test::HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
  kestrel_test::Rigctld rigctld("static_data=1");
  ASSERT_TRUE(rigctld.running());
  const std::string asked =
      "plan " + Quoted(path) + " --station owl --at 2026-12-21T07:00 --days 1 --band 31 ";
  const auto cron = Run(asked + "--cron --bandwidth narr");
  const auto units = Run(asked + "--systemd - --mode usb");
  ASSERT_EQ(cron.exit_code, 0) << cron.err;
  ASSERT_EQ(units.exit_code, 0) << units.err;
  std::string cron_command, exec_start;
  for (const std::string& line : Lines(cron.out)) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
      std::istringstream words(line);
      std::string field;
      for (int i = 0; i < 5; ++i) words >> field;
      std::getline(words >> std::ws, cron_command);
    }
  }
  for (const std::string& line : Lines(units.out)) {
    if (line.starts_with("ExecStart=")) exec_start = line.substr(10);
  }
  const std::string rig = "KESTREL_RIG=" + Quoted("rigctld:" + rigctld.Address()) + " ";
  auto [code, said] = Shell(rig + cron_command);
  EXPECT_EQ(code, 0) << cron_command << ": " << said;
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "f"), "9415000");
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "m"), "AM\n2400");
  std::tie(code, said) = Shell(rig + exec_start);
  EXPECT_EQ(code, 0) << exec_start << ": " << said;
  EXPECT_EQ(kestrel_test::Rigctl(rigctld.Address(), "m").substr(0, 4), "USB\n");
}

// A tool installed under a path with a space, "%" and "$", and one with a
// quote too: the crontab line quotes it for the shell and escapes "%" for
// cron; ExecStart quotes it for systemd and doubles "%", and a path systemd
// refuses to run (a quote in it) gets no units but a clear no.
TEST_F(KestrelStmPlanTest, AnOddPathToTheToolIsQuotedForCronAndSystemd) {
  const std::string asked =
      "plan " + Quoted(path) + " --station owl --at 2026-12-21T07:00 --days 1 --band 31";
  const std::string odd = dir + "/my dir 100%$x", quote = dir + "/it's";
  for (const std::string& place : {odd, quote}) {
    std::filesystem::create_directory(place);
    std::filesystem::copy_file(tool, place + "/kestrel-stm");
  }

  const auto cron = kestrel_test::RunTool(quote + "/kestrel-stm", asked + " --cron", dir);
  ASSERT_EQ(cron.exit_code, 0) << cron.err;
  std::string line;
  for (const std::string& l : Lines(cron.out)) {
    if (!l.empty() && l[0] >= '0' && l[0] <= '9') line = l;
  }
  EXPECT_EQ(line, "0 14 * * * '" + dir + "/it'\\''s/kestrel-stm' tune 9415 --mode AM");
  const auto odd_cron = kestrel_test::RunTool(odd + "/kestrel-stm", asked + " --cron", dir);
  EXPECT_NE(odd_cron.out.find("\n0 14 * * * '" + dir + "/my dir 100'\\%'$x/kestrel-stm' tune "),
            std::string::npos)
      << odd_cron.out;
  // What cron hands the shell ("\%" made "%") runs the copy (asked for its
  // version here, as no rig is at hand).
  for (const auto* run : {&cron, &odd_cron}) {
    std::string command;
    for (const std::string& l : Lines(run->out)) {
      if (!l.empty() && l[0] >= '0' && l[0] <= '9') command = l.substr(l.find('\''));
    }
    for (std::size_t at; (at = command.find("\\%")) != command.npos;) command.erase(at, 1);
    command.replace(command.find(" tune "), std::string::npos, " --version");
    const auto [code, said] = Shell(command);
    EXPECT_EQ(code, 0) << command << ": " << said;
    EXPECT_NE(said.find("kestrel-stm"), std::string::npos) << said;
  }

  const auto units = kestrel_test::RunTool(odd + "/kestrel-stm", asked + " --systemd -", dir);
  ASSERT_EQ(units.exit_code, 0) << units.err;
  std::vector<std::string> names;
  auto parsed = Units(units.out, names);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(parsed[names[1]]["ExecStart"],
            "\"" + dir + "/my dir 100%%$x/kestrel-stm\" tune 9415 --mode AM");
  const auto refused = kestrel_test::RunTool(quote + "/kestrel-stm", asked + " --systemd -", dir);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("systemd runs no program whose path holds a quote"), std::string::npos)
      << refused.err;

  // systemd reads the unit and finds the program it names.
  if (!Installed("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed";
  const std::string units_dir = dir + "/units";
  std::filesystem::create_directory(units_dir);
  ASSERT_EQ(
      kestrel_test::RunTool(odd + "/kestrel-stm", asked + " --systemd " + Quoted(units_dir), dir)
          .exit_code,
      0);
  const auto [verified, verify_said] =
      Shell("cd " + Quoted(units_dir) + " && systemd-analyze verify ./" + Quoted(names[1]));
  if (verify_said.find("Failed to initialize manager") != std::string::npos ||
      verify_said.find("RuntimeDirectory") != std::string::npos) {
    GTEST_SKIP() << "systemd-analyze verify cannot run here: " << verify_said;
  }
  EXPECT_EQ(verified, 0) << verify_said;
}

TEST_F(KestrelStmPlanTest, WrongUsageAndNothingFound) {
  struct Case {
    std::string arguments;
    int exit_code;
    std::string said;
  };
  const Case cases[] = {
      {"--at 2026-12-21T07:00", 2, "--station NAME is missing"},
      {"--station owl --cron --systemd -", 2, "cannot be given with --cron"},
      {"--station owl --days 0", 2, "is not a number of days"},
      {"--station owl --before 721", 2, "is not a number of minutes"},
      {"--station owl --mode xx", 2, "\"xx\" is not AM, USB"},
      {"--station owl --band 31 --khz 1-2", 2, "cannot be given with --band"},
      {"--station nobody --at 2026-12-21T07:00", 1, "no broadcast of that station"},
      {"--station owl --at 2026-12-21T07:00 --maybe", 1, "no maybe broadcast of that station"},
      {"--station owl --at 2026-12-21T07:00 --systemd " + Quoted(std::string("/nonexistent/dir")),
       1, "is no directory"},
  };
  for (const Case& c : cases) {
    const auto run = Run("plan " + Quoted(path) + " " + c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << run.err;
  }
  const auto none = Run("plan --station owl");
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_NE(none.err.find("FILE... is missing"), std::string::npos) << none.err;
}

}  // namespace

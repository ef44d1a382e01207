// kestrel-stm log and receptions run as the built tool: the log's file (its
// header once, one line each, a cut line mended, where it is by default),
// the codes and the frequency checked, what the radio is on read from a
// real rigctld (or from a rig without an S-meter, or from none when --khz
// is given), the station found in the schedules, and the log listed, chosen
// from and exported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/reception_log.h"
#include "tests/exchange/eibi_fixture.h"
#include "tests/platform/far_end/rigctl_peers.h"
#include "tests/stations/station_fixture.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::Bytes;
using kestrel_test::Quoted;
using kestrel_test::RunTool;
using kestrel_test::WriteBytes;

std::string Header() {
  return std::string(exchange::kReceptionLogHeader);
}

class KestrelStmReceptionsTest : public kestrel_test::ToolTest {
 protected:
  KestrelStmReceptionsTest() : ToolTest("kestrel-stm") {}
  void SetUp() override {
    ToolTest::SetUp();
    log = dir + "/receptions.csv";
    // Tuesday 5 January 2027.
    eibi = dir + "/sked-b26.csv";
    Write(eibi, std::string(kestrel_test::kEibiHeader) +
                    "9410;0500-0700;;G;BBC World Service;E;Eu;;;;\n"
                    "9410;0600-0700;;G;BBC World Service;F;WAf;;;;\n"
                    "9411.5;0600-0700;;RUS;Voice of Russia;R;Eu;;;;\n"
                    "6000;0600-0700;Mo;D;Monday Only;D;Eu;;;;\n");
    stations::StationListType list;
    auto* s = new stations::Station;
    s->Name.SetText("Radio Alpha");
    s->Grid.At(6, 1) = stations::Real6::FromDouble(7300);
    s->Grid.At(7, 1) = stations::Real6::FromDouble(9410);
    list.Append(s);
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    list.DisposeAll();
  }
  static void Write(const std::string& at, const std::string& text) {
    WriteBytes(at, Bytes(text.begin(), text.end()));
  }
  static std::string Read(const std::string& at) {
    const Bytes bytes = kestrel_test::ReadBytes(at);
    return std::string(bytes.begin(), bytes.end());
  }
  // The tool with `environment` ("NAME=value ..." for env) and `arguments`.
  kestrel_test::ToolRun Run(const std::string& arguments, const std::string& environment = "") {
    return RunTool("/usr/bin/env", environment + " " + Quoted(tool) + " " + arguments, dir);
  }
  // log with --log, at 06:12:09 UTC on 5 January 2027 unless `arguments` say otherwise.
  kestrel_test::ToolRun Log(const std::string& arguments) {
    return Run("log --log " + Quoted(log) + " --at 2027-01-05T06:12:09 " + arguments);
  }
  std::string log, eibi;
};

TEST_F(KestrelStmReceptionsTest, EachReceptionIsOneLineUnderOneHeader) {
  auto run = Log("--sinpo 45444 --khz 9410 --station 'Radio Alpha' --note 'fading, \"deep\"'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "logged 2027-01-05T06:12:09Z  9410.00 kHz  AM  SINPO 45444  Radio Alpha in " +
                         log + "\n");
  run = Log("--sio 454 --khz 5995.25 --mode usb --at 2027-01-05T23:59 --note '=1+1'");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Read(log), Header() +
                           "2027-01-05T06:12:09Z,9410.00,AM,,45444,\"Radio Alpha\",,,"
                           "\"fading, \"\"deep\"\"\"\n"
                           "2027-01-05T23:59:00Z,5995.25,USB,,454,,,,\"'=1+1\"\n");
}

TEST_F(KestrelStmReceptionsTest, ALineCutShortIsEndedBeforeTheNextAndPassedOverWhenListed) {
  Write(log, Header() + "2027-01-05T06:00:00Z,9410.00,AM,,45444,,,,\n2027-01-05T04:5");
  const auto run = Log("--sinpo 35343 --khz 7300");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Read(log), Header() +
                           "2027-01-05T06:00:00Z,9410.00,AM,,45444,,,,\n"
                           "2027-01-05T04:5\n"
                           "2027-01-05T06:12:09Z,7300.00,AM,,35343,,,,\n");
  const auto listed = Run("receptions --log " + Quoted(log));
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  EXPECT_EQ(listed.err, "kestrel-stm: " + log +
                            ": line 3 is no reception and is passed over: it has 1 field, not 9\n");
  EXPECT_EQ(listed.out,
            "UTC                   kHz  Mode  Code\n"
            "2027-01-05 06:00  9410.00  AM    45444\n"
            "2027-01-05 06:12  7300.00  AM    35343\n");
}

TEST_F(KestrelStmReceptionsTest, TheLogIsInTheUsersDataDirectoryByDefault) {
  const struct {
    std::string environment;
    std::string file;  // under dir; "" for none
  } cases[] = {
      {"XDG_DATA_HOME=" + dir + "/data HOME=" + dir + "/home", "/data/kestrel/receptions.csv"},
      {"-u XDG_DATA_HOME HOME=" + dir + "/home", "/home/.local/share/kestrel/receptions.csv"},
      {"XDG_DATA_HOME=relative HOME=" + dir + "/home2",
       "/home2/.local/share/kestrel/receptions.csv"},
      {"-u XDG_DATA_HOME -u HOME", ""},
  };
  for (const auto& c : cases) {
    const auto logged = Run("log --sinpo 45444 --khz 9410", c.environment);
    const auto listed = Run("receptions", c.environment);
    if (c.file.empty()) {
      EXPECT_EQ(logged.exit_code, 1) << c.environment;
      EXPECT_EQ(logged.err,
                "kestrel-stm: the reception log: no place for it: neither XDG_DATA_HOME nor "
                "HOME is set to a directory; give --log\n");
      EXPECT_EQ(listed.exit_code, 1) << c.environment;
      continue;
    }
    EXPECT_EQ(logged.exit_code, 0) << c.environment << logged.err;
    const std::string file = dir + c.file;
    EXPECT_TRUE(logged.out.ends_with(" in " + file + "\n")) << logged.out;
    EXPECT_TRUE(Read(file).starts_with(Header())) << c.environment;
    struct stat st;
    ASSERT_EQ(stat(file.substr(0, file.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << c.environment;
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_NE(listed.out.find("  9410.00  AM    45444"), std::string::npos) << listed.out;
  }
}

// Without --at the time is the system clock's, in UTC whatever the zone; a
// faketime the whole suite runs under is left out, as for now's hour.
TEST_F(KestrelStmReceptionsTest, TheTimeIsTheClocksInUtc) {
  if (std::system("command -v faketime >/dev/null 2>&1") != 0) GTEST_SKIP() << "no faketime";
  const auto run = RunTool("/usr/bin/env",
                           "-u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED TZ=JST-9 "
                           "ASAN_OPTIONS=verify_asan_link_order=0 faketime "
                           "'2026-12-31 23:59:30 UTC' " +
                               Quoted(tool) + " log --sinpo 45444 --khz 9410 --log " + Quoted(log),
                           dir);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string text = Read(log);
  EXPECT_TRUE(text.starts_with(Header() + "2026-12-31T23:59:")) << text;
}

TEST_F(KestrelStmReceptionsTest, CodesAndTheFrequencyAreCheckedAndNothingIsLogged) {
  const struct {
    std::string arguments;
    std::string said;
  } cases[] = {
      {"--sinpo 45464 --khz 9410",
       "--sinpo: \"45464\" is not a SINPO code: its P figure, 6, is not 1 to 5"},
      {"--sinpo 4544 --khz 9410",
       "--sinpo: \"4544\" is not a SINPO code: it has 4 figures; a SINPO code has 5, each 1 to 5"},
      {"--sio 45444 --khz 9410",
       "--sio: \"45444\" is not a SIO code: it has 5 figures; a SIO code has 3, each 1 to 5"},
      {"--sio 064 --khz 9410", "--sio: \"064\" is not a SIO code: its S figure, 0, is not 1 to 5"},
      {"--sinpo 45444 --sio 454 --khz 9410", "--sio: cannot be given with --sinpo"},
      {"--khz 9410", "log: no code: give --sinpo CODE or --sio CODE"},
      {"--sinpo 45444 --khz 94x0", "--khz: \"94x0\" is not a number of kHz"},
      {"--sinpo 45444 --khz 9410 --mode SSB",
       "--mode: \"SSB\" is not a mode; the modes are AM USB LSB CW FM RTTY FAX"},
      {"--sinpo 45444 --khz 9410 --at 2027-01-05T24:00",
       "--at: \"2027-01-05T24:00\" is not a UTC time YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS"},
  };
  for (const auto& c : cases) {
    const auto run = Run("log --log " + Quoted(log) + " " + c.arguments);
    EXPECT_EQ(run.exit_code, 2) << c.arguments;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "kestrel-stm: " + c.said) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
  struct stat st;
  EXPECT_NE(stat(log.c_str(), &st), 0);
}

// Without --khz the rig is read: its frequency, its mode (unless --mode is
// given) and its S-meter; a rig without one leaves the field empty, and a
// rig that cannot be reached is one line naming it, and nothing logged.
// With --khz no rig is asked.
TEST_F(KestrelStmReceptionsTest, WhatTheRadioIsOnIsReadFromTheRig) {
  if (!kestrel_test::HaveRigctld()) GTEST_SKIP() << "rigctld is not installed";
  kestrel_test::Rigctld rigctld("static_data=1");
  ASSERT_TRUE(rigctld.running());
  const std::string rig = " --rig rigctld:" + rigctld.Address();
  ASSERT_EQ(kestrel_test::Rigctl(rigctld.Address(), "F 9410000 M USB 0"), "");
  kestrel_test::RestrictedRigctl no_meter;
  ASSERT_EQ(kestrel_test::Rigctl(no_meter.Address(), "F 6070000 M AM 0"), "");
  const std::string nobody =
      "rigctld:127.0.0.1:" + std::to_string(kestrel_test::FreeLoopbackPort());

  const struct {
    std::string arguments;
    int exit_code;
    std::string line;  // logged, or said on stderr
  } cases[] = {
      {"--sinpo 45444 --station 'Radio Alpha'" + rig, 0,
       "2027-01-05T06:12:09Z,9410.00,USB,-12,45444,\"Radio Alpha\",,,"},
      {"--sio 454 --mode am" + rig, 0, "2027-01-05T06:12:09Z,9410.00,AM,-12,454,,,,"},
      {"--sinpo 45444 --rig rigctld:" + no_meter.Address(), 0,
       "2027-01-05T06:12:09Z,6070.00,AM,,45444,,,,"},
      {"--sinpo 45444 --khz 5995 --rig " + nobody, 0, "2027-01-05T06:12:09Z,5995.00,AM,,45444,,,,"},
      {"--sinpo 45444 --rig " + nobody, 1,
       "kestrel-stm: " + nobody + ": the rig cannot be reached: IO error (network_open: failed " +
           "to connect to " + nobody.substr(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::remove(log.c_str());
    const auto run = Log(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(Read(log), Header() + c.line + "\n");
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.err.substr(0, c.line.size()), c.line);
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
      struct stat st;
      EXPECT_NE(stat(log.c_str(), &st), 0);
    }
  }
  // The S-meter read is said with what was logged.
  std::remove(log.c_str());
  const auto said = Log("--sinpo 45444" + rig);
  EXPECT_NE(said.out.find("9410.00 kHz  USB  S7  SINPO 45444"), std::string::npos) << said.out;

  // A rig in a mode no reception is logged in, unless --mode names one.
  std::remove(log.c_str());
  ASSERT_EQ(kestrel_test::Rigctl(no_meter.Address(), "M DSB 0"), "");
  const std::string dsb = "rigctld:" + no_meter.Address();
  const auto refused = Log("--sinpo 45444 --rig " + dsb);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err, "kestrel-stm: " + dsb +
                             ": the rig is in DSB, which a reception is not logged in; give "
                             "--mode\n");
  EXPECT_EQ(Log("--sinpo 45444 --mode usb --rig " + dsb).exit_code, 0);
  EXPECT_EQ(Read(log), Header() + "2027-01-05T06:12:09Z,6070.00,USB,,45444,,,,\n");
}

TEST_F(KestrelStmReceptionsTest, TheStationOnTheAirThenIsFoundInTheSchedules) {
  const std::string both = " --schedule " + Quoted(eibi) + " --schedule " + Quoted(path);
  const struct {
    std::string arguments;
    std::string logged;  // the station's fields of the line
    std::string said;
  } cases[] = {
      // None: logged without a station.
      {"--khz 6000" + both, ",,,",
       "kestrel-stm: 6000.00 kHz at 06 UTC on 2027-01-05: no station on the air within 2.00 "
       "kHz in the schedules; logged without a station\n"},
      // One, from either kind of file.
      {"--khz 7300" + both, "\"Radio Alpha\",,,", ""},
      {"--khz 9411.5 --tolerance 0" + both, "\"Voice of Russia\",\"R\",\"Eu\",", ""},
      {"--khz 9410 --at 2027-01-05T05:30 --schedule " + Quoted(eibi),
       "\"BBC World Service\",\"E\",\"Eu\",", ""},
      // Several: the nearest first, and the listener told.
      {"--khz 9411" + both, "\"Voice of Russia\",\"R\",\"Eu\",",
       "kestrel-stm: 9411.00 kHz at 06 UTC on 2027-01-05: 3 stations on the air; logged the "
       "first, Voice of Russia (--station names another):\n"
       "  9411.50 kHz  Voice of Russia (R, Eu)\n"
       "  9410.00 kHz  BBC World Service (E, Eu)\n"
       "  9410.00 kHz  BBC World Service (F, WAf)\n"},
      // A station given is logged as given, with what a schedule says of it.
      {"--khz 9411 --station 'bbc world'" + both, "\"bbc world\",\"E\",\"Eu\",", ""},
      {"--khz 9411 --station 'Radio Beta'" + both, "\"Radio Beta\",,,", ""},
  };
  for (const auto& c : cases) {
    std::remove(log.c_str());
    const auto run = Log("--sinpo 45444 " + c.arguments);
    EXPECT_EQ(run.exit_code, 0) << c.arguments << run.err;
    EXPECT_EQ(run.err, c.said) << c.arguments;
    const std::string text = Read(log);
    EXPECT_TRUE(text.ends_with(",45444," + c.logged + "\n")) << c.arguments << "\n" << text;
  }
  const auto missing = Log("--sinpo 45444 --khz 9410 --schedule " + Quoted(dir + "/none.csv"));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.err.find("none.csv"), std::string::npos) << missing.err;
}

TEST_F(KestrelStmReceptionsTest, ReceptionsAreListedChosenAndExported) {
  Write(log, Header() +
                 "2027-01-04T22:00:00Z,9410.00,AM,,45444,\"BBC World Service\",\"E\",\"Eu\",\n"
                 "2027-01-05T06:12:09Z,6175.00,USB,-6,454,\"Radio Österreich\",,,\"Grüße\"\n"
                 "2027-01-06T01:00:00Z,5995.25,CW,,35343,\"Radio \x1B[2JAlpha\",,,\n"
                 "2027-01-07T12:00:00Z,7345.00,AM,,44444,\"中国国际广播电台\",\"C\",,\"wide\"\n");
  const std::string from = " --log " + Quoted(log);
  const struct {
    std::string arguments;
    int exit_code;
    std::string out;
  } cases[] = {
      {"", 0,
       "UTC                   kHz  Mode  dB/S9  Code   Station            Lang  Target  Note\n"
       "2027-01-04 22:00  9410.00  AM           45444  BBC World Service  E     Eu\n"
       "2027-01-05 06:12  6175.00  USB      -6  454    Radio Österreich                 Grüße\n"
       "2027-01-06 01:00  5995.25  CW           35343  Radio \u2190[2JAlpha\n"
       // Two columns a letter.
       "2027-01-07 12:00  7345.00  AM           44444  中国国际广播电台   C             wide\n"},
      {"--since 2027-01-05 --station alpha --station ÖSTERREICH", 0,
       "UTC                   kHz  Mode  dB/S9  Code   Station           Note\n"
       "2027-01-05 06:12  6175.00  USB      -6  454    Radio Österreich  Grüße\n"
       "2027-01-06 01:00  5995.25  CW           35343  Radio \u2190[2JAlpha\n"},
      {"--since 2027-01-08", 1, ""},
      {"--since 2027-01-06 --station alpha --adif", 0,
       "Receptions logged by Kestrel, exported as ADIF\n"
       "<ADIF_VER:5>3.1.4\n"
       "<PROGRAMID:7>Kestrel\n"
       "<PROGRAMVERSION:" +
           std::to_string(std::string(KESTREL_VERSION).size()) +
           ">" KESTREL_VERSION "\n"
           "<EOH>\n"
           "\n"
           "<QSO_DATE:8>20270106 <TIME_ON:6>010000 <FREQ:7>5.99525 <MODE:2>CW <SWL:1>Y "
           "<RST_RCVD:5>35343 <CALL:15>Radio  [2JAlpha <NAME:15>Radio  [2JAlpha "
           "<APP_KESTREL_SINPO:5>35343 <EOR>\n"},
  };
  for (const auto& c : cases) {
    const auto run = Run("receptions" + from + " " + c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments << run.err;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
  const auto adx = Run("receptions --adx --station österreich" + from);
  EXPECT_EQ(adx.exit_code, 0) << adx.err;
  EXPECT_NE(adx.out.find("      <NAME>Radio Osterreich</NAME>\n"
                         "      <NAME_INTL>Radio Österreich</NAME_INTL>\n"
                         "      <COMMENT>Grusse</COMMENT>\n"
                         "      <COMMENT_INTL>Grüße</COMMENT_INTL>\n"),
            std::string::npos)
      << adx.out;
  const auto both = Run("receptions --adx --adif" + from);
  EXPECT_EQ(both.exit_code, 2);
  EXPECT_TRUE(both.err.starts_with("kestrel-stm: --adif: cannot be given with --adx\n"))
      << both.err;
  const auto missing = Run("receptions --log " + Quoted(dir + "/none.csv"));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_TRUE(missing.err.starts_with("kestrel-stm: " + dir +
                                      "/none.csv: the reception log cannot be read"))
      << missing.err;
}

}  // namespace

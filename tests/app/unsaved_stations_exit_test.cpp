// The built program in a real pty, ended by a hang-up or a signal while the
// station list window is open after a Station was saved with Ctrl-Enter: the
// Station is in the station file (or, when that is read-only, in a recovery
// file beside it), and once the terminal is given back standard error says
// where.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/pty_program.h"
#include "tests/support/terminal_keys.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::kAltE;
using kestrel_test::kCtrlEnter;
using kestrel_test::ModesLeftOn;
using kestrel_test::PtyProgram;
using kestrel_test::PtyProgramEnd;
using Strings = std::vector<std::string>;

// What the display sends last when it gives the terminal back.
constexpr char kAlternateScreenOff[] = "\x1b[?1049l";

class UnsavedStationsExitTest : public kestrel_test::StationsFixture {
 protected:
  void SetUp() override {
    StationsFixture::SetUp();
    program = kestrel_test::ToolPath("kestrel");
    if (program.empty()) GTEST_SKIP() << "the built program is not found";
  }
  // A fresh directory whose station file holds Old (read-only when asked),
  // and the program started there, its editor open on a new Station.
  void StartInTheEditorOfANewStation(PtyProgram& run, bool read_only) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    stations::StationListType list;
    list.Append(kestrel_test::MakeStation("Old", 6000));
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem));
    list.DisposeAll();
    if (read_only) {
      ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    }
    const std::string state = dir + "/state";
    ASSERT_TRUE(run.StartAtMainMenu(program, dir, {{"XDG_STATE_HOME", state.c_str()}}));
    std::size_t mark = run.Output().size();
    run.Type(kAltE);
    ASSERT_TRUE(run.WaitForOutput("Add Station", mark));
    mark = run.Output().size();
    run.Type("\r");
    ASSERT_TRUE(run.WaitForOutput("Control-Enter to Save", mark));
  }
  std::string program;
};

TEST_F(UnsavedStationsExitTest, ASignalWithTheListOpenAfterASaveWritesTheStation) {
  struct Case {
    int signal;
    bool read_only;  // the station file cannot be saved over
  };
  const Case cases[] = {{SIGHUP, false}, {SIGTERM, false}, {SIGINT, false}, {SIGHUP, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.read_only ? ", read-only file" : ""));
    PtyProgram run;
    StartInTheEditorOfANewStation(run, c.read_only);
    if (HasFatalFailure()) return;
    run.Type("Zed");
    std::size_t mark = run.Output().size();
    run.Type(kCtrlEnter);
    ASSERT_TRUE(run.WaitForOutput("2 Stations", mark)) << "the list is open again";
    run.Signal(c.signal);
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 128 + c.signal);
    EXPECT_EQ(ModesLeftOn(run.Output()), "");

    const std::string kept = c.read_only ? dir + "/STATIONS-RECOVERED.STM" : path;
    EXPECT_EQ(kestrel_test::StationNamesIn(kept), (Strings{"Old", "Zed"}));
    const std::string said =
        c.read_only ? "kestrel: the stations edited in this run are in " + kept
                    : "kestrel: the stations edited in this run were written to " + kept;
    const std::string& output = run.Output();
    const std::size_t restored = output.rfind(kAlternateScreenOff);
    ASSERT_NE(restored, std::string::npos);
    EXPECT_NE(output.find(said, restored), std::string::npos)
        << "said after the terminal was given back:\n"
        << output.substr(restored);
    if (c.read_only) {
      EXPECT_NE(output.find("kestrel: " + path + ": could not be saved: is read-only", restored),
                std::string::npos);
    }
  }
}

// A Station added and left with Esc, then the list left with Esc: the file
// has not got it, and every way out of the program writes it there.
TEST_F(UnsavedStationsExitTest, AStationLeftWithEscIsWrittenByExitAndBySignals) {
  const int kExit = 0;  // Alt-L then E
  for (const int way : {kExit, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(way == kExit ? "Exit" : strsignal(way));
    PtyProgram run;
    StartInTheEditorOfANewStation(run, false);
    if (HasFatalFailure()) return;
    run.Type("Zed\t");
    std::size_t mark = run.Output().size();
    run.Type(kestrel_test::kEsc);
    ASSERT_TRUE(run.WaitForOutput("2 Stations", mark)) << "Zed is in the list";
    mark = run.Output().size();
    run.Type(kestrel_test::kEsc);
    ASSERT_TRUE(run.WaitForOutput("▒▒▒", mark)) << "the list is taken off the screen";
    ASSERT_EQ(kestrel_test::StationNamesIn(path), Strings{"Old"}) << "not written yet";
    if (way == kExit) {
      mark = run.Output().size();
      run.Type(kestrel_test::kAltL);
      ASSERT_TRUE(run.WaitForOutput("Load Data", mark));
      run.Type("e");
    } else {
      run.Signal(way);
    }
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, way == kExit ? 0 : 128 + way);
    EXPECT_EQ(kestrel_test::StationNamesIn(path), (Strings{"Old", "Zed"}));
    EXPECT_NE(run.Output().find("kestrel: the stations edited in this run were written to " + path),
              std::string::npos);
  }
}

}  // namespace

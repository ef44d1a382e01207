// Station names and countries are bytes from a file anyone may have written:
// escape sequences, C1 controls, NUL, DEL. The built program in a real pty
// shows them as their code page 437 glyphs, and the terminal never receives
// one of their bytes raw.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/pc.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/pty_program.h"
#include "tests/support/terminal_keys.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::GlyphRuns;
using kestrel_test::kAltE;
using kestrel_test::kAltS;
using kestrel_test::kDown;
using kestrel_test::kEsc;
using kestrel_test::PtyProgram;
using kestrel_test::PtyProgramEnd;
using kestrel_test::UnsafeOutput;

struct HostileStation {
  std::string name;
  std::string country;
};

// Sequences that would set the window title, query or reset the terminal,
// start a device control string; the 8-bit CSI, OSC and DCS; NUL and DEL;
// and the bytes whose UTF-8 pictures share their values with C1 controls.
const std::vector<HostileStation>& Hostile() {
  static const std::vector<HostileStation> stations = {
      {"\x1b]0;owned\x07X", std::string("\x1b[6n\x9b") + "5nQ"},
      {std::string("\x9b") + "2J\x9b" + "31mZ", "\x1bP+q\x1b\\K"},
      {std::string("N\0U\x7fL\x1b", 6) + "cW",
       "\x9d"
       "0;t\x9c\x90"
       "q\x85"},
      {"\x80\x81\x8d\x8e\x8f\x90\x9d\x9e\x9f\xff", "\xfe\xc9\xcd\xbb\x1b\x7f"},
  };
  return stations;
}

class HostileNamesTest : public kestrel_test::StationsFixture {
 protected:
  void SetUp() override {
    StationsFixture::SetUp();
    program = kestrel_test::ToolPath("kestrel");
    if (program.empty()) GTEST_SKIP() << "the built program is not found";
    // The file as the program itself writes it.
    stations::StationListType list;
    for (const HostileStation& h : Hostile()) {
      stations::Station* s = kestrel_test::MakeStation(h.name, 9410.0);
      s->Country.SetText(h.country);
      list.AddSorted(s);
    }
    for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
      countries_in_name_order.push_back(s->CountryText());
    }
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    list.DisposeAll();
  }

  std::string program;
  std::vector<std::string> countries_in_name_order;
};

TEST_F(HostileNamesTest, NamesAndCountriesReachTheTerminalAsGlyphs) {
  PtyProgram run;
  ASSERT_TRUE(run.StartAtMainMenu(program, dir));

  // Select / by Name: the pick list of every name.
  std::size_t mark = run.Output().size();
  run.Type(kAltS);
  ASSERT_TRUE(run.WaitForOutput("by ", mark));
  mark = run.Output().size();
  run.Type("n");
  for (const HostileStation& h : Hostile()) {
    for (const std::string& glyphs : GlyphRuns(h.name)) {
      EXPECT_TRUE(run.WaitForOutput(glyphs, mark)) << glyphs;
    }
  }
  // Esc back to the menu; Edit shows each Station's country in the editor.
  run.Type(kEsc);
  mark = run.Output().size();
  run.Type(kAltE);
  ASSERT_TRUE(run.WaitForOutput("Add Station", mark));
  // One Station after the other in the editor, in name order. The list
  // comes back with "Add Station" highlighted, and between two Stations every
  // cell of the editor is drawn anew.
  for (std::size_t i = 0; i < countries_in_name_order.size(); ++i) {
    SCOPED_TRACE(i);
    std::size_t before = run.Output().size();
    for (std::size_t down = 0; down <= i; ++down) run.Type(kDown);
    run.Type("\r");
    for (const std::string& glyphs : GlyphRuns(countries_in_name_order[i])) {
      EXPECT_TRUE(run.WaitForOutput(glyphs, before)) << glyphs;
    }
    before = run.Output().size();
    run.Type(kEsc);
    ASSERT_TRUE(run.WaitForOutput("Stations", before));
  }

  run.Signal(SIGTERM);
  PtyProgramEnd end;
  ASSERT_TRUE(run.WaitForEnd(end));
  EXPECT_EQ(end.code, 128 + SIGTERM);
  EXPECT_EQ(UnsafeOutput(run.Output()), "");
}

}  // namespace

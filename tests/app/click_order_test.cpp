// A terminal sends keys and mouse reports in one stream, and a click with a
// key typed right after it can reach the program in one read. The built
// program in a real pty acts on them in the order they came: a click on a
// schedule cell followed at once by Enter tunes the clicked cell and then
// the next one, never the cell that was highlighted before the click.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/stations/station_fixture.h"
#include "tests/support/pty_program.h"
#include "tests/support/terminal_keys.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::PtyProgram;
using kestrel_test::PtyProgramEnd;

class ClickOrderTest : public kestrel_test::StationsFixture {
 protected:
  void SetUp() override {
    StationsFixture::SetUp();
    program = kestrel_test::ToolPath("kestrel");
    if (program.empty()) GTEST_SKIP() << "the built program is not found";
    // One Station whose every row holds 1001, 2002, ... 6006 kHz in its six
    // slots, so the table shows the same row whatever hour it starts at.
    stations::StationListType list;
    stations::Station* station = kestrel_test::MakeStation("Radio Order");
    for (int row = 0; row <= stations::PrimariesRow; ++row) {
      for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
        station->Grid.At(row, slot) = stations::Real6::FromDouble(1001.0 * slot);
      }
    }
    list.AddSorted(station);
    stations::StationFileProblem problem;
    ASSERT_TRUE(stations::WriteStations(path, list, problem)) << problem.what;
    list.DisposeAll();
  }

  std::string program;
};

TEST_F(ClickOrderTest, AClickAndTheEnterAfterItInOneReadActInTheirOrder) {
  PtyProgram run;
  ASSERT_TRUE(run.StartAtMainMenu(program, dir));

  // Select / by Name, the one Station: its table, the highlight on cell 0
  // (1001.00 at screen column 13 of row 6).
  std::size_t mark = run.Output().size();
  run.Type(kestrel_test::kAltS);
  ASSERT_TRUE(run.WaitForOutput("by ", mark));
  mark = run.Output().size();
  run.Type("n");
  ASSERT_TRUE(run.WaitForOutput("Radio Order", mark));
  mark = run.Output().size();
  run.Type("\r");
  ASSERT_TRUE(run.WaitForOutput("3003.00", mark));

  // A left click on cell 2 (3003.00, from screen column 33 of row 6) and
  // Enter, in one write.
  run.Type("\x1b[<0;33;6M\x1b[<0;33;6m\r");
  EXPECT_TRUE(run.WaitForLine("F00400400")) << run.LineOutput();
  EXPECT_EQ(run.LineOutput(), "H0F00300300H0F00400400")
      << "the clicked cell, then the next one on Enter";

  run.Signal(SIGTERM);
  PtyProgramEnd end;
  ASSERT_TRUE(run.WaitForEnd(end));
  EXPECT_EQ(end.code, 128 + SIGTERM);
}

}  // namespace

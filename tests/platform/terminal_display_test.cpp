#include "platform/host/terminal_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/host/event_loop.h"
#include "platform/host/host_mouse.h"
#include "platform/pc.h"
#include "tests/support/pty_program.h"

namespace platform {
namespace {

using kestrel_test::GlyphRuns;
using kestrel_test::PtyProgram;
using kestrel_test::PtyProgramEnd;
using kestrel_test::PtyProgramSetup;
using kestrel_test::UnsafeOutput;

constexpr int kBytesPerRow = 64;
// An attribute for each row, shown on colour and monochrome displays alike:
// normal, bright, reverse, underlined.
constexpr std::uint8_t kRowAttributes[4] = {0x07, 0x0F, 0x70, 0x01};

std::string RowBytes(int row) {
  std::string bytes;
  for (int i = 0; i < kBytesPerRow; ++i) bytes += static_cast<char>(row * kBytesPerRow + i);
  return bytes;
}

// Every one of the 256 bytes on the page, in colour and in monochrome: the
// terminal receives each as its glyph in UTF-8 and nothing it would act on
// besides the renderer's own sequences.
TEST(TerminalDisplay, EveryByteReachesTheTerminalAsItsGlyph) {
  for (const char* no_colour : {static_cast<const char*>(nullptr), "1"}) {
    SCOPED_TRACE(no_colour != nullptr ? "monochrome" : "colour");
    PtyProgramSetup setup;
    setup.serial_line = false;
    setup.environment = {{"NO_COLOR", no_colour}};
    PtyProgram run;
    ASSERT_TRUE(run.Start(
        [] {
          TerminalDisplay display;
          Pc pc;
          pc.display = &display;
          InstallPc(pc);
          for (int row = 0; row < 4; ++row) {
            const std::string bytes = RowBytes(row);
            for (int i = 0; i < kBytesPerRow; ++i) {
              Video().at(row + 1, i + 1) =
                  Cell{static_cast<std::uint8_t>(bytes[i]), kRowAttributes[row]};
            }
          }
          std::string error;
          if (!display.Start(error)) return 1;
          display.Present();
          display.Stop();
          return 0;
        },
        setup));
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(UnsafeOutput(run.Output()), "");
    for (int row = 0; row < 4; ++row) {
      for (const std::string& glyphs : GlyphRuns(RowBytes(row))) {
        EXPECT_NE(run.Output().find(glyphs), std::string::npos) << "row " << row << ": " << glyphs;
      }
    }
  }
}

// The software mouse cursor: a terminal tells where its pointer is only when
// it reports an event, so until the first report no cell is covered by the
// diamond; from then on it stands where the report said.
TEST(TerminalDisplay, TheMouseCursorShowsFromTheFirstReportOn) {
  constexpr char kDiamond[] = "\u2666";
  PtyProgramSetup setup;
  setup.serial_line = false;
  PtyProgram run;
  ASSERT_TRUE(run.Start(
      [] {
        TerminalDisplay display;
        display.SetMouse(true);
        HostEvents events(0, &display);
        HostMouse mouse(events, &display);
        mouse.SetPresent(true);
        events.SetMouse(&mouse);
        Pc pc;
        pc.display = &display;
        pc.mouse = &mouse;
        InstallPc(pc);
        for (int column = 1; column <= kScreenColumns; ++column) {
          Video().at(13, column) = Cell{'x', 0x07};
        }
        const std::string ready = "READY";
        for (std::size_t i = 0; i < ready.size(); ++i) {
          Video().at(kScreenRows, 70 + static_cast<int>(i)) =
              Cell{static_cast<std::uint8_t>(ready[i]), 0x07};
        }
        mouse.Show();
        std::string error;
        if (!display.Start(error)) return 1;
        if (mouse.PositionKnown()) return 2;
        display.Present();
        while (!mouse.PositionKnown()) events.Pump(kNever);
        Video().at(1, 1) = Cell{'B', 0x07};
        display.Present();
        display.Stop();
        return mouse.row == 7 && mouse.column == 20 ? 0 : 3;
      },
      setup));
  ASSERT_TRUE(run.WaitForOutput("READY")) << run.Output();  // the last row of the first page
  EXPECT_EQ(run.Output().find(kDiamond), std::string::npos)
      << "the cursor covers a cell before the terminal said where the pointer is";
  const std::size_t mark = run.Output().size();
  run.Type("\x1b[<35;20;7M");  // the pointer moved with a button held, to row 7, column 20
  PtyProgramEnd end;
  ASSERT_TRUE(run.WaitForEnd(end));
  EXPECT_EQ(end.code, 0);
  const std::size_t diamond = run.Output().find(kDiamond, mark);
  ASSERT_NE(diamond, std::string::npos) << "no cursor after the report";
  EXPECT_EQ(run.Output().find(kDiamond, diamond + 1), std::string::npos) << "drawn twice";
}

}  // namespace
}  // namespace platform

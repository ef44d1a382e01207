#include "platform/host/terminal_display.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/pc.h"
#include "support/pty_program.h"

namespace platform {
namespace {

using testing_support::GlyphRuns;
using testing_support::PtyProgram;
using testing_support::PtyProgramEnd;
using testing_support::PtyProgramSetup;
using testing_support::UnsafeOutput;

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

}  // namespace
}  // namespace platform

#include "platform/host/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/coverage.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_mouse.h"
#include "platform/host/terminal_type.h"
#include "platform/pc.h"
#include "tests/support/pty_program.h"
#include "tests/support/temporary_directory.h"
#include "terminal_screen.h"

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

namespace platform {
namespace {

// How a terminal shows a cell of curses colours `foreground` on
// `background`, bold and blinking as asked: the look the terminal model
// gives a character written after exactly that rendition.
std::uint32_t LookOf(int foreground, int background, bool bold, bool blink) {
  bench::TerminalScreen model;
  model.Feed("\x1b[0" + std::string(bold ? ";1" : "") + (blink ? ";5" : "") + ";38;5;" +
             std::to_string(foreground) + ";48;5;" + std::to_string(background) + "mX");
  return model.cells()[0].look;
}

// A cell of the page and how the terminal must show it.
struct LookCase {
  const char* what;
  std::uint8_t attr;
  int foreground, background;  // curses colours
  bool bold, blink;
  bool blank;  // shown as a blank instead of its character
};

// The page with one cell for each case on row 2, from column 1, each the
// letter 'A' onwards; READY on the last row, drawn last.
void DrawLookPage(const std::vector<LookCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i) {
    Video().at(2, static_cast<int>(i) + 1) =
        Cell{static_cast<std::uint8_t>('A' + i), cases[i].attr};
  }
  const std::string ready = "READY";
  for (std::size_t i = 0; i < ready.size(); ++i) {
    Video().at(kScreenRows, 70 + static_cast<int>(i)) =
        Cell{static_cast<std::uint8_t>(ready[i]), 0x07};
  }
}

// The colour adapter's attributes on a terminal of 16 colours and on one of
// 8 (the Linux console, 64 colour pairs): each cell in its colours, the
// bright foregrounds of the 8-colour terminal as bold text in the dark
// colour, and its missing last pair (light grey on light grey) as a blank
// on light grey.
TEST(TerminalDisplay, ColoursOnTerminalsOfSixteenAndOfEightColours) {
  const std::vector<LookCase> sixteen = {
      {"yellow on blue", 0x1E, 11, 4, false, false, false},
      {"brown on blue", 0x16, 3, 4, false, false, false},
      {"black on light grey", 0x70, 0, 7, false, false, false},
      {"light grey on black", 0x07, 7, 0, false, false, false},
      {"white on red", 0x4F, 15, 1, false, false, false},
      {"light cyan on magenta", 0x5B, 14, 5, false, false, false},
      {"blinking light red on cyan", 0xBC, 9, 6, false, true, false},
      {"light grey on light grey", 0x77, 7, 7, false, false, false},
      {"blue on light grey", 0x71, 4, 7, false, false, false},
  };
  std::vector<LookCase> eight = sixteen;
  for (LookCase& c : eight) {
    c.bold = c.foreground >= 8;
    c.foreground &= 7;
  }
  eight[7].blank = true;  // pair 64 of 64
  const struct {
    const char* term;
    const std::vector<LookCase>& cases;
  } terminals[] = {{"xterm-256color", sixteen}, {"linux", eight}};
  for (const auto& t : terminals) {
    SCOPED_TRACE(t.term);
    if (ExamineTerminalType(t.term, -1) == TerminalType::kUnknown) {
      std::printf("no terminfo entry for %s here: not tried\n", t.term);
      continue;
    }
    PtyProgramSetup setup;
    setup.serial_line = false;
    setup.environment = {{"TERM", t.term}, {"NO_COLOR", nullptr}};
    PtyProgram run;
    const std::vector<LookCase>& cases = t.cases;
    ASSERT_TRUE(run.Start(
        [&cases] {
          TerminalDisplay display;
          Pc pc;
          pc.display = &display;
          InstallPc(pc);
          DrawLookPage(cases);
          std::string error;
          if (!display.Start(error)) return 1;
          display.Present();
          char go = 0;
          if (read(STDIN_FILENO, &go, 1) != 1) return 2;  // the test has read the page
          display.Stop();
          return display.Kind() == DisplayKind::kColour ? 0 : 3;
        },
        setup));
    ASSERT_TRUE(run.WaitForOutput("READY")) << run.Output();
    bench::TerminalScreen shown;
    shown.Feed(run.Output());
    run.Type("q");
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_EQ(end.code, 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const LookCase& c = cases[i];
      SCOPED_TRACE(c.what);
      const bench::ScreenCell& cell = shown.cells()[bench::TerminalScreen::kColumns + i];
      EXPECT_EQ(cell.ch, c.blank ? U' ' : static_cast<char32_t>('A' + i));
      if (c.blank) {
        // A blank shows no foreground: any is as good as another.
        bool shown_on_background = false;
        for (int foreground = 0; foreground < 16; ++foreground) {
          if (cell.look == LookOf(foreground, c.background, c.bold, c.blink)) {
            shown_on_background = true;
          }
        }
        EXPECT_TRUE(shown_on_background);
      } else {
        EXPECT_EQ(cell.look, LookOf(c.foreground, c.background, c.bold, c.blink));
      }
    }
  }
}

// With standard output (or both standard streams) elsewhere, as in
// `kestrel 1 0 >log`, the page goes to the controlling terminal, which is
// put in raw mode and given back as it was; none of it goes to the file.
TEST(TerminalDisplay, WithoutStandardStreamsOnTheTerminalThePageGoesToDevTty) {
  const kestrel_test::TemporaryDirectory scratch("kestrel-display");
  ASSERT_FALSE(scratch.path().empty());
  const struct {
    const char* what;
    bool input_elsewhere;
  } cases[] = {{"standard output to a file", false}, {"both streams elsewhere", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string log =
        scratch.PathOf(std::string(c.input_elsewhere ? "both" : "out") + ".log");
    PtyProgramSetup setup;
    setup.serial_line = false;
    PtyProgram run;
    const bool input_elsewhere = c.input_elsewhere;
    ASSERT_TRUE(run.Start(
        [&log, input_elsewhere] {
          const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          if (file < 0 || dup2(file, STDOUT_FILENO) < 0) return 4;
          if (input_elsewhere) {
            const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0) return 4;
          }
          TerminalDisplay display;
          Pc pc;
          pc.display = &display;
          InstallPc(pc);
          DrawLookPage({});
          std::string error;
          if (!display.Start(error)) return 1;
          display.Present();
          termios during{};
          const int tty = open("/dev/tty", O_RDONLY | O_CLOEXEC);
          const bool raw =
              tty >= 0 && tcgetattr(tty, &during) == 0 && (during.c_lflag & (ICANON | ECHO)) == 0;
          display.Stop();
          return raw ? 0 : 2;
        },
        setup));
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_EQ(end.code, 0) << "2: the terminal was not in raw mode";
    EXPECT_NE(run.Output().find("READY"), std::string::npos) << run.Output();
    EXPECT_NE(run.Output().find("\x1b[?1049h"), std::string::npos) << "the alternate screen";
    EXPECT_EQ(kestrel_test::ModesLeftOn(run.Output()), "");
    EXPECT_TRUE(
        kestrel_test::SameSettings(run.TerminalSettings(), run.TerminalSettingsAtStart()))
        << "the terminal's settings were not given back";
    EXPECT_EQ(std::filesystem::file_size(log), 0u) << "the page went to standard output";
  }
}

// No terminal at all (no controlling terminal, standard output a file):
// the display does not start, says why, and touches nothing.
TEST(TerminalDisplay, WithNoTerminalAtAllTheDisplaySaysSoAndDoesNotStart) {
  int result[2];
  ASSERT_EQ(pipe(result), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(result[0]);
    setsid();  // a session of its own, without a controlling terminal
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    dup2(nothing, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    std::string error;
    TerminalDisplay display;
    const bool started = display.Start(error);
    const std::string said = (started ? "started " : "") + error + (display.Started() ? "!" : "");
    [[maybe_unused]] const ssize_t n = write(result[1], said.data(), said.size());
    FlushCoverage();
    _exit(0);
  }
  close(result[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = read(result[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(n));
  }
  close(result[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(said, "There is no terminal to show the screen on.");
}
}  // namespace
}  // namespace platform

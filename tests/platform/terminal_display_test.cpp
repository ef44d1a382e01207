#include "platform/host/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/host/coverage.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_mouse.h"
#include "platform/host/terminal_type.h"
#include "platform/pc.h"
#include "support/pty_program.h"
#include "support/temporary_directory.h"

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

using testing_support::PtyProgram;
using testing_support::PtyProgramEnd;
using testing_support::PtyProgramSetup;

// What a terminal of 25 x 80 cells shows after the bytes curses sent it:
// each cell's character with the colours and the bold and blink that were
// set when it was written. It reads cursor moves, erasures (with the
// background colour set, as terminals that erase in it do), repeats and
// the colour and attribute settings of SGR; anything else that would change
// a cell is noted in `not_understood`, so a test cannot pass on output it
// did not read.
class ShownScreen {
 public:
  struct Cell {
    char32_t glyph = U' ';
    int foreground = -1;  // -1 the terminal's own
    int background = -1;
    bool bold = false;
    bool blink = false;
  };

  void Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1B) {
        i = Escape(bytes, i);
      } else if (byte < 0x20) {
        Control(byte);
        ++i;
      } else {
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < bytes.size(); ++k) {
          code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        Put(code);
        i += static_cast<std::size_t>(length);
      }
    }
  }
  const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string not_understood;

 private:
  Cell Blank() const {
    Cell blank;
    blank.background = pen_.background;
    return blank;
  }
  void Put(char32_t glyph) {
    if (column_ >= kScreenColumns) {  // the pending wrap of the last column
      column_ = 0;
      row_ = std::min(row_ + 1, kScreenRows - 1);
    }
    Cell cell = pen_;
    cell.glyph = glyph;
    cells_[row_][column_++] = cell;
    last_ = glyph;
  }
  void Erase(int row, int from, int to) {
    for (int column = std::max(from, 0); column <= std::min(to, kScreenColumns - 1); ++column) {
      cells_[row][column] = Blank();
    }
  }
  void Control(unsigned char byte) {
    switch (byte) {
      case '\r':
        column_ = 0;
        break;
      case '\n':
        row_ = std::min(row_ + 1, kScreenRows - 1);
        break;
      case '\b':
        column_ = std::max(column_ - 1, 0);
        break;
      case '\t':
        column_ = std::min((column_ / 8 + 1) * 8, kScreenColumns - 1);
        break;
      default:
        break;  // the bell, the shifts between character sets
    }
  }
  std::size_t Escape(const std::string& bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) return bytes.size();
    const char kind = bytes[at + 1];
    if (kind == '[') return ControlSequence(bytes, at + 2);
    if (kind == ']') {  // an operating system command, to BEL or ST
      std::size_t end = bytes.find_first_of("\a\x1b", at + 2);
      if (end == std::string::npos) return bytes.size();
      return bytes[end] == '\a' ? end + 1 : end + 2;
    }
    if (kind == '(' || kind == ')') return at + 3;
    if (kind == '7') saved_ = {row_, column_};
    if (kind == '8') std::tie(row_, column_) = saved_;
    if (kind == 'M') row_ = std::max(row_ - 1, 0);
    if (std::strchr("78M=>", kind) == nullptr) not_understood += std::string("ESC ") + kind + " ";
    return at + 2;
  }
  std::size_t ControlSequence(const std::string& bytes, std::size_t at) {
    const bool private_mode = at < bytes.size() && std::strchr("?<>=", bytes[at]) != nullptr;
    std::vector<int> p(1, -1);
    std::size_t i = at + (private_mode ? 1 : 0);
    for (; i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';'); ++i) {
      if (bytes[i] == ';') {
        p.push_back(-1);
      } else {
        p.back() = std::max(p.back(), 0) * 10 + (bytes[i] - '0');
      }
    }
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;  // intermediates
    if (i >= bytes.size()) return bytes.size();
    const char final = bytes[i];
    if (private_mode) return i + 1;  // modes: nothing a cell shows
    const auto n = [&p](std::size_t k, int otherwise) {
      return k < p.size() && p[k] >= 0 ? p[k] : otherwise;
    };
    switch (final) {
      case 'H':
      case 'f':
        row_ = std::clamp(n(0, 1), 1, kScreenRows) - 1;
        column_ = std::clamp(n(1, 1), 1, kScreenColumns) - 1;
        break;
      case 'G':
      case '`':
        column_ = std::clamp(n(0, 1), 1, kScreenColumns) - 1;
        break;
      case 'd':
        row_ = std::clamp(n(0, 1), 1, kScreenRows) - 1;
        break;
      case 'A':
        row_ = std::max(row_ - n(0, 1), 0);
        break;
      case 'B':
        row_ = std::min(row_ + n(0, 1), kScreenRows - 1);
        break;
      case 'C':
        column_ = std::min(column_ + n(0, 1), kScreenColumns - 1);
        break;
      case 'D':
        column_ = std::max(std::min(column_, kScreenColumns - 1) - n(0, 1), 0);
        break;
      case 'J':
        for (int row = 0; row < kScreenRows; ++row) {
          const bool before = row < row_;
          const bool after = row > row_;
          if (n(0, 0) == 2 || (n(0, 0) == 0 && after) || (n(0, 0) == 1 && before)) {
            Erase(row, 0, kScreenColumns - 1);
          }
        }
        if (n(0, 0) == 0) Erase(row_, column_, kScreenColumns - 1);
        if (n(0, 0) == 1) Erase(row_, 0, column_);
        break;
      case 'K':
        if (n(0, 0) == 0) Erase(row_, column_, kScreenColumns - 1);
        if (n(0, 0) == 1) Erase(row_, 0, column_);
        if (n(0, 0) == 2) Erase(row_, 0, kScreenColumns - 1);
        break;
      case 'X':
        Erase(row_, column_, column_ + n(0, 1) - 1);
        break;
      case 'b':
        for (int k = 0; k < n(0, 1); ++k) Put(last_);
        break;
      case 'm':
        Select(p);
        break;
      case 'h':  // modes; inserting characters would shift the cells it writes over
        if (n(0, 0) == 4) not_understood += "insert mode ";
        break;
      case 'l':
      case 'r':  // the scrolling region, the window's size: no cell changes
      case 't':
        break;
      default:
        not_understood += std::string("CSI ") + final + " ";
        break;
    }
    return i + 1;
  }
  void Select(const std::vector<int>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
      const int v = std::max(p[k], 0);
      if (v == 0) {
        pen_ = Cell{};
      } else if (v == 1) {
        pen_.bold = true;
      } else if (v == 5) {
        pen_.blink = true;
      } else if (v == 22) {
        pen_.bold = false;
      } else if (v == 25) {
        pen_.blink = false;
      } else if (v >= 30 && v <= 37) {
        pen_.foreground = v - 30;
      } else if (v == 39) {
        pen_.foreground = -1;
      } else if (v >= 40 && v <= 47) {
        pen_.background = v - 40;
      } else if (v == 49) {
        pen_.background = -1;
      } else if (v >= 90 && v <= 97) {
        pen_.foreground = v - 90 + 8;
      } else if (v >= 100 && v <= 107) {
        pen_.background = v - 100 + 8;
      } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? pen_.foreground : pen_.background) = p[k + 2];
        k += 2;
      } else if (v != 10 && v != 11) {  // 10 and 11: the Linux console's fonts
        not_understood += "SGR " + std::to_string(v) + " ";
      }
    }
  }

  Cell cells_[kScreenRows][kScreenColumns];
  Cell pen_;
  int row_ = 0, column_ = 0;
  std::pair<int, int> saved_{0, 0};
  char32_t last_ = U' ';
};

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
    ShownScreen shown;
    shown.Feed(run.Output());
    run.Type("q");
    PtyProgramEnd end;
    ASSERT_TRUE(run.WaitForEnd(end));
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(shown.not_understood, "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const LookCase& c = cases[i];
      SCOPED_TRACE(c.what);
      const ShownScreen::Cell& cell = shown.At(2, static_cast<int>(i) + 1);
      EXPECT_EQ(cell.glyph, c.blank ? U' ' : static_cast<char32_t>('A' + i));
      EXPECT_EQ(cell.background, c.background);
      if (!c.blank) {
        EXPECT_EQ(cell.foreground, c.foreground);
      }
      EXPECT_EQ(cell.bold, c.bold);
      EXPECT_EQ(cell.blink, c.blink);
    }
  }
}

// With standard output (or both standard streams) elsewhere, as in
// `kestrel 1 0 >log`, the page goes to the controlling terminal, which is
// put in raw mode and given back as it was; none of it goes to the file.
TEST(TerminalDisplay, WithoutStandardStreamsOnTheTerminalThePageGoesToDevTty) {
  const testing_support::TemporaryDirectory scratch("kestrel-display");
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
    EXPECT_EQ(testing_support::ModesLeftOn(run.Output()), "");
    EXPECT_TRUE(
        testing_support::SameSettings(run.TerminalSettings(), run.TerminalSettingsAtStart()))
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

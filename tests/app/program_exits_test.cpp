// The built program in a real pseudo-terminal, left by every way there is:
// Exit from the menu, each failure of its start, and the signals that end it.
// Whichever way it goes, the terminal and the serial port are given back as
// they were. Also what the terminal goes through on the way: too small at
// the start, suspended and continued.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/terminal_type.h"
#include "tests/support/pty_program.h"
#include "tests/support/refused_port.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/terminal_keys.h"
#include "tests/tools/tool_runner.h"

namespace {

using kestrel_test::kAltL;
using kestrel_test::ModesLeftOn;
using kestrel_test::PtyProgram;
using kestrel_test::PtyProgramEnd;
using kestrel_test::PtyProgramSetup;
using kestrel_test::SameSettings;

// The alternate screen's page is what every started display leaves behind.
constexpr char kAlternateScreenOn[] = "\x1b[?1049h";

class ProgramExitsTest : public ::testing::Test {
 protected:
  using Environment = std::map<std::string, const char*>;

  void SetUp() override {
    program = kestrel_test::ToolPath("kestrel");
    if (program.empty()) GTEST_SKIP() << "the built program is not found";
    ASSERT_FALSE(scratch.path().empty());
    directory = scratch.path();
  }

  // Starts the program with `arguments` in a terminal of 80 x `rows`, the
  // serial line locked by the test when `line_locked`, and notes the settings
  // it finds.
  void Start(const std::vector<std::string>& arguments, const Environment& environment = {},
             int rows = 25, bool line_locked = false) {
    PtyProgramSetup setup;
    setup.arguments = arguments;
    setup.environment = environment;
    setup.rows = rows;
    setup.line_locked = line_locked;
    setup.directory = directory;
    run = std::make_unique<PtyProgram>();
    ASSERT_TRUE(run->Start(program, setup));
    terminal_before = run->TerminalSettingsAtStart();
    line_before = run->LineSettingsAtStart();
    line_modem_readable = ioctl(run->LineSlave(), TIOCMGET, &modem_before) == 0;
  }

  // Waits until the main menu is up and the serial port claimed.
  void WaitForMainMenu() {
    ASSERT_TRUE(run->WaitForOutput("UTC")) << run->Output();
    ASSERT_TRUE(run->WaitUntil([&] { return !SameSettings(run->LineSettings(), line_before); }))
        << "the serial port was never claimed";
  }

  // The program has ended: the terminal and the serial port are as they
  // were, and no mode it switched on is left on.
  void ExpectEverythingGivenBack(bool display_started) {
    if (display_started) {
      EXPECT_NE(run->Output().find(kAlternateScreenOn), std::string::npos);
    }
    EXPECT_EQ(ModesLeftOn(run->Output()), "");
    EXPECT_TRUE(SameSettings(run->TerminalSettings(), terminal_before))
        << "the terminal's settings were not put back";
    EXPECT_TRUE(SameSettings(run->LineSettings(), line_before))
        << "the serial port's settings were not put back";
    int modem_after = 0;
    if (line_modem_readable && ioctl(run->LineSlave(), TIOCMGET, &modem_after) == 0) {
      EXPECT_EQ(modem_after & (TIOCM_DTR | TIOCM_RTS), modem_before & (TIOCM_DTR | TIOCM_RTS));
    }
  }

  std::string program;
  kestrel_test::TemporaryDirectory scratch{"kestrel-exits"};
  std::string directory;
  std::unique_ptr<PtyProgram> run;
  termios terminal_before{};
  termios line_before{};
  bool line_modem_readable = false;
  int modem_before = 0;
};

TEST_F(ProgramExitsTest, ExitFromTheMenu) {
  Start({"1", "0"});
  WaitForMainMenu();
  const std::size_t mark = run->Output().size();
  run->Type(kAltL);
  ASSERT_TRUE(run->WaitForOutput("Load Data", mark)) << run->Output();
  run->Type("e");
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 0);
  ExpectEverythingGivenBack(true);
}

// Each way the start can fail, and how the program is left from there.
TEST_F(ProgramExitsTest, EveryFailedStartGivesEverythingBack) {
  const auto press_a_key = [](PtyProgram& p) { p.Type("x"); };
  const auto nothing = [](PtyProgram&) {};
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    Environment environment;
    int rows;
    const char* shown;  // what the program shows before it is left
    std::function<void(PtyProgram&)> leave;
    int code;
    bool display_started;
  };
  const std::string missing_port = directory + "/no-such-tty";
  const kestrel_test::RefusedPort nobody_listens;
  ASSERT_FALSE(nobody_listens.Address().empty());
  const std::string refusing_server = "tcp:" + nobody_listens.Address();
  const Case cases[] = {
      {"no arguments", {}, {}, 25, "Press any key to continue.", press_a_key, 0, true},
      {"one argument", {"2"}, {}, 25, "Press any key to continue.", press_a_key, 0, true},
      {"bad port", {"13", "5"}, {}, 25, "Press any key to continue.", press_a_key, 0, true},
      {"bad offset", {"1", "24"}, {}, 25, "Press any key to continue.", press_a_key, 0, true},
      {"no card at the port",
       {"1", "0"},
       {{"KESTREL_COM1", "none"}},
       25,
       "No hardware for port 1",
       nothing,
       1,
       true},
      {"the port's device is missing",
       {"1", "0"},
       {{"KESTREL_COM1", missing_port.c_str()}},
       25,
       "No hardware for port 1",
       nothing,
       1,
       true},
      {"no serial server at the port's address",
       {"1", "0"},
       {{"KESTREL_COM1", refusing_server.c_str()}},
       25,
       "No hardware for port 1",
       nothing,
       1,
       true},
      {"no card at the address of port 5",
       {"5", "0"},
       {{"KESTREL_COM1", "none"}},
       25,
       "No hardware for port 5",
       nothing,
       1,
       true},
      {"terminal too small, Ctrl-C",
       {"1", "0"},
       {},
       24,
       "Kestrel needs a terminal of at least 80",
       [](PtyProgram& p) { p.Type("\x03"); },
       130,
       true},
      {"no terminal type",
       {"1", "0"},
       {{"TERM", nullptr}},
       25,
       "The terminal type is not set",
       nothing,
       1,
       false},
      {"unknown terminal type",
       {"1", "0"},
       {{"TERM", "no-such-terminal"}},
       25,
       "is not known",
       nothing,
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.arguments, c.environment, c.rows);
    ASSERT_TRUE(run->WaitForOutput(c.shown)) << run->Output();
    c.leave(*run);
    PtyProgramEnd end;
    ASSERT_TRUE(run->WaitForEnd(end));
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, c.code);
    ExpectEverythingGivenBack(c.display_started);
  }
}

// A port without hardware because of its binding: once the terminal is
// restored the program says why, a mistyped binding with the forms there are.
TEST_F(ProgramExitsTest, APortBoundToNothingSaysWhy) {
  const struct {
    const char* value;
    const char* said;
  } cases[] = {
      {"none", "kestrel: ports 1, 5 and 9 are bound to none (KESTREL_COM1=none)"},
      {"Sim",
       "kestrel: KESTREL_COM1=Sim: no such device, and no binding (did you mean sim?); "
       "a port is bound to a device path, sim, tcp:HOST:PORT"},
      {"rigctl:127.0.0.1:4571",
       "kestrel: KESTREL_COM1=rigctl:127.0.0.1:4571: no such device, and no binding "
       "(did you mean rigctld:127.0.0.1:4571?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Start({"1", "0"}, {{"KESTREL_COM1", c.value}});
    ASSERT_TRUE(run->WaitForOutput("No hardware for port 1")) << run->Output();
    PtyProgramEnd end;
    ASSERT_TRUE(run->WaitForEnd(end));
    EXPECT_EQ(end.code, 1);
    EXPECT_NE(run->Output().find(c.said), std::string::npos) << run->Output();
  }
}

// Whether this machine has a terminfo description of `term`.
bool TerminalTypeInstalled(const char* term) {
  return platform::ExamineTerminalType(term, -1) != platform::TerminalType::kUnknown;
}

// What a terminal would show of `output` from byte `from` on: its text
// without escape sequences and control characters.
std::string TextShownAfter(const std::string& output, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < output.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(output[i]);
    if (byte == 0x1B && i + 1 < output.size() && output[i + 1] == '[') {
      i += 2;
      while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) ++i;
    } else if (byte == 0x1B) {
      ++i;  // ESC and one character: a character set or keypad selection
      if (i < output.size() && (output[i] == '(' || output[i] == ')')) ++i;
    } else if (byte >= 0x20 && byte != 0x7F) {
      text += output[i];
    }
  }
  return text;
}

// The Linux console and the vt100 have no alternate screen to leave, so the
// page would stay on the terminal after the end with the shell's prompt over
// it: whichever way the program ends, it clears the screen last, which puts
// the cursor at the top left, and sends nothing after. The clear has no
// terminfo padding marks in it ("$<50>"), which the terminal would show.
TEST_F(ProgramExitsTest, WithoutAnAlternateScreenTheEndLeavesTheScreenBlank) {
  constexpr char kClear[] = "\x1b[H\x1b[J";  // clear in both descriptions
  struct Way {
    const char* what;
    std::function<void(PtyProgram&)> leave;
    bool exited;
  };
  const Way ways[] = {
      {"Exit",
       [](PtyProgram& p) {
         const std::size_t mark = p.Output().size();
         p.Type(kAltL);
         ASSERT_TRUE(p.WaitForOutput("Load Data", mark)) << p.Output();
         p.Type("e");
       },
       true},
      {"SIGTERM", [](PtyProgram& p) { p.Signal(SIGTERM); }, true},
      {"a crash", [](PtyProgram& p) { p.Signal(SIGSEGV); }, false},
  };
  for (const char* term : {"linux", "vt100"}) {
    if (!TerminalTypeInstalled(term)) {
      std::printf("no terminfo entry for %s here: not tried\n", term);
      continue;
    }
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(term) + ", " + way.what);
      Start({"1", "0"}, {{"TERM", term}});
      WaitForMainMenu();
      way.leave(*run);
      PtyProgramEnd end;
      ASSERT_TRUE(run->WaitForEnd(end));
      EXPECT_EQ(end.exited, way.exited);
      const std::string& output = run->Output();
      EXPECT_EQ(output.find(kAlternateScreenOn), std::string::npos);
      const std::size_t clear = output.rfind(kClear);
      ASSERT_NE(clear, std::string::npos) << "the screen is not cleared";
      EXPECT_GT(clear, output.rfind("UTC")) << "cleared before the last page was drawn";
      const std::string shown = TextShownAfter(output, clear);
      EXPECT_TRUE(shown.empty()) << "drawn after the clear: " << shown.substr(0, 80);
      EXPECT_EQ(output.find("$<"), std::string::npos) << "a padding mark reached the terminal";
      ExpectEverythingGivenBack(false);
    }
  }
}

// A terminal type without cursor addressing ("dumb") would show the page as
// scrolled lines: it is refused as an unknown type is, before the terminal
// is touched.
TEST_F(ProgramExitsTest, ATerminalThatCannotMoveTheCursorIsRefused) {
  if (!TerminalTypeInstalled("dumb")) GTEST_SKIP() << "no terminfo entry for dumb here";
  Start({"1", "0"}, {{"TERM", "dumb"}});
  ASSERT_TRUE(run->WaitForOutput("kestrel: The terminal type \"dumb\" cannot move the cursor."))
      << run->Output();
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  EXPECT_TRUE(end.exited);
  EXPECT_EQ(end.code, 1);
  EXPECT_EQ(run->Output().find('\x1b'), std::string::npos) << run->Output();
  ExpectEverythingGivenBack(false);
}

// Started with its input from elsewhere than a terminal, the program says so
// and touches nothing.
TEST_F(ProgramExitsTest, InputNotATerminalTouchesNothing) {
  run = std::make_unique<PtyProgram>();
  PtyProgramSetup setup;
  setup.directory = directory;
  const std::string path = program;
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("1"), const_cast<char*>("0"),
                  nullptr};
  ASSERT_TRUE(run->Start(
      [&] {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, 0);
        execv(path.c_str(), argv);
        return 127;
      },
      setup));
  terminal_before = run->TerminalSettingsAtStart();
  line_before = run->LineSettingsAtStart();
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  EXPECT_EQ(end.code, 1);
  EXPECT_NE(run->Output().find("standard input is not a terminal"), std::string::npos)
      << run->Output();
  EXPECT_EQ(run->Output().find('\x1b'), std::string::npos);
  ExpectEverythingGivenBack(false);
}

// A serial port another program has locked is a port without hardware. The
// lock is taken before the program starts, so that the program cannot claim
// the port first.
TEST_F(ProgramExitsTest, PortInUseByAnotherProgram) {
  Start({"1", "0"}, {}, 25, /*line_locked=*/true);
  ASSERT_TRUE(run->WaitForOutput("No hardware for port 1")) << run->Output();
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  EXPECT_EQ(end.code, 1);
  ExpectEverythingGivenBack(true);
}

// A terminal too small at the start is asked to become 80 x 25. When it did,
// it is asked back to its size at the end; one the user sized otherwise
// meanwhile keeps its size.
TEST_F(ProgramExitsTest, AWindowAskedToGrowGetsItsSizeBack) {
  constexpr char kAskFor80x25[] = "\x1b[8;25;80t";
  constexpr char kAskFor80x24[] = "\x1b[8;24;80t";
  for (const bool grew_as_asked : {true, false}) {
    SCOPED_TRACE(grew_as_asked ? "grew as asked" : "sized by the user");
    Start({"1", "0"}, {}, 24);
    ASSERT_TRUE(run->WaitForOutput("Kestrel needs a terminal")) << run->Output();
    EXPECT_NE(run->Output().find(kAskFor80x25), std::string::npos);
    const std::size_t mark = run->Output().size();
    if (grew_as_asked) {
      run->Resize(25, 80);
    } else {
      run->Resize(30, 100);
    }
    ASSERT_TRUE(run->WaitForOutput("UTC", mark)) << run->Output();
    run->Signal(SIGTERM);
    PtyProgramEnd end;
    ASSERT_TRUE(run->WaitForEnd(end));
    EXPECT_EQ(end.code, 128 + SIGTERM);
    EXPECT_EQ(run->Output().find(kAskFor80x24, mark) != std::string::npos, grew_as_asked);
    ExpectEverythingGivenBack(true);
  }
}

// While the terminal is too small nothing is seen, so keys typed then are
// dropped: Freq typed blind opens no dialog once the page is shown again.
TEST_F(ProgramExitsTest, KeysTypedWhileTooSmallAreDropped) {
  Start({"1", "0"}, {}, 24);
  ASSERT_TRUE(run->WaitForOutput("Kestrel needs a terminal")) << run->Output();
  run->Type("f");
  ASSERT_TRUE(run->WaitForInputRead());
  const std::size_t mark = run->Output().size();
  run->Resize(25, 80);
  ASSERT_TRUE(run->WaitForOutput("UTC", mark)) << run->Output();
  run->Type("p");  // Parameters: its dialog opens only from the main menu
  ASSERT_TRUE(run->WaitForOutput("Control Settings", mark)) << run->Output();
  EXPECT_EQ(run->Output().find("456000", mark), std::string::npos) << "the Freq dialog opened";
  run->Signal(SIGTERM);
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  ExpectEverythingGivenBack(true);
}

// Suspended, the program gives the terminal back to the shell; when it goes
// on, it takes the terminal again and draws its whole screen.
TEST_F(ProgramExitsTest, SuspendGivesTheTerminalBackUntilTheProgramGoesOn) {
  Start({"1", "0"});
  WaitForMainMenu();
  run->Signal(SIGTSTP);
  ASSERT_TRUE(run->WaitForStop());
  EXPECT_EQ(ModesLeftOn(run->Output()), "");
  EXPECT_TRUE(SameSettings(run->TerminalSettings(), terminal_before));

  const std::size_t mark = run->Output().size();
  run->Signal(SIGCONT);
  ASSERT_TRUE(run->WaitForOutput("Kestrel", mark)) << "the menu bar was not drawn again";
  ASSERT_TRUE(run->WaitForOutput("UTC", mark)) << "the status bar was not drawn again";
  EXPECT_NE(ModesLeftOn(run->Output()), "");
  EXPECT_FALSE(SameSettings(run->TerminalSettings(), terminal_before)) << "not raw again";
  run->Signal(SIGTERM);
  PtyProgramEnd end;
  ASSERT_TRUE(run->WaitForEnd(end));
  EXPECT_EQ(end.code, 128 + SIGTERM);
  ExpectEverythingGivenBack(true);
}

// Requests to stop end the program through its exit routines with 128 and
// the signal's number; a crash puts things back from the signal handler and
// the signal then ends the program.
TEST_F(ProgramExitsTest, EverySignalGivesEverythingBack) {
  struct Case {
    int signal;
    bool orderly;  // an exit with 128 + signal; otherwise killed by the signal
  };
  const Case cases[] = {
      {SIGINT, true},  {SIGTERM, true},  {SIGHUP, true},   {SIGUSR1, true},  {SIGUSR2, true},
      {SIGALRM, true}, {SIGSEGV, false}, {SIGABRT, false}, {SIGQUIT, false}, {SIGBUS, false},
      {SIGFPE, false}, {SIGILL, false},  {SIGTRAP, false}, {SIGSYS, false},  {SIGXCPU, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    Start({"1", "0"});
    WaitForMainMenu();
    run->Signal(c.signal);
    PtyProgramEnd end;
    ASSERT_TRUE(run->WaitForEnd(end));
    if (c.orderly) {
      EXPECT_TRUE(end.exited);
      EXPECT_EQ(end.code, 128 + c.signal);
    } else {
      EXPECT_TRUE(end.signalled);
      EXPECT_EQ(end.signal, c.signal);
    }
    ExpectEverythingGivenBack(true);
  }
}

}  // namespace

/*
 * Checks that the process-wide signal handlers clean up after a crash and can be removed again.
 * The crash runs in a forked child, since the signal must really kill a process; the parent keeps
 * both pty pairs open and compares their settings from before the fork with those after the
 * child's death. The second test installs and uninstalls the handlers in the test process itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/signals.h"
#include "platform/host/terminal_display.h"
#include "platform/host/tty_device.h"
#include "tests/platform/descriptor_reads.h"
#include "tests/platform/host_pty.h"

namespace platform {
namespace {

using kestrel_test::PtyPair;
using kestrel_test::ReadWhatComes;

// A child that has a terminal (a pty it switched to raw, as the display does)
// and a claimed serial tty crashes; what it leaves behind is checked.
TEST(HostSignals, CrashPutsTheTerminalAndTheTtysBack) {
  for (int signal_number : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
    SCOPED_TRACE(strsignal(signal_number));
    PtyPair terminal;
    PtyPair line;
    ASSERT_TRUE(terminal.ok());
    ASSERT_TRUE(line.ok());
    const termios terminal_before = terminal.SlaveSettings();
    const termios line_before = line.SlaveSettings();
    // Raw mode clears ICANON, so starting with it set ensures the later comparison fails if
    // nothing is put back.
    ASSERT_NE(terminal_before.c_lflag & ICANON, 0u);
    int screen[2];
    ASSERT_EQ(pipe(screen), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      close(screen[0]);
      // Registered before the switch to raw, while the slave still has the settings the parent
      // expects to find afterwards.
      SetEmergencyTerminal(terminal.slave(), screen[1]);
      // _exit keeps the child out of the parent's test teardown, and its code (10, 11 or 12) shows
      // in the parent's failure message how far the child got.
      if (!InstallSignalHandlers()) _exit(10);
      termios raw = terminal.SlaveSettings();
      cfmakeraw(&raw);
      tcsetattr(terminal.slave(), TCSANOW, &raw);
      TtySerialDevice device(line.slave_path());
      std::string reason;
      if (!device.Open(reason)) _exit(11);
      raise(signal_number);
      _exit(12);  // never reached: the signal ends the child
    }
    // While the parent held this write end, the read below would see no end of file and run into
    // its 1000 ms timeout.
    close(screen[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);

    EXPECT_EQ(ReadWhatComes(screen[0], std::string::npos, 1000), TerminalDisplay::EmergencyResetSequence());
    close(screen[0]);
    const termios terminal_after = terminal.SlaveSettings();
    EXPECT_EQ(terminal_after.c_lflag, terminal_before.c_lflag);
    EXPECT_EQ(terminal_after.c_iflag, terminal_before.c_iflag);
    EXPECT_EQ(terminal_after.c_oflag, terminal_before.c_oflag);
    const termios line_after = line.SlaveSettings();
    EXPECT_EQ(line_after.c_lflag, line_before.c_lflag);
    EXPECT_EQ(line_after.c_iflag, line_before.c_iflag);
    EXPECT_EQ(line_after.c_cc[VMIN], line_before.c_cc[VMIN]);
  }
}

TEST(HostSignals, UninstallPutsBackThePreviousHandlers) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  ASSERT_TRUE(InstallSignalHandlers());
  EXPECT_GE(SignalDescriptor(), 0);
  struct sigaction during {};
  // With SIGPIPE ignored, writing to a closed pipe or socket fails with EPIPE instead of ending
  // the process.
  sigaction(SIGPIPE, nullptr, &during);
  EXPECT_EQ(during.sa_handler, SIG_IGN);
  UninstallSignalHandlers();
  EXPECT_EQ(SignalDescriptor(), -1);
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace platform

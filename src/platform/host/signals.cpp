#include "platform/host/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/host/coverage.h"
#include "platform/host/terminal_display.h"
#include "platform/host/tty_device.h"

namespace platform {
namespace {

// Every signal whose default action ends the program is caught, so that no
// way out leaves the terminal raw or a serial port claimed. Those that end it
// without a core file are requests to stop; those that dump core are crashes.
// SIGKILL and SIGSTOP cannot be caught.
constexpr int kNotifiedSignals[] = {SIGINT,  SIGTERM,   SIGHUP,   SIGUSR1, SIGUSR2,
                                    SIGALRM, SIGVTALRM, SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,  SIGFPE, SIGILL, SIGABRT,
                                 SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU};
// A file grown past the size limit shows as a failed write, as a full disk does.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int kHandledCount =
    std::size(kNotifiedSignals) + std::size(kCrashSignals) + std::size(kIgnoredSignals);

struct SavedAction {
  int signal = 0;
  struct sigaction action {};
};
SavedAction saved_actions[kHandledCount];
int saved_count = 0;

int pipe_read = -1;
int pipe_write = -1;

// What the crash path needs, ready before any crash: no allocation there.
int terminal_input = -1;
int terminal_output = -1;
termios terminal_settings{};
bool terminal_settings_valid = false;

void Notify(int signal_number) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  if (pipe_write >= 0) {
    [[maybe_unused]] const ssize_t ignored = write(pipe_write, &byte, 1);
  }
  errno = saved_errno;
}

void Crash(int signal_number) {
  if (terminal_output >= 0) {
    // Read now: the display publishes the sequence for its terminal.
    const char* left = TerminalDisplay::EmergencyResetSequence();
    std::size_t length = 0;
    while (left[length] != '\0') ++length;
    while (length > 0) {
      const ssize_t written = write(terminal_output, left, length);
      if (written <= 0) break;
      left += written;
      length -= static_cast<std::size_t>(written);
    }
  }
  if (terminal_settings_valid) tcsetattr(terminal_input, TCSANOW, &terminal_settings);
  TtySerialDevice::RestoreAllFromSignal();

  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  FlushCoverage();  // in a coverage build: the signal ends the program without exit handlers
  // Delivered with the default action as soon as this handler returns (or,
  // for a fault, when the faulting instruction runs again).
  raise(signal_number);
}

void Install(int signal_number, void (*handler)(int), int flags, const sigset_t& mask) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = flags;
  SavedAction& saved = saved_actions[saved_count++];
  saved.signal = signal_number;
  sigaction(signal_number, &action, &saved.action);
}

}  // namespace

void SetEmergencyTerminal(int input_fd, int output_fd) {
  terminal_input = input_fd;
  terminal_output = output_fd;
  terminal_settings_valid = input_fd >= 0 && tcgetattr(input_fd, &terminal_settings) == 0;
}

bool InstallSignalHandlers() {
  if (pipe_read >= 0) return true;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  pipe_read = ends[0];
  pipe_write = ends[1];

  sigset_t none;
  sigemptyset(&none);
  sigset_t crashes;
  sigemptyset(&crashes);
  for (int s : kCrashSignals) sigaddset(&crashes, s);

  saved_count = 0;
  for (int s : kNotifiedSignals) Install(s, Notify, SA_RESTART, none);
  for (int s : kCrashSignals) Install(s, Crash, 0, crashes);
  for (int s : kIgnoredSignals) Install(s, SIG_IGN, 0, none);
  return true;
}

void UninstallSignalHandlers() {
  if (pipe_read < 0) return;
  for (int i = saved_count - 1; i >= 0; --i) {
    sigaction(saved_actions[i].signal, &saved_actions[i].action, nullptr);
  }
  saved_count = 0;
  close(pipe_read);
  close(pipe_write);
  pipe_read = -1;
  pipe_write = -1;
}

int SignalDescriptor() {
  return pipe_read;
}

int TakeSignal() {
  if (pipe_read < 0) return 0;
  unsigned char byte = 0;
  while (true) {
    const ssize_t got = read(pipe_read, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return 0;
  }
}

}  // namespace platform

#include "kestrel_in_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bench {

Kestrel::Kestrel(const std::string& program, const std::string& directory, const std::string& com1,
                 const std::vector<std::pair<std::string, std::string>>& environment) {
  winsize size{};
  size.ws_row = TerminalScreen::kRows;
  size.ws_col = TerminalScreen::kColumns;
  started_ = Clock::now();
  // The child leaves by _exit, so that exit handlers and stream buffers copied from the parent are
  // not run or flushed a second time. If the fork fails, pid_ is -1 and Running() is false.
  pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("KESTREL_COM1", com1.c_str(), 1);
    // Set last and overwriting, so `environment` can replace TERM and KESTREL_COM1 too.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execl(program.c_str(), program.c_str(), "1", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Pump reads until nothing is left; on a blocking terminal its last read would hang.
  if (pid_ > 0) fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
}

Kestrel::~Kestrel() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (terminal_ >= 0) close(terminal_);
}

bool Kestrel::Exited() {
  int status = 0;
  // With no child the answer is true; while the child runs, waitpid gives 0 and the answer is
  // false.
  if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return pid_ <= 0;
  pid_ = -1;
  return true;
}

bool Kestrel::Pump(std::chrono::milliseconds wait) {
  pollfd fd{terminal_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
  // Kept apart from poll's result, since poll also wakes for a hangup with nothing to read.
  bool got = false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(terminal_, buffer, sizeof buffer);
    if (n <= 0) break;
    got = true;
    last_output_ = Clock::now();
    bytes_ += static_cast<std::uint64_t>(n);
    screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return got;
}

bool Kestrel::WaitFor(const std::string& text) {
  const auto end = Clock::now() + kStateLimit;
  while (!screen_.Shows(text)) {
    if (Clock::now() > end) return false;
    Pump(std::chrono::milliseconds(20));
  }
  return true;
}

bool Kestrel::WaitUntilGone(const std::string& text) {
  const auto end = Clock::now() + kStateLimit;
  while (screen_.Shows(text)) {
    if (Clock::now() > end) return false;
    Pump(std::chrono::milliseconds(20));
  }
  return true;
}

void Kestrel::Settle(std::chrono::milliseconds quiet) {
  const auto end = Clock::now() + kStateLimit;
  // Each output starts the quiet period afresh: with 50 ms, output at 30 and 60 ms ends the wait
  // at about 110. The limit stops a program that never falls silent.
  while (Pump(quiet) && Clock::now() < end) {
  }
}

void Kestrel::Type(std::string_view keys) const {
  [[maybe_unused]] const ssize_t n = write(terminal_, keys.data(), keys.size());
}

double CpuSeconds(pid_t pid) {
  // Every thread's own figure, so that a server with a thread a client
  // (rigctld) is measured whole.
  const std::string process = "/proc/" + std::to_string(pid);
  std::error_code error;
  unsigned long long nanoseconds = 0;
  bool read = false;
  for (const auto& task : std::filesystem::directory_iterator(process + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long thread = 0;
    if (schedstat >> thread) {
      nanoseconds += thread;
      read = true;
    }
  }
  if (read) return static_cast<double>(nanoseconds) / 1e9;
  std::ifstream stat(process + "/stat");
  std::string line;
  std::getline(stat, line);
  // The program name in parentheses may itself hold spaces or brackets, so the count starts after
  // the last one, at field 3.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench

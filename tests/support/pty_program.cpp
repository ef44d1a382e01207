#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>

extern char** environ;

namespace testing_support {
namespace {

// A pty pair: the master for the test, the slave's path and an open slave.
bool OpenPty(int& master, int& slave, std::string& path) {
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const char* name = ptsname(master);
  if (name == nullptr) return false;
  path = name;
  slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) return false;
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return true;
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

std::vector<std::string> ProgramEnvironment(const PtyProgramSetup& setup,
                                            const std::string& line_path) {
  std::map<std::string, const char*> wanted = {{"TERM", "xterm-256color"}};
  if (setup.serial_line) {
    wanted["KESTREL_COM1"] = line_path.c_str();
    // The other cards have nothing at the far end: the host's own serial
    // ports stay untouched.
    for (const char* other : {"KESTREL_COM2", "KESTREL_COM3", "KESTREL_COM4"}) {
      wanted[other] = "none";
    }
  }
  for (const auto& [name, value] : setup.environment) wanted[name] = value;

  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (wanted.count(text.substr(0, text.find('='))) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : wanted) {
    if (value != nullptr) result.push_back(name + "=" + value);
  }
  return result;
}

using Clock = std::chrono::steady_clock;

}  // namespace

PtyProgram::~PtyProgram() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  CloseIfOpen(terminal_master_);
  CloseIfOpen(terminal_slave_);
  CloseIfOpen(line_master_);
  CloseIfOpen(line_slave_);
}

bool PtyProgram::Start(const std::string& program, const PtyProgramSetup& setup) {
  std::string terminal_path;
  if (!OpenPty(terminal_master_, terminal_slave_, terminal_path)) return false;
  if (setup.serial_line && !OpenPty(line_master_, line_slave_, line_path_)) return false;
  Resize(setup.rows, setup.columns);

  // Everything the child needs, made before the fork.
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = ProgramEnvironment(setup, line_path_);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  child_ = fork();
  if (child_ < 0) return false;
  if (child_ == 0) {
    // A session of its own with the pty as its controlling terminal, as a
    // login shell gives its programs.
    setsid();
    const rlimit no_core_file{0, 0};  // a crash leaves no core file in the test's directory
    setrlimit(RLIMIT_CORE, &no_core_file);
    ioctl(terminal_slave_, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) dup2(terminal_slave_, fd);
    if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) _exit(126);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return true;
}

void PtyProgram::ReadAvailable(int wait_ms) {
  pollfd entry{terminal_master_, POLLIN, 0};
  if (poll(&entry, 1, wait_ms) <= 0) return;
  char buffer[4096];
  while (true) {
    const ssize_t got = read(terminal_master_, buffer, sizeof buffer);
    if (got <= 0) return;
    output_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool PtyProgram::WaitUntil(const std::function<bool()>& ready, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (true) {
    ReadAvailable(0);
    if (ready()) return true;
    if (Clock::now() >= deadline) return false;
    ReadAvailable(20);
  }
}

bool PtyProgram::WaitForOutput(const std::string& utf8, std::size_t from, int seconds) {
  return WaitUntil(
      [&] { return from <= output_.size() && output_.find(utf8, from) != std::string::npos; },
      seconds);
}

bool PtyProgram::WaitForEnd(PtyProgramEnd& end, int seconds) {
  if (child_ <= 0) return false;
  int status = 0;
  const bool ended =
      WaitUntil([&] { return waitpid(child_, &status, WNOHANG) == child_; }, seconds);
  if (!ended) return false;
  child_ = -1;
  // The slave stays open here, so the master never reads an end: what is
  // left in it is what the program wrote last.
  ReadAvailable(0);
  end = PtyProgramEnd{};
  end.exited = WIFEXITED(status);
  if (end.exited) end.code = WEXITSTATUS(status);
  end.signalled = WIFSIGNALED(status);
  if (end.signalled) end.signal = WTERMSIG(status);
  return true;
}

void PtyProgram::Type(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(terminal_master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else {
      pollfd entry{terminal_master_, POLLOUT, 0};
      poll(&entry, 1, 100);
    }
  }
}

void PtyProgram::Signal(int signal_number) const {
  if (child_ > 0) kill(child_, signal_number);
}

void PtyProgram::Resize(int rows, int columns) const {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(terminal_master_, TIOCSWINSZ, &size);
}

termios PtyProgram::TerminalSettings() const {
  termios t{};
  tcgetattr(terminal_slave_, &t);
  return t;
}

termios PtyProgram::LineSettings() const {
  termios t{};
  if (line_slave_ >= 0) tcgetattr(line_slave_, &t);
  return t;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string ModesLeftOn(const std::string& output) {
  struct Mode {
    const char* name;
    const char* on;
    const char* off;
  };
  static const Mode kModes[] = {
      {"alternate screen", "\x1b[?1049h", "\x1b[?1049l"},
      {"cursor hidden", "\x1b[?25l", "\x1b[?25h"},
      {"mouse presses", "\x1b[?1000h", "\x1b[?1000l"},
      {"mouse drags", "\x1b[?1002h", "\x1b[?1002l"},
      {"SGR mouse", "\x1b[?1006h", "\x1b[?1006l"},
      {"modifyOtherKeys", "\x1b[>4;1m", "\x1b[>4;0m"},
      {"kitty keyboard", "\x1b[>1u", "\x1b[<u"},
  };
  std::string left;
  for (const Mode& mode : kModes) {
    const std::size_t on = output.rfind(mode.on);
    if (on == std::string::npos) continue;
    const std::size_t off = output.rfind(mode.off);
    if (off == std::string::npos || off < on)
      left += std::string(left.empty() ? "" : ", ") + mode.name;
  }
  return left;
}

}  // namespace testing_support

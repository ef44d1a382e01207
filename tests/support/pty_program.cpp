/*
 * Runs a program in a forked child on a pseudo-terminal, with a second pty as its serial line if
 * asked, and lets a test type, signal, resize and wait. Start opens the ptys, records their
 * settings and forks. The waits poll through WaitUntil, which keeps moving terminal output into
 * output_, so a child that writes much is not held up by a full pty while the test waits.
 * WaitForEnd reaps the child and collects the rest of its output. ModesLeftOn and UnsafeOutput
 * then judge such output as plain strings.
 */
#include "tests/support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/host/coverage.h"

namespace kestrel_test {
namespace {

// A pty pair: the master for the test, the slave's path and an open slave.
bool OpenPty(int& master, int& slave, std::string& path) {
  // O_NOCTTY keeps the pty from becoming the test's own controlling terminal, and O_CLOEXEC keeps
  // this descriptor out of an executed program. After a failure, what was opened stays in the
  // caller's variables for the destructor to close.
  master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const char* name = ptsname(master);
  if (name == nullptr) return false;
  // Copied at once, because ptsname may reuse its buffer for the next pty.
  path = name;
  slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) return false;
  // Without O_NONBLOCK the read loop in ReadWhatIsThere would hang as soon as the pty is empty,
  // instead of getting -1 and returning.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  return true;
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  // Makes a second call harmless: WaitForEnd closes the terminal slave and the destructor comes by
  // again.
  fd = -1;
}

// Appends to `out` all a master (non-blocking) has to be read now.
void ReadWhatIsThere(int master, std::string& out) {
  char buffer[4096];
  while (true) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// The variables the program gets over the test's own environment.
std::map<std::string, const char*> WantedEnvironment(const PtyProgramSetup& setup,
                                                     const std::string& line_path) {
  std::map<std::string, const char*> wanted = {{"TERM", "xterm-256color"}};
  if (setup.serial_line) {
    // The map borrows this pointer, so the path string must outlive it; Start passes the member
    // line_path_.
    wanted["KESTREL_COM1"] = line_path.c_str();
    // The other cards have nothing at the far end: the host's own serial
    // ports stay untouched.
    for (const char* other : {"KESTREL_COM2", "KESTREL_COM3", "KESTREL_COM4"}) {
      wanted[other] = "none";
    }
  }
  // Applied last, so a test's own values win over the defaults above. A null value means that the
  // variable is to be unset in the child.
  for (const auto& [name, value] : setup.environment) wanted[name] = value;
  return wanted;
}

using Clock = std::chrono::steady_clock;

}  // namespace

PtyProgram::~PtyProgram() {
  // Once the child has been reaped its process id may belong to another process, so neither call
  // is made then. SIGKILL also ends a child that is stopped, and waitpid leaves no zombie.
  if (child_ > 0 && !reaped_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  CloseIfOpen(terminal_master_);
  CloseIfOpen(terminal_slave_);
  CloseIfOpen(line_master_);
  CloseIfOpen(line_slave_);
}

bool PtyProgram::Start(const std::string& program, const PtyProgramSetup& setup) {
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `arguments`, which must not change from here until
  // execv has used them.
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  return Start(
      [&] {
        // execv returns only when it fails; the child then exits with 127, as a shell reports a
        // command it cannot find.
        execv(program.c_str(), argv.data());
        return 127;
      },
      setup);
}

bool PtyProgram::Start(const std::function<int()>& body, const PtyProgramSetup& setup) {
  std::string terminal_path;
  if (!OpenPty(terminal_master_, terminal_slave_, terminal_path)) return false;
  if (setup.serial_line && !OpenPty(line_master_, line_slave_, line_path_)) return false;
  // A flock lock belongs to this open of the line, so a program that opens the same path itself
  // and asks for the lock is refused.
  if (setup.line_locked && flock(line_slave_, LOCK_EX | LOCK_NB) != 0) return false;
  // Set before the fork, so that the program finds the right size at its first query.
  Resize(setup.rows, setup.columns);
  const std::map<std::string, const char*> environment = WantedEnvironment(setup, line_path_);
  // Read before the program can change them.
  tcgetattr(terminal_slave_, &terminal_at_start_);
  if (line_slave_ >= 0) tcgetattr(line_slave_, &line_at_start_);

  child_ = fork();
  if (child_ < 0) return false;
  if (child_ == 0) {
    // A session of its own with the pty as its controlling terminal, as a
    // login shell gives its programs.
    setsid();
    // Needs the setsid before it: only a session leader without a controlling terminal can take
    // one.
    ioctl(terminal_slave_, TIOCSCTTY, 0);
    // The copies made by dup2 do not carry the close-on-exec flag, so 0 to 2 stay open across
    // execv while the originals close.
    for (int fd = 0; fd <= 2; ++fd) dup2(terminal_slave_, fd);
    const rlimit no_core_file{0, 0};  // a crash leaves no core file in the test's directory
    setrlimit(RLIMIT_CORE, &no_core_file);
    for (const auto& [name, value] : environment) {
      if (value != nullptr) {
        setenv(name.c_str(), value, 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) _exit(126);
    const int code = body();
    // _exit runs no exit handlers and does not flush the stdio buffers copied from the test
    // process, so coverage has to be written explicitly.
    platform::FlushCoverage();
    _exit(code);
  }
  return true;
}

bool PtyProgram::StartAtMainMenu(const std::string& program, const std::string& directory,
                                 const std::map<std::string, const char*>& environment) {
  PtyProgramSetup setup;
  setup.arguments = {"1", "0"};
  setup.directory = directory;
  setup.environment = environment;
  return Start(program, setup) && WaitForOutput("UTC");
}

void PtyProgram::ReadAvailable(int wait_ms) {
  pollfd entry{terminal_master_, POLLIN, 0};
  // A wait of 0 only takes what is there already; a longer one returns as soon as something
  // arrives.
  if (poll(&entry, 1, wait_ms) <= 0) return;
  ReadWhatIsThere(terminal_master_, output_);
}

bool PtyProgram::WaitForLine(const std::string& bytes, int seconds) {
  return WaitUntil(
      [&] {
        if (line_master_ >= 0) ReadWhatIsThere(line_master_, line_output_);
        // Searches all that was ever collected from the line, so bytes that came before this call
        // count too.
        return line_output_.find(bytes) != std::string::npos;
      },
      seconds);
}

bool PtyProgram::WaitUntil(const std::function<bool()>& ready, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (true) {
    ReadAvailable(0);
    // Tested after a read and before the deadline, so the condition is tried at least once, even
    // with 0 seconds, and one met at the last moment still counts.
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

bool PtyProgram::WaitForStop(int seconds) {
  if (child_ <= 0 || reaped_) return false;
  bool stopped = false;
  WaitUntil(
      [&] {
        int status = 0;
        // WUNTRACED makes waitpid report a stopped child as well as an ended one; 0 means no
        // change yet.
        if (waitpid(child_, &status, WNOHANG | WUNTRACED) != child_) return false;
        stopped = WIFSTOPPED(status);
        if (!stopped) {
          // It ended instead: the status is kept for WaitForEnd, and the
          // process id, free now, is never signalled again.
          reaped_ = true;
          reaped_status_ = status;
        }
        return true;
      },
      seconds);
  return stopped;
}

bool PtyProgram::WaitForEnd(PtyProgramEnd& end, int seconds) {
  if (child_ <= 0) return false;
  // If WaitForStop has already reaped the child, its status is used, since a second waitpid would
  // find no child.
  int status = reaped_status_;
  const bool ended =
      reaped_ || WaitUntil([&] { return waitpid(child_, &status, WNOHANG) == child_; }, seconds);
  if (!ended) return false;
  child_ = -1;
  reaped_ = false;
  // The terminal's settings as the program left them; then the slave is
  // closed, so that the master reads to the end of what the program wrote
  // (the kernel moves a pty's bytes to the master side after the write).
  terminal_after_ = TerminalSettings();
  terminal_ended_ = true;
  CloseIfOpen(terminal_slave_);
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < deadline) {
    pollfd entry{terminal_master_, POLLIN, 0};
    if (poll(&entry, 1, 100) < 0) break;
    char buffer[4096];
    const ssize_t got = read(terminal_master_, buffer, sizeof buffer);
    if (got > 0) {
      output_.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      break;  // EIO: everything has been read
    }
  }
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
    // The master does not block, so a write may take part of the bytes or none; the loop goes on
    // from `done` and polls for room in between.
    const ssize_t n = write(terminal_master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else {
      pollfd entry{terminal_master_, POLLOUT, 0};
      poll(&entry, 1, 100);
    }
  }
}

bool PtyProgram::WaitForInputRead(int seconds) {
  return WaitUntil(
      [&] {
        int waiting = 0;
        // An empty input queue shows that the program has read the keys, not that it has acted on
        // them.
        return ioctl(terminal_slave_, FIONREAD, &waiting) == 0 && waiting == 0;
      },
      seconds);
}

void PtyProgram::Signal(int signal_number) const {
  // After WaitForEnd child_ is -1, and kill with -1 would signal every process the test may
  // signal.
  if (child_ > 0 && !reaped_) kill(child_, signal_number);
}

void PtyProgram::Resize(int rows, int columns) const {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // When the size changes, the kernel sends SIGWINCH to the terminal's foreground process group.
  ioctl(terminal_master_, TIOCSWINSZ, &size);
}

termios PtyProgram::TerminalSettings() const {
  if (terminal_ended_) return terminal_after_;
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
  // Compared field by field, because a memcmp of the whole struct would also compare any padding.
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
      {"window title saved", "\x1b[22;0;0t", "\x1b[23;0;0t"},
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
    // Only the last switch each way counts: on at 10 and off at 50 is off, but on again at 80 is
    // reported.
    if (off == std::string::npos || off < on)
      left += std::string(left.empty() ? "" : ", ") + mode.name;
  }
  return left;
}

}  // namespace kestrel_test

namespace kestrel_test {
namespace {

std::string ByteAt(const std::string& output, std::size_t at, const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s: byte 0x%02X at %zu", what,
                static_cast<unsigned char>(output[at]), at);
  return text;
}

// The length of the control sequence at `at` (an ESC) that the renderer
// sends, or 0 when it is none of them.
std::size_t RendererSequenceLength(const std::string& output, std::size_t at) {
  if (at + 1 >= output.size()) return 0;
  const char kind = output[at + 1];
  if (kind == '[') {  // CSI: parameters, intermediates, one final byte
    std::size_t i = at + 2;
    while (i < output.size() && output[i] >= 0x30 && output[i] <= 0x3F) ++i;
    while (i < output.size() && output[i] >= 0x20 && output[i] <= 0x2F) ++i;
    // For ESC [ ? 2 5 l the scan starts at offset 2, passes the three parameter bytes and finds
    // the final byte at 5, which gives a length of 6. A sequence cut off by the end of the output
    // gives 0.
    if (i < output.size() && output[i] >= 0x40 && output[i] <= 0x7E) return i + 1 - at;
    return 0;
  }
  if (kind == '(' || kind == ')') {  // a character set for G0 or G1
    return at + 2 < output.size() && output[at + 2] >= 0x30 && output[at + 2] <= 0x7E ? 3 : 0;
  }
  if (std::strchr("=>78M", kind) != nullptr) return 2;  // keypad, cursor save, reverse index
  return 0;
}

}  // namespace

std::string UnsafeOutput(const std::string& output) {
  std::size_t i = 0;
  while (i < output.size()) {
    const unsigned char byte = static_cast<unsigned char>(output[i]);
    if (byte == 0x1B) {
      const std::size_t length = RendererSequenceLength(output, i);
      if (length == 0) return ByteAt(output, i, "an escape that is none of the renderer's");
      i += length;
    } else if (byte < 0x20 || byte == 0x7F) {
      // strchr also finds the terminating null of its string, hence the separate test for byte 0.
      if (std::strchr("\a\b\t\n\r", byte) == nullptr || byte == 0) {
        return ByteAt(output, i, "a control character");
      }
      ++i;
    } else if (byte < 0x80) {
      ++i;
    } else {
      // UTF-8: a lead byte and its continuation bytes, shortest form only.
      const int continuations = byte >= 0xC2 && byte <= 0xDF   ? 1
                                : byte >= 0xE0 && byte <= 0xEF ? 2
                                : byte >= 0xF0 && byte <= 0xF4 ? 3
                                                               : -1;
      if (continuations < 0) return ByteAt(output, i, "a byte that starts no UTF-8 character");
      // Keeps the payload bits of the lead byte: mask 0x1F for one continuation byte, 0x0F for
      // two, 0x07 for three.
      char32_t code = byte & (0x3F >> continuations);
      for (int k = 1; k <= continuations; ++k) {
        if (i + k >= output.size() || (static_cast<unsigned char>(output[i + k]) & 0xC0) != 0x80) {
          return ByteAt(output, i, "a UTF-8 character cut short");
        }
        code = (code << 6) | (static_cast<unsigned char>(output[i + k]) & 0x3F);
      }
      // The bytes C2 9B give 0x02 << 6 | 0x1B = 0x9B, which some terminals take as the start of a
      // control sequence. C3 A9 gives 0xE9, a letter, and passes.
      if (code >= 0x80 && code <= 0x9F) return ByteAt(output, i, "a C1 control in UTF-8");
      i += static_cast<std::size_t>(continuations) + 1;
    }
  }
  return "";
}

}  // namespace kestrel_test

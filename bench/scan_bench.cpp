// kestrel-stm scan's own time per frequency beyond --settle and --dwell,
// against Hamlib's rigctld on its dummy rig (`rigctld -m 1`): the built tool
// scans a schedule of one frequency and of 41, as processes, and the
// difference over the 40 more frequencies, less the settle and the dwell,
// is what each frequency costs besides the waits asked for (the tuning, the
// readings of the S-meter, the pace). Measured with no waits (three
// readings back to back) and with the defaults' shape in small (--settle 20
// --dwell 100: three readings 50 ms apart), the median of 3 runs each. The
// daemon's own answers to `F` and `l STRENGTH` are timed beside it by a
// client of this program's (the dummy rig takes 20 ms for every command
// that sets something, as a real rig takes time), and what is left is the
// tool's own part.
//
// Usage: scan_bench. Prints the figures; the goal is reported, not enforced.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "built_tool.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrequencies = 41;
constexpr int kRuns = 3;
constexpr int kRequests = 21;
constexpr double kGoalMs = 20;

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// From the kernel's table, not by connecting (rigctld 4.5 mishandles a
// connection that comes and goes at once).
bool Listening(int port) {
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", static_cast<unsigned>(port));
  std::ifstream table("/proc/net/tcp");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local == wanted && state == "0A") return true;
  }
  return false;
}

// The median milliseconds rigctld takes to answer `request` (one line),
// asked kRequests times over one connection with TCP_NODELAY; -1 when it
// does not answer.
double AnswerMs(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  std::vector<double> times;
  for (int i = 0; i < kRequests; ++i) {
    const std::string line = request + "\n";
    const auto start = Clock::now();
    if (send(fd, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
      break;
    char c = 0;
    while (recv(fd, &c, 1, 0) == 1 && c != '\n') {
    }
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  send(fd, "q\n", 2, MSG_NOSIGNAL);
  close(fd);
  if (times.empty()) return -1;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

class Rigctld {
 public:
  Rigctld() {
    for (int attempt = 0; attempt < 5 && !listening_; ++attempt) {
      port_ = FreeLoopbackPort();
      const std::string port = std::to_string(port_);
      pid_ = fork();
      if (pid_ == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int i = 0; i < 100 && !listening_; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        listening_ = Listening(port_);
        if (!listening_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }
  ~Rigctld() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Running() const { return listening_; }
  std::string Binding() const { return "rigctld:127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool listening_ = false;
};

// The milliseconds a scan of the schedule's frequencies in `khz` takes as
// a process, the median of kRuns.
double ScanMs(const std::string& tool, const std::string& schedule, const std::string& khz,
              const Rigctld& rig, int settle, int dwell) {
  const std::string command = "'" + tool + "' scan '" + schedule + "' --hour 12 --khz " + khz +
                              " --settle " + std::to_string(settle) + " --dwell " +
                              std::to_string(dwell) + " --rig " + rig.Binding() +
                              " >/dev/null 2>&1";
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const std::string tool = bench::KestrelStmPath();
  if (tool.empty()) {
    std::printf("scan overhead: skipped, kestrel-stm is not built\n");
    return 0;
  }
  Rigctld rig;
  if (!rig.Running()) {
    std::printf("scan overhead: skipped, rigctld -m 1 did not start (libhamlib-utils)\n");
    return 0;
  }
  char pattern[] = "/tmp/kestrel-scan-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string directory = pattern;
  const std::string schedule = directory + "/sked.csv";
  {
    std::ofstream out(schedule);
    out << "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;"
           "Start:60;Stop:60;\n";
    for (int i = 0; i < kFrequencies; ++i) {
      out << 9400 + 5 * i << ";1200-1300;;X;Station " << i << ";E;Eu;;;;\n";
    }
  }
  const std::string one = "9400-9400";
  const std::string all = "9400-" + std::to_string(9400 + 5 * (kFrequencies - 1));
  const struct { int settle, dwell; } shapes[] = {{0, 0}, {20, 100}};
  const double tune_ms = AnswerMs(rig.port(), "F 9400000");
  const double reading_ms = AnswerMs(rig.port(), "l STRENGTH");
  std::printf("rigctld -m 1 answers F in %.2f ms and l STRENGTH in %.2f ms (median of %d)\n",
              tune_ms, reading_ms, kRequests);
  // The settle counts from the tuning asked, so the rig's own time to tune
  // is beyond the waits only where it is longer than the settle.
  for (const auto& shape : shapes) {
    const double alone = ScanMs(tool, schedule, one, rig, shape.settle, shape.dwell);
    const double many = ScanMs(tool, schedule, all, rig, shape.settle, shape.dwell);
    if (alone < 0 || many < 0) {
      std::printf("scan overhead: the scan failed\n");
      std::filesystem::remove_all(directory);
      return 1;
    }
    const double each = (many - alone) / (kFrequencies - 1);
    const double overhead = each - shape.settle - shape.dwell;
    const double rig_beyond = std::max(0.0, tune_ms - shape.settle) + 3 * reading_ms;
    const double own = overhead - rig_beyond;
    std::printf(
        "scan --settle %d --dwell %d against rigctld -m 1: 1 frequency %.1f ms, %d frequencies "
        "%.1f ms as a process (median of %d); %.2f ms a frequency, of which %.2f ms beyond "
        "settle and dwell (goal < %.0f ms: %s); of that the rig's answers beyond the settle "
        "%.2f ms, the tool's own %.2f ms\n",
        shape.settle, shape.dwell, alone, kFrequencies, many, kRuns, each, overhead, kGoalMs,
        overhead < kGoalMs ? "met" : "not met", rig_beyond, own);
  }
  std::filesystem::remove_all(directory);
  return 0;
}

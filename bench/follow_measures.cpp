// kestrel-stm follow run as a listener runs it, against Hamlib's rigctld on
// the dummy rig (`rigctld -m 1` on the loopback), on a station file of
// 20 000 stations and an EiBi schedule of 15 000 lines, its output piped:
//
//   start      from the start of the process to its first line (the files
//              read and indexed, the rig opened and read);
//   knob       the rig tuned N times (--turns, 10 by default) with Hamlib's
//              rigctl, 5 kHz a step: the time from rigctl's return to
//              follow's line for the new frequency (the goal: one poll,
//              500 ms, plus 50 ms);
//   polling    the CPU time of the follow process over a span (--seconds,
//              10 by default) while it polls an idle rig every 500 ms, as a
//              share of one core (the goal: under 0.5 %);
//   memory     its peak resident set (VmHWM) at the end (the goal: under 64 MB).
//
// Usage: follow_measures KESTREL_STM [--seconds N] [--turns N]
// Prints each figure and whether its goal was met; the exit code is 0 when
// every measure could be taken (goals are reported, not enforced).

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_platform.h"
#include "generated_eibi.h"
#include "kestrel_in_pty.h"
#include "tests/support/temporary_directory.h"
#include "platform/host/host_files.h"
#include "stations/station_file.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStations = 20000;
constexpr double kPollMs = 500;

int RandomPort() {
  static std::mt19937 random(static_cast<unsigned>(getpid()) ^
                             static_cast<unsigned>(Clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(20000, 60000)(random);
}

// Whether something listens on 127.0.0.1:`port`, from the kernel's table of
// TCP sockets (a probe that connects and goes can upset rigctld).
bool Listening(int port) {
  std::ifstream table("/proc/net/tcp");
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
  std::string line;
  while (std::getline(table, line)) {
    if (line.find(wanted) != std::string::npos && line.find(" 0A ") != std::string::npos) {
      return true;
    }
  }
  return false;
}

pid_t Spawn(std::vector<std::string> words, int out_fd) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The lines of a pipe as they come.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line that holds `text`, waiting up to `limit`; false when none came.
  bool WaitFor(const std::string& text, Clock::duration limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
      std::size_t line_end;
      while ((line_end = buffer_.find('\n')) != std::string::npos) {
        const std::string line = buffer_.substr(0, line_end);
        buffer_.erase(0, line_end + 1);
        last_ = line;
        if (line.find(text) != std::string::npos) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return false;
      pollfd entry{fd_, POLLIN, 0};
      if (poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t got = read(fd_, chunk, sizeof chunk);
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }
  const std::string& last() const { return last_; }

 private:
  int fd_;
  std::string buffer_, last_;
};

long PeakResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

bool Tune(int port, long hertz) {
  const std::string command = "rigctl -m 2 -r 127.0.0.1:" + std::to_string(port) + " F " +
                              std::to_string(hertz) + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

int Failed(const std::string& what) {
  std::fprintf(stderr, "follow_measures: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Failed("usage: follow_measures KESTREL_STM [--seconds N] [--turns N]");
  const std::string tool = argv[1];
  int seconds = 10, turns = 10;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seconds") seconds = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--turns") turns = std::max(1, std::atoi(argv[i + 1]));
  }
  kestrel_test::TemporaryDirectory scratch("kestrel-follow-measures");
  if (scratch.path().empty()) return Failed("no scratch directory");

  // The files: 20 000 stations and the season's schedule.
  platform::HostFileSystem files;
  bench::FixedClock fixed{platform::DateTime{2026, 12, 24, 14, 0, 0, 0}};
  platform::Pc pc;
  pc.files = &files;
  pc.clock = &fixed;
  platform::InstallPc(pc);
  bench::FillStationList(kStations);
  const std::string station_path = scratch.path() + "/STATIONS.STM";
  const std::string eibi_path = scratch.path() + "/schedule.csv";
  stations::StationFileProblem problem;
  if (!stations::WriteStations(station_path, stations::StationList, problem)) {
    return Failed("the station file is not written");
  }
  stations::StationList.DisposeAll();
  std::ofstream(eibi_path, std::ios::binary) << bench::GeneratedSchedule();

  // rigctld on a port nobody holds.
  pid_t rigctld = -1;
  int port = 0;
  for (int attempt = 0; attempt < 20 && rigctld <= 0; ++attempt) {
    port = RandomPort();
    rigctld = Spawn({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port)}, -1);
    if (rigctld <= 0) return Failed("rigctld is not installed");
    const auto end = Clock::now() + bench::kStateLimit;
    while (!Listening(port) && Clock::now() < end && waitpid(rigctld, nullptr, WNOHANG) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Listening(port)) {
      Stop(rigctld);
      rigctld = -1;
    }
  }
  if (rigctld <= 0) return Failed("rigctld did not start");
  Tune(port, 9410000);

  int ends[2];
  if (pipe(ends) != 0) return Failed("no pipe");
  const auto started = Clock::now();
  const pid_t follow = Spawn({tool, "follow", station_path, eibi_path, "--rig",
                              "rigctld:127.0.0.1:" + std::to_string(port)},
                             ends[1]);
  close(ends[1]);
  if (follow <= 0) {
    Stop(rigctld);
    return Failed("kestrel-stm did not start");
  }
  LineReader lines(ends[0]);
  int code = 0;
  if (!lines.WaitFor("9410.000 kHz", bench::kStateLimit)) {
    code = Failed("follow wrote no first line");
  } else {
    const double start_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::printf(
        "start: %.0f ms to the first line (20 000 stations and 15 000 EiBi lines indexed)\n",
        start_ms);

    std::vector<double> latencies;
    for (int turn = 1; turn <= turns && code == 0; ++turn) {
      const long khz = 9410 + 5 * turn;
      if (!Tune(port, khz * 1000)) {
        code = Failed("rigctl could not tune");
        break;
      }
      const auto tuned = Clock::now();
      if (!lines.WaitFor(std::to_string(khz) + ".000 kHz", bench::kStateLimit)) {
        code = Failed("follow never showed " + std::to_string(khz) + " kHz");
        break;
      }
      latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - tuned).count());
      // Somewhere in the next poll's span, as a hand on the knob is.
      std::this_thread::sleep_for(std::chrono::milliseconds(137 * turn % 500));
    }
    if (!latencies.empty()) {
      const double worst = *std::max_element(latencies.begin(), latencies.end());
      std::printf(
          "knob: %zu turns, median %.0f ms, worst %.0f ms from the rig tuned to the line "
          "(goal: within %.0f ms: %s)\n",
          latencies.size(), bench::Median(latencies), worst, kPollMs + 50,
          bench::Met(worst <= kPollMs + 50));
    }

    const double cpu_before = bench::CpuSeconds(follow);
    const auto span_start = Clock::now();
    lines.WaitFor("no line says this", std::chrono::seconds(seconds));
    const double span = std::chrono::duration<double>(Clock::now() - span_start).count();
    const double share = (bench::CpuSeconds(follow) - cpu_before) / span * 100;
    std::printf("polling: %.3f %% of a core over %.0f s, every %.0f ms (goal: under 0.5 %%: %s)\n",
                share, span, kPollMs, bench::Met(share < 0.5));
    const long peak_kb = PeakResidentKilobytes(follow);
    std::printf("memory: peak resident set %.1f MB (goal: under 64 MB: %s)\n", peak_kb / 1024.0,
                bench::Met(peak_kb >= 0 && peak_kb < 64 * 1024));
  }
  Stop(follow);
  close(ends[0]);
  Stop(rigctld);
  return code;
}

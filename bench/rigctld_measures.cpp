// Kestrel's rigctld server measured against Hamlib's own rigctld in the same
// run, as the shack's other programs meet them. The real kestrel runs in an
// 80 x 25 pseudo-terminal on its simulated receiver with KESTREL_RIGCTLD set;
// `rigctld -m 1` (the dummy rig) runs beside it. It measures:
//
//   f x N      one client asks "f" N times (--requests, 1000 by default) over
//              one connection, each answer read before the next request, on
//              each server in turn, three rounds; the time per request;
//   polling    one client on each server asks "f", "v" and "m" every 100 ms
//              for a span (--idle-seconds, 30 by default) while the program
//              waits on its main menu; the servers' CPU time over the span,
//              from /proc.
//   tracking   on kestrel alone, for a span (--tracking-seconds, 10 by
//              default): a tracker tunes four times a second (each "F"'s
//              answer read before the next), a logger asks "f" every 100 ms
//              (the polls answered in the span, the time of each answer),
//              and the user opens and closes the Select menu now and then
//              (the time from Alt-S to the pull-down on the screen).
//
// Usage: rigctld_measures KESTREL [--requests N] [--idle-seconds N]
//                                 [--tracking-seconds N]
// Prints each figure as it is measured and a summary; the exit code is 0
// when every measure could be taken (goals are reported, not enforced).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kestrel_in_pty.h"
#include "tests/support/temporary_directory.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::CpuSeconds;
using bench::Kestrel;
using bench::Met;

double MicrosecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::micro>(end - start).count();
}

bool failed = false;

void Fail(const std::string& what) {
  std::fprintf(stderr, "rigctld_measures: %s\n", what.c_str());
  failed = true;
}

int RandomPort() {
  static std::mt19937 random(static_cast<unsigned>(getpid()) ^
                             static_cast<unsigned>(Clock::now().time_since_epoch().count()));
  return std::uniform_int_distribution<int>(20000, 60000)(random);
}

// A client of a rigctl server on the loopback: one request at a time, its
// answer read to the end before the next.
class Client {
 public:
  // Connects, trying again until the server listens or kStateLimit passes.
  explicit Client(int port) {
    const auto end = Clock::now() + bench::kStateLimit;
    while (Clock::now() < end) {
      fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(port));
      if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return;
      }
      close(fd_);
      fd_ = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~Client() {
    if (fd_ >= 0) close(fd_);
  }
  bool Connected() const { return fd_ >= 0; }
  // Sends `request` and reads `lines` lines of answer; false when they did not come.
  bool Ask(const std::string& request, int lines) {
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(request.size())) {
      return false;
    }
    int ends = 0;
    const auto end = Clock::now() + bench::kStateLimit;
    while (ends < lines) {
      pollfd entry{fd_, POLLIN, 0};
      if (Clock::now() > end || poll(&entry, 1, 1000) < 0) return false;
      char chunk[512];
      const ssize_t n = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (n == 0) return false;
      for (ssize_t i = 0; i < n; ++i) ends += chunk[i] == '\n';
    }
    return true;
  }

 private:
  int fd_ = -1;
};

// Hamlib's rigctld with the dummy rig, listening on the loopback.
class Rigctld {
 public:
  Rigctld() {
    for (int attempt = 0; attempt < 20 && pid_ <= 0; ++attempt) {
      port_ = RandomPort();
      std::vector<std::string> words = {
          "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
      if (posix_spawnp(&pid_, "rigctld", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
      posix_spawn_file_actions_destroy(&actions);
      if (pid_ <= 0) return;  // not installed
      // A port taken by someone else ends it at once: another port then.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
    }
  }
  ~Rigctld() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Kestrel on a port nobody holds: a port already taken makes it refuse to
// start, and another is tried.
std::unique_ptr<Kestrel> StartKestrel(const std::string& program, const std::string& directory,
                                      int& port) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    port = RandomPort();
    auto kestrel = std::make_unique<Kestrel>(program, directory, "sim",
                                             std::vector<std::pair<std::string, std::string>>{
                                                 {"KESTREL_RIGCTLD", std::to_string(port)}});
    const auto end = Clock::now() + bench::kStateLimit;
    while (Clock::now() < end && !kestrel->screen().Shows("|UTC ") && !kestrel->Exited()) {
      kestrel->Pump(std::chrono::milliseconds(20));
    }
    if (kestrel->screen().Shows("|UTC ")) return kestrel;
  }
  return nullptr;
}

struct Latencies {
  std::vector<double> microseconds;  // per request
  double Median() const { return bench::Median(microseconds); }
  double Quantile(double q) const {
    std::vector<double> sorted = microseconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))];
  }
  double Mean() const {
    double sum = 0;
    for (double m : microseconds) sum += m;
    return microseconds.empty() ? 0 : sum / static_cast<double>(microseconds.size());
  }
};

// `requests` times "f" over one connection; the time of each.
bool AskFrequencies(int port, int requests, Latencies& latencies, double& total_ms) {
  Client client(port);
  if (!client.Connected()) return false;
  const auto start = Clock::now();
  for (int i = 0; i < requests; ++i) {
    const auto asked = Clock::now();
    if (!client.Ask("f\n", 1)) return false;
    latencies.microseconds.push_back(MicrosecondsBetween(asked, Clock::now()));
  }
  total_ms = MicrosecondsBetween(start, Clock::now()) / 1000.0;
  return true;
}

struct Tracking {
  int polls = 0;                // the logger's polls answered in the span
  std::vector<double> poll_ms;  // the time of each answer
  std::vector<double> key_ms;   // Alt-S to the pull-down on the screen
};

// A tracker tuning four times a second, a logger polling beside it and keys
// typed meanwhile, for `seconds`.
bool MeasureTracking(Kestrel& kestrel, int port, double seconds, Tracking& tracking) {
  std::atomic<bool> stop{false};
  std::atomic<bool> tracker_failed{false};
  std::thread tracker([&] {
    Client client(port);
    for (int step = 0; !stop && client.Connected(); ++step) {
      const auto next = Clock::now() + std::chrono::milliseconds(250);
      if (!client.Ask("F " + std::to_string(9410000 + 10 * (step % 100)) + "\n", 1)) {
        tracker_failed = true;
        return;
      }
      std::this_thread::sleep_until(next);
    }
  });
  std::atomic<bool> logging{true};
  std::thread logger([&] {
    Client client(port);
    const auto start = Clock::now();
    for (int poll = 0; client.Connected(); ++poll) {
      const auto next = start + std::chrono::milliseconds(100) * (poll + 1);
      const auto asked = Clock::now();
      if (std::chrono::duration<double>(asked - start).count() >= seconds) break;
      if (!client.Ask("f\n", 1)) break;
      const auto answered = Clock::now();
      tracking.poll_ms.push_back(MicrosecondsBetween(asked, answered) / 1000.0);
      if (std::chrono::duration<double>(answered - start).count() <= seconds) ++tracking.polls;
      std::this_thread::sleep_until(next);
    }
    logging = false;
  });
  std::mt19937 random(7);
  bool keys_good = true;
  while (logging && keys_good) {
    // A pause of 0.2 to 0.7 s, the terminal read meanwhile.
    const auto next = Clock::now() + std::chrono::milliseconds(
                                         std::uniform_int_distribution<int>(200, 700)(random));
    while (Clock::now() < next) kestrel.Pump(std::chrono::milliseconds(10));
    const auto pressed = Clock::now();
    kestrel.Type("\x1bs");
    keys_good = kestrel.WaitFor("by Name");
    tracking.key_ms.push_back(MicrosecondsBetween(pressed, Clock::now()) / 1000.0);
    kestrel.Type("\x1b");
    keys_good = keys_good && kestrel.WaitUntilGone("by Name");
  }
  logger.join();
  stop = true;
  tracker.join();
  while (kestrel.Pump(std::chrono::milliseconds(0))) {
  }
  return keys_good && !tracker_failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rigctld_measures KESTREL [--requests N] [--idle-seconds N]\n");
    return 2;
  }
  const std::string program = std::filesystem::absolute(argv[1]).string();
  int requests = 1000;
  double idle_seconds = 30;
  double tracking_seconds = 10;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--requests") requests = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--idle-seconds") idle_seconds = std::atof(argv[i + 1]);
    if (option == "--tracking-seconds") tracking_seconds = std::atof(argv[i + 1]);
  }
  signal(SIGPIPE, SIG_IGN);

  const kestrel_test::TemporaryDirectory scratch("kestrel-rigctld-measures");
  const std::string& directory = scratch.path();
  if (directory.empty()) {
    Fail("no scratch directory");
    return 1;
  }
  int kestrel_port = 0;
  std::unique_ptr<Kestrel> kestrel = StartKestrel(program, directory, kestrel_port);
  Rigctld rigctld;
  if (!kestrel) Fail("kestrel did not start with KESTREL_RIGCTLD");
  if (!rigctld.Running()) Fail("rigctld -m 1 did not start (is libhamlib-utils installed?)");
  if (failed) return 1;
  kestrel->Settle(std::chrono::milliseconds(300));
  std::printf("kestrel serves 127.0.0.1:%d, rigctld -m 1 127.0.0.1:%d\n", kestrel_port,
              rigctld.port());

  // f x N, the two servers in turn, three rounds.
  Latencies ours, theirs;
  double ours_ms = 1e18, theirs_ms = 1e18;
  for (int round = 0; round < 3 && !failed; ++round) {
    double ms = 0;
    if (!AskFrequencies(kestrel_port, requests, ours, ms)) Fail("kestrel stopped answering f");
    ours_ms = std::min(ours_ms, ms);
    std::printf("round %d: %d x f from kestrel: %.1f ms\n", round + 1, requests, ms);
    kestrel->Pump(std::chrono::milliseconds(0));
    if (!AskFrequencies(rigctld.port(), requests, theirs, ms)) Fail("rigctld stopped answering f");
    theirs_ms = std::min(theirs_ms, ms);
    std::printf("round %d: %d x f from rigctld -m 1: %.1f ms\n", round + 1, requests, ms);
  }

  // One client on each polls f, v and m every 100 ms.
  double kestrel_cpu = -1, rigctld_cpu = -1;
  if (!failed && idle_seconds > 0) {
    Client on_kestrel(kestrel_port), on_rigctld(rigctld.port());
    const double kestrel_before = CpuSeconds(kestrel->pid());
    const double rigctld_before = CpuSeconds(rigctld.pid());
    const auto start = Clock::now();
    int polls = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < idle_seconds) {
      const auto next = start + std::chrono::milliseconds(100) * (polls + 1);
      for (Client* client : {&on_kestrel, &on_rigctld}) {
        if (!client->Ask("f\n", 1) || !client->Ask("v\n", 1) || !client->Ask("m\n", 2)) {
          Fail("a server stopped answering the poll");
          break;
        }
      }
      if (failed) break;
      ++polls;
      // The program's terminal is read meanwhile, as a terminal would.
      while (Clock::now() < next) {
        kestrel->Pump(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()) +
                      std::chrono::milliseconds(1));
      }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    kestrel_cpu = 100.0 * (CpuSeconds(kestrel->pid()) - kestrel_before) / wall;
    rigctld_cpu = 100.0 * (CpuSeconds(rigctld.pid()) - rigctld_before) / wall;
    std::printf(
        "polling f, v, m every 100 ms for %.0f s (%d polls): kestrel %.3f %%, "
        "rigctld -m 1 %.3f %% of a core\n",
        wall, polls, kestrel_cpu, rigctld_cpu);
  }
  // A tracker, a logger and the user at once, on kestrel.
  Tracking tracking;
  if (!failed && tracking_seconds > 0) {
    kestrel->Settle(std::chrono::milliseconds(300));
    if (!MeasureTracking(*kestrel, kestrel_port, tracking_seconds, tracking)) {
      Fail("a client or the Select menu stopped answering beside the tracker");
    } else {
      std::printf(
          "beside a tracker tuning 4 times a second for %.0f s: %d polls of f answered (%zu "
          "asked), median %.1f ms; Alt-S to the pull-down: median %.1f ms, most %.1f ms (%zu "
          "keys)\n",
          tracking_seconds, tracking.polls, tracking.poll_ms.size(),
          bench::Median(tracking.poll_ms), bench::Median(tracking.key_ms),
          *std::max_element(tracking.key_ms.begin(), tracking.key_ms.end()),
          tracking.key_ms.size());
    }
  }
  kestrel.reset();
  if (failed) return 1;

  std::printf("\n%-48s %12s %12s %s\n", "rigctl server", "kestrel", "rigctld -m 1", "goal");
  std::printf("%-48s %12.1f %12.1f kestrel <= rigctld: %s\n",
              ("f x " + std::to_string(requests) + " over one connection, best round, ms").c_str(),
              ours_ms, theirs_ms, Met(ours_ms <= theirs_ms));
  std::printf("%-48s %12.1f %12.1f\n", "per request, median us", ours.Median(), theirs.Median());
  std::printf("%-48s %12.1f %12.1f\n", "per request, mean us", ours.Mean(), theirs.Mean());
  std::printf("%-48s %12.1f %12.1f\n", "per request, 99th percentile us", ours.Quantile(0.99),
              theirs.Quantile(0.99));
  if (kestrel_cpu >= 0) {
    std::printf("%-48s %12.3f %12.3f kestrel < 1 %%: %s\n",
                "CPU polled f v m every 100 ms, % of a core", kestrel_cpu, rigctld_cpu,
                Met(kestrel_cpu < 1.0));
  }
  if (!tracking.key_ms.empty()) {
    const int most_polls = static_cast<int>(tracking_seconds * 10);
    std::printf("%-48s %12d %12s every poll: %s\n",
                ("polls of f answered beside a tracker, of " + std::to_string(most_polls)).c_str(),
                tracking.polls, "-", Met(tracking.polls >= most_polls - 1));
    std::printf("%-48s %12.1f %12s\n", "a poll's answer beside a tracker, median ms",
                bench::Median(tracking.poll_ms), "-");
    std::printf("%-48s %12.1f %12s\n", "Alt-S to the pull-down beside a tracker, median ms",
                bench::Median(tracking.key_ms), "-");
  }
  return 0;
}

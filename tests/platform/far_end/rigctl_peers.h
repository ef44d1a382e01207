// The far ends of Hamlib's network model for the tests: a real rigctld
// (Hamlib's own daemon, on its dummy rig) started and stopped by the test,
// and a small rigctl-protocol server of the test's own standing for a rig
// that lacks things (no memory channels, no AGC or attenuator control, no
// RTTY or FAX, no storing), which can also stop answering.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/loopback_server.h"

namespace kestrel_test {

// A loopback port nobody listens on now (the system's choice for port 0).
inline int FreeLoopbackPort() {
  int port = 0;
  const int listener = ListenOnLoopback(port);
  if (listener >= 0) close(listener);
  return port;
}

// Whether something listens on 127.0.0.1:port, read from the kernel's table
// of TCP sockets rather than by connecting: rigctld 4.5 closes a finished
// connection's descriptor more than once, so a probe that connects and goes
// can take down the connection opened right after it.
inline bool Listening(int port) {
  char wanted[32];
  std::snprintf(wanted, sizeof wanted, "0100007F:%04X", static_cast<unsigned>(port));
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (local == wanted && state == "0A") return true;  // TCP_LISTEN
  }
  return false;
}

inline bool HaveRigctld() {
  return std::system("command -v rigctld >/dev/null 2>&1 && command -v rigctl >/dev/null 2>&1") ==
         0;
}

// `rigctld -m 1 -t PORT` on a free loopback port, stopped with the object;
// `configuration` is given to the dummy rig as `-C` ("static_data=1": a
// constant S-meter).
class Rigctld {
 public:
  explicit Rigctld(std::string configuration = "") : configuration_(std::move(configuration)) {
    // Another program may take the port between the look and the start:
    // then rigctld ends at once, and another port is tried.
    for (int attempt = 0; attempt < 5 && !running(); ++attempt) {
      port_ = FreeLoopbackPort();
      Start();
    }
  }
  ~Rigctld() { Stop(); }
  Rigctld(const Rigctld&) = delete;
  Rigctld& operator=(const Rigctld&) = delete;

  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Starts it on the same port again; true once it listens.
  bool Start() {
    if (pid_ > 0) return true;
    const std::string port = std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 1);
      dup2(null, 2);
      if (configuration_.empty()) {
        execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(),
               static_cast<char*>(nullptr));
      } else {
        execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), "-C",
               configuration_.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    for (int i = 0; i < 300; ++i) {
      if (Listening(port_)) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) break;  // it ended: the port was taken
      usleep(100 * 1000);
    }
    Stop();
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string configuration_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// What Hamlib's own client prints for a command, e.g. Rigctl(address, "f").
inline std::string Rigctl(const std::string& address, const std::string& command) {
  const std::string line = "rigctl -m 2 -r " + address + " " + command + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// A rigctl-protocol server for a receive-only rig with AM, CW, USB, LSB and
// FM, no memory channels, no levels, no VFO operations and no attenuator.
// It tunes and reports its frequency and mode; it refuses everything else
// ("RPRT -11"). Told to be silent, it reads and never answers. Given
// levels, it has an S-meter (`l STRENGTH`) that reads a level of its own on
// each frequency.
class RestrictedRigctl {
 public:
  // The S-meter's readings on a frequency (Hz), in dB relative to S9, taken
  // in turn and from the first again; a frequency without any reads `level`.
  struct Levels {
    std::map<long, std::vector<int>> by_hertz;
    int level = -54;
  };
  explicit RestrictedRigctl(std::optional<Levels> levels = std::nullopt)
      : levels_(std::move(levels)) {
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RestrictedRigctl() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  RestrictedRigctl(const RestrictedRigctl&) = delete;
  RestrictedRigctl& operator=(const RestrictedRigctl&) = delete;

  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  std::atomic<bool> silent{false};
  // Told to stay put, it takes a frequency (RPRT 0) and stays where it was.
  std::atomic<bool> stays_put{false};
  // Told to change its mode with the frequency, every frequency it is tuned
  // to puts it in USB.
  std::atomic<bool> changes_mode{false};
  // At this S-meter reading (counted from 1) it hangs up instead of
  // answering, once; it takes the next connection as before, or, told to
  // stay away, hangs up on every one after it.
  std::atomic<int> hang_up_at_reading{0};
  std::atomic<bool> stays_away{false};
  // Called with each request line before it is answered, on the peer's
  // own thread.
  std::function<void(const std::string& line)> on_request;

  std::string Frequency() {
    std::lock_guard lock(mutex_);
    return frequency_;
  }
  // Puts it on a frequency (Hz) before any client tunes it.
  void StartOn(const std::string& hertz) {
    std::lock_guard lock(mutex_);
    frequency_ = hertz;
  }
  std::string Mode() {
    std::lock_guard lock(mutex_);
    return mode_ + " " + width_;
  }
  // The frequencies it was tuned to, in order.
  std::vector<std::string> Tuned() {
    std::lock_guard lock(mutex_);
    return tuned_;
  }
  int Readings() { return readings_; }
  // Commands it refused, for a test that wants to know what was asked.
  std::vector<std::string> Refused() {
    std::lock_guard lock(mutex_);
    return refused_;
  }

 private:
  static constexpr const char* kDumpStateStart =
      "1\n2\n0\n"
      "150000.000000 30000000.000000 0x2f -1 -1 0x3 0x1\n"
      "0 0 0 0 0 0 0\n"
      "0 0 0 0 0 0 0\n"
      "0x2f 1\n0 0\n"
      "0xc 2400\n0xc 1800\n0xc 3000\n0x1 8000\n0x1 2400\n0x1 10000\n0x20 15000\n0x20 8000\n"
      "0x2 500\n0 0\n"
      "0\n0\n0\n0\n\n\n"
      "0x0\n0x0\n";
  // After the get-level mask, which has STRENGTH where the rig has levels.
  static constexpr const char* kDumpStateEnd =
      "0x0\n0x0\n0x0\n"
      "vfo_ops=0x0\nptt_type=0x0\ntargetable_vfo=0x0\nhas_set_vfo=1\nhas_get_vfo=1\n"
      "has_set_freq=1\nhas_get_freq=1\ntimeout=0\nrig_model=2\ndone\n";

  std::string DumpState() const {
    return std::string(kDumpStateStart) + (levels_ ? "0x40000000\n" : "0x0\n") + kDumpStateEnd;
  }

  std::string Strength() {
    ++readings_;
    const long hertz = std::atol(frequency_.c_str());
    const auto found = levels_->by_hertz.find(hertz);
    if (found == levels_->by_hertz.end() || found->second.empty()) {
      return std::to_string(levels_->level) + "\n";
    }
    std::size_t& next = next_reading_[hertz];
    const int level = found->second[next % found->second.size()];
    ++next;
    return std::to_string(level) + "\n";
  }

  std::string Answer(const std::string& line) {
    std::lock_guard lock(mutex_);
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    if (command == "\\chk_vfo") return "0\n";
    if (command == "\\dump_state") return DumpState();
    if (command == "l" && argument == "STRENGTH" && levels_) return Strength();
    if (command == "v") return "VFOA\n";
    if (command == "s") return "0\nVFOA\n";
    if (command == "\\get_lock_mode") return "0\nRPRT 0\n";
    if (command == "f") return frequency_ + "\n";
    if (command == "m") return mode_ + "\n" + width_ + "\n";
    if (command == "V") return "RPRT 0\n";
    if (command == "F") {
      if (!stays_put) frequency_ = argument.substr(0, argument.find('.'));
      tuned_.push_back(argument.substr(0, argument.find('.')));
      if (changes_mode) {
        mode_ = "USB";
        width_ = "2400";
      }
      return "RPRT 0\n";
    }
    if (command == "M") {
      const std::size_t gap = argument.find(' ');
      mode_ = argument.substr(0, gap);
      width_ = gap == std::string::npos ? "0" : argument.substr(gap + 1);
      if (width_ == "0" || width_ == "-1") width_ = "2400";
      return "RPRT 0\n";
    }
    refused_.push_back(line);
    return "RPRT -11\n";
  }

  void Serve() {
    int connection = -1;
    std::string pending;
    while (!stop_) {
      pollfd waits[2] = {{listener_, POLLIN, 0}, {connection, POLLIN, 0}};
      if (poll(waits, 2, 20) <= 0) continue;
      if (waits[0].revents & POLLIN) {
        if (connection >= 0) close(connection);
        connection = accept(listener_, nullptr, nullptr);
        pending.clear();
        if (hung_up_ && stays_away && connection >= 0) {
          close(connection);
          connection = -1;
        }
        continue;
      }
      char buffer[512];
      const ssize_t got = read(connection, buffer, sizeof buffer);
      if (got <= 0) {
        close(connection);
        connection = -1;
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(got));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (silent) continue;
        if (line == "q") {  // the client is done: the connection ends, as rigctld ends it
          close(connection);
          connection = -1;
          break;
        }
        if (on_request) on_request(line);
        if (line == "l STRENGTH" && levels_ && readings_ + 1 == hang_up_at_reading) {
          ++readings_;
          hung_up_ = true;
          close(connection);
          connection = -1;
          break;
        }
        const std::string answer = Answer(line);
        [[maybe_unused]] const ssize_t sent =
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
    }
    if (connection >= 0) close(connection);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> refused_;
  std::string frequency_ = "7000000";
  std::string mode_ = "AM";
  std::string width_ = "8000";
  std::optional<Levels> levels_;
  std::map<long, std::size_t> next_reading_;
  std::vector<std::string> tuned_;
  std::atomic<int> readings_{0};
  bool hung_up_ = false;
};

}  // namespace kestrel_test

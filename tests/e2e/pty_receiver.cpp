// A receiver on a real tty for the end-to-end tests: the simulated receiver
// on the master side of a pseudo-terminal. Kestrel is pointed at the slave
// (KESTREL_COM1=/dev/pts/N) and talks to it through termios as it would to a
// USB serial adapter; every burst of commands that arrives is printed on a
// line of its own, so a test can read what reached the receiver and in what
// order.
//
// Usage: pty_receiver [--tcp] [PATH-FILE]
// Prints the slave's path (and writes it and the process id to PATH-FILE
// when given), then runs until SIGINT, SIGTERM or SIGHUP. With --tcp it is a raw TCP serial server
// on the loopback instead, one connection at a time, and what it prints is
// the line's setting, tcp:127.0.0.1:PORT; SIGUSR1 then drops the connection
// (the network gone; "dropped" is added to PATH-FILE), and the server waits
// for the next.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/far_end/sim_receiver.h"
#include "tests/e2e/pty_far_end.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t drop_requested = 0;

void RequestStop(int) {
  stop_requested = 1;
}

void RequestDrop(int) {
  drop_requested = 1;
}

platform::Ticks Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A burst is printed once the line has been quiet this long.
constexpr platform::Ticks kQuietAfterBurst = 60 * platform::kMillisecond;

// The far end of the line: the master of a pseudo-terminal whose slave is
// held open and raw, or a TCP listener on the loopback and the connection it
// accepted last.
struct Line {
  int fd = -1;        // where the receiver's bytes come and go
  int slave = -1;     // pty
  int listener = -1;  // tcp
  std::string name;   // what KESTREL_COMn is set to
};

bool OpenPty(Line& line) {
  kestrel_test::PtyFarEnd pty;
  if (!kestrel_test::OpenPtyFarEnd("pty_receiver", 0, pty)) return false;
  line.fd = pty.master;
  line.slave = pty.slave;
  line.name = pty.slave_path;
  return true;
}

bool OpenTcp(Line& line) {
  line.listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (line.listener < 0 ||
      bind(line.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(line.listener, 4) != 0 ||
      getsockname(line.listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("pty_receiver: tcp");
    return false;
  }
  line.name = "tcp:127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool tcp = argc > 1 && std::strcmp(argv[1], "--tcp") == 0;
  const char* path_file = argc > (tcp ? 2 : 1) ? argv[tcp ? 2 : 1] : nullptr;
  Line line;
  if (!(tcp ? OpenTcp(line) : OpenPty(line))) return 1;

  std::printf("%s\n", line.name.c_str());
  std::fflush(stdout);
  if (path_file != nullptr) {
    if (FILE* out = std::fopen(path_file, "w")) {
      std::fprintf(out, "%s\n%d\n", line.name.c_str(), static_cast<int>(getpid()));
      std::fclose(out);
    }
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGHUP, RequestStop);
  std::signal(SIGUSR1, RequestDrop);

  platform::SimulatedReceiver receiver;
  std::size_t printed = 0;
  platform::Ticks last_byte = 0;
  while (!stop_requested) {
    platform::Ticks now = Now();
    platform::Ticks wake = receiver.NextArrival(now);
    if (printed < receiver.received().size()) wake = std::min(wake, last_byte + kQuietAfterBurst);
    int timeout_ms = 100;
    if (wake != platform::kNever) {
      timeout_ms = static_cast<int>(std::clamp<platform::Ticks>(
          (wake - now + platform::kMillisecond - 1) / platform::kMillisecond, 0, 100));
    }
    if (drop_requested && tcp && line.fd >= 0) {
      close(line.fd);
      line.fd = -1;
      // Noted in PATH-FILE, so a test knows the connection is gone.
      if (FILE* out = path_file != nullptr ? std::fopen(path_file, "a") : nullptr) {
        std::fputs("dropped\n", out);
        std::fclose(out);
      }
    }
    drop_requested = 0;
    pollfd waits[2] = {{line.fd, POLLIN, 0}, {line.listener, POLLIN, 0}};
    if (poll(waits, 2, timeout_ms) > 0) {
      if (waits[1].revents & POLLIN) {
        // A new connection replaces the one before (Kestrel connecting again).
        if (line.fd >= 0) close(line.fd);
        line.fd = accept(line.listener, nullptr, nullptr);
      } else if (waits[0].revents & (POLLIN | POLLHUP)) {
        char buffer[256];
        const ssize_t n = read(line.fd, buffer, sizeof buffer);
        now = Now();
        for (ssize_t i = 0; i < n; ++i) {
          receiver.Transmit(static_cast<std::uint8_t>(buffer[i]), now);
          last_byte = now;
        }
        if (n == 0 && tcp) {
          close(line.fd);  // the client went away
          line.fd = -1;
        }
      }
    }
    now = Now();
    std::uint8_t byte = 0;
    while (receiver.Receive(now, byte)) {
      if (line.fd < 0) continue;
      [[maybe_unused]] const ssize_t written = write(line.fd, &byte, 1);
    }
    if (printed < receiver.received().size() && now - last_byte >= kQuietAfterBurst) {
      std::printf("%s\n", receiver.received().substr(printed).c_str());
      std::fflush(stdout);
      printed = receiver.received().size();
    }
  }
  for (int fd : {line.fd, line.slave, line.listener}) {
    if (fd >= 0) close(fd);
  }
  return 0;
}

// A receiver on a real tty for the end-to-end tests: the simulated receiver
// on the master side of a pseudo-terminal. Kestrel is pointed at the slave
// (KESTREL_COM1=/dev/pts/N) and talks to it through termios as it would to a
// USB serial adapter; every burst of commands that arrives is printed on a
// line of its own, so a test can read what reached the receiver and in what
// order.
//
// Usage: pty_receiver [PATH-FILE]
// Prints the slave's path (and writes it to PATH-FILE when given), then runs
// until SIGINT, SIGTERM or SIGHUP.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/sim_receiver.h"
#include "pty_far_end.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int) {
  stop_requested = 1;
}

platform::Ticks Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A burst is printed once the line has been quiet this long.
constexpr platform::Ticks kQuietAfterBurst = 60 * platform::kMillisecond;

}  // namespace

int main(int argc, char** argv) {
  e2e::PtyFarEnd pty;
  if (!e2e::OpenPtyFarEnd("pty_receiver", 0, pty)) return 1;
  const int master = pty.master;
  const std::string& slave_path = pty.slave_path;

  std::printf("%s\n", slave_path.c_str());
  std::fflush(stdout);
  if (argc > 1) e2e::WriteSlavePath(argv[1], pty);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGHUP, RequestStop);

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
    pollfd entry{master, POLLIN, 0};
    if (poll(&entry, 1, timeout_ms) > 0 && (entry.revents & POLLIN)) {
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      now = Now();
      for (ssize_t i = 0; i < n; ++i) {
        receiver.Transmit(static_cast<std::uint8_t>(buffer[i]), now);
        last_byte = now;
      }
    }
    now = Now();
    std::uint8_t byte = 0;
    while (receiver.Receive(now, byte)) {
      [[maybe_unused]] const ssize_t written = write(master, &byte, 1);
    }
    if (printed < receiver.received().size() && now - last_byte >= kQuietAfterBurst) {
      std::printf("%s\n", receiver.received().substr(printed).c_str());
      std::fflush(stdout);
      printed = receiver.received().size();
    }
  }
  close(pty.slave);
  close(master);
  return 0;
}

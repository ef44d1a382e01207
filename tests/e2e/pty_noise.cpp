// A receiver gone wrong, on a real tty for the end-to-end tests: the master
// side of a pseudo-terminal that floods the line with random bytes, as fast
// as the pty takes them, laced with escape sequences a terminal would obey
// (clear the screen, set the window title, colours, the C1 CSI byte). What
// the program sends is read and thrown away.
//
// Usage: pty_noise PATH-FILE SECONDS
// Writes the slave's path to PATH-FILE, floods for SECONDS, then stays quiet
// until SIGINT, SIGTERM or SIGHUP.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/e2e/pty_far_end.h"

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void RequestStop(int) {
  stop_requested = 1;
}

// Sequences a terminal acts on, put between the random bytes.
constexpr const char* kHostile[] = {
    "\x1b[2J",
    "\x1b]2;PWNED\x07",
    "\x1b[31;46m",
    "\x9b"
    "2J",
    "\x1b"
    "c",
    "\x1b[?1049l",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pty_noise PATH-FILE SECONDS\n");
    return 2;
  }
  kestrel_test::PtyFarEnd pty;
  if (!kestrel_test::OpenPtyFarEnd("pty_noise", O_NONBLOCK, pty)) return 1;
  const int master = pty.master;
  kestrel_test::WriteSlavePath(argv[1], pty);
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGHUP, RequestStop);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(atoi(argv[2]));
  std::uint32_t noise = 1200;
  std::size_t next_hostile = 0;
  while (!stop_requested) {
    const bool flooding = std::chrono::steady_clock::now() < end;
    pollfd entry{master, static_cast<short>(POLLIN | (flooding ? POLLOUT : 0)), 0};
    if (poll(&entry, 1, 100) <= 0) continue;
    char buffer[512];
    if (entry.revents & POLLIN) {
      [[maybe_unused]] const ssize_t n = read(master, buffer, sizeof buffer);
    }
    if (flooding && (entry.revents & POLLOUT)) {
      std::size_t length = 0;
      const char* hostile = kHostile[next_hostile++ % (sizeof kHostile / sizeof kHostile[0])];
      std::memcpy(buffer, hostile, std::strlen(hostile));
      length = std::strlen(hostile);
      while (length < 64) {
        noise = noise * 1664525u + 1013904223u;
        buffer[length++] = static_cast<char>(noise >> 24);
      }
      [[maybe_unused]] const ssize_t n = write(master, buffer, length);
    }
  }
  close(pty.slave);
  close(master);
  return 0;
}

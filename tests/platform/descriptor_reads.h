// Reading what the far side of a descriptor sends, for the host platform's
// tests (a pty's master, a socket of the loopback): the bytes are taken as
// they come until enough have come, the far side ends, or it stays quiet.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace kestrel_test {

// What arrives on `fd` until `count` bytes came (the last read may take a
// few more), the far side ended (then `*ended` is set, when given) or
// nothing came for `wait_ms`.
inline std::string ReadWhatComes(int fd, std::size_t count, int wait_ms, bool* ended = nullptr) {
  std::string got;
  while (got.size() < count) {
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, wait_ms) != 1) break;
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) {
      if (ended != nullptr) *ended = true;
      break;
    }
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace kestrel_test

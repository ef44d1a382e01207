/*
 * Moves bytes between deques and a descriptor through a 256-byte stack buffer, looping until the
 * queue or the descriptor gives out. The descriptor must already be non-blocking, since the loops
 * rely on EAGAIN to stop. QueueEvents chooses what poll() waits for and ReadDue judges its answer.
 */
#include "platform/host/line_bytes.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "platform/host/line_calls.h"

namespace platform {

LineIo WriteQueued(int fd, LineKind kind, std::deque<std::uint8_t>& output) {
  std::uint8_t chunk[256];
  while (!output.empty()) {
    const std::size_t count = std::min(output.size(), sizeof chunk);
    std::copy_n(output.begin(), count, chunk);
    const ssize_t written = kind == LineKind::kSocket
                                ? HostLineCalls.send(fd, chunk, count, MSG_NOSIGNAL)
                                : HostLineCalls.write(fd, chunk, count);
    if (written > 0) {
      // After a short write, say 100 of 256 bytes, the other 156 stay in front, so order holds.
      output.erase(output.begin(), output.begin() + written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return LineIo::kWouldBlock;
    } else {
      return LineIo::kFailed;
    }
  }
  return LineIo::kDone;
}

LineIo ReadQueued(int fd, LineKind kind, std::deque<std::uint8_t>& input, std::size_t limit) {
  std::uint8_t chunk[256];
  while (input.size() < limit) {
    // Never zero inside this loop, so a result of 0 means the end, not an empty request.
    const std::size_t room = std::min(limit - input.size(), sizeof chunk);
    const ssize_t got = kind == LineKind::kSocket ? HostLineCalls.recv(fd, chunk, room, 0)
                                                  : HostLineCalls.read(fd, chunk, room);
    if (got > 0) {
      input.insert(input.end(), chunk, chunk + got);
    } else if (got == 0) {
      return LineIo::kEnd;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      return LineIo::kWouldBlock;
    } else {
      return LineIo::kFailed;
    }
  }
  return LineIo::kDone;
}

short QueueEvents(const std::deque<std::uint8_t>& input, std::size_t input_limit,
                  const std::deque<std::uint8_t>& output) {
  short events = 0;
  // With a limit of 4096, POLLIN is requested up to 3840 queued bytes.
  if (input.size() + kReadChunk <= input_limit) events |= POLLIN;
  if (!output.empty()) events |= POLLOUT;
  return events;
}

bool ReadDue(short revents) {
  // POLLHUP and POLLERR arrive even when not requested; POLLNVAL is left out because an unopened
  // descriptor has nothing to read.
  return (revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace platform

// Moving a serial line's bytes between a host device's own queues and its
// descriptor without blocking: what a tty and a TCP connection share. The
// caller decides what an end of input or a failure means for its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

enum class LineIo {
  kDone,        // every byte moved, or as many as there were room for
  kWouldBlock,  // the descriptor takes or has no more just now
  kEnd,         // a read found the end (a closed connection; an empty raw tty)
  kFailed,      // an error: the line is gone
};

// Whether the descriptor is a socket, written with send() so that a closed
// connection fails the write instead of raising SIGPIPE.
enum class LineKind { kTty, kSocket };

// Writes from the front of `output` until it is empty or the descriptor
// takes no more.
LineIo WriteQueued(int fd, LineKind kind, std::deque<std::uint8_t>& output);

// Reads onto the back of `input` until it holds `limit` bytes or nothing
// more has arrived.
LineIo ReadQueued(int fd, LineKind kind, std::deque<std::uint8_t>& input, std::size_t limit);

// Takes the oldest byte of `input`.
inline bool TakeQueued(std::deque<std::uint8_t>& input, std::uint8_t& byte) {
  if (input.empty()) return false;
  byte = input.front();
  input.pop_front();
  return true;
}

}  // namespace platform

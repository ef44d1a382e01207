// Moving a serial line's bytes between a host device's own queues and its
// descriptor without blocking: what a tty and a TCP connection share. The
// caller decides what an end of input or a failure means for its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/time.h"

namespace platform {

// How long closing a line waits for its last characters (the receiver's "H0")
// to leave, so that a line that does not move never holds the program.
inline constexpr Ticks kCloseDrainBound = 200 * kMillisecond;

// Arriving bytes are read in chunks of at least this many once the queue has
// room for them, so a flooded line costs a read now and then, not one for
// every character the UART takes.
inline constexpr std::size_t kReadChunk = 256;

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

// The poll() events a line with these queues waits for: arriving bytes once
// `input` has room for a chunk below `input_limit`, room while bytes wait in
// `output`.
short QueueEvents(const std::deque<std::uint8_t>& input, std::size_t input_limit,
                  const std::deque<std::uint8_t>& output);

// Whether a wait that reported `revents` calls for a read: bytes came, or the
// line hung up or failed and a read takes in what came before.
bool ReadDue(short revents);

// Takes the oldest byte of `input`.
inline bool TakeQueued(std::deque<std::uint8_t>& input, std::uint8_t& byte) {
  if (input.empty()) return false;
  byte = input.front();
  input.pop_front();
  return true;
}

}  // namespace platform

// Programs that control the receiver through this one over a network port
// (a logger, a decoder, a satellite tracker): the port accepts them, cuts what
// each sends into request lines and carries each one's reply text back. What
// the lines mean is the program's business; the port only frames them and
// keeps every client within its limits, and never blocks.
//
// The program takes the waiting requests in the order they came, whichever
// client sent them, answers each with Reply and ends a client with Hangup.
// When a client ends its side, a request of kind kEnded follows its last
// line, so the program hangs up only after answering everything it sent.
//
// No client can keep the others out: a line begun and not ended within
// kPartialLineTime is dropped with its connection, and a client that comes
// while every place is taken gets the place of the client idle longest
// (whose last bytes came longest ago).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/time.h"

namespace platform {

class RemoteClients {
 public:
  using ClientId = std::uint64_t;

  // At most this many clients at once; one more takes the place of the
  // client idle longest.
  static constexpr std::size_t kMostClients = 8;
  // How long a client may take to end a line it has begun.
  static constexpr Ticks kPartialLineTime = 10 * kSecond;
  // Bytes of one request line, its line end not counted.
  static constexpr std::size_t kLineLimit = 1024;
  // Reply bytes a client may leave unread before it is disconnected.
  static constexpr std::size_t kOutputLimit = 64 * 1024;
  // Lines of one client waiting for the program; beyond them its bytes are
  // left unread, so a client that floods the port waits for the program.
  static constexpr std::size_t kQueuedLinesLimit = 64;

  struct Request {
    enum class Kind {
      kLine,     // `line` is a request line without its "\n" (or "\r\n")
      kTooLong,  // a line longer than kLineLimit came and was dropped
      kEnded,    // the client has ended its side: nothing more will come
    };
    ClientId client = 0;
    Kind kind = Kind::kLine;
    std::string line;
  };

  virtual ~RemoteClients() = default;

  // Whether a request waits to be taken.
  virtual bool RequestWaiting() const = 0;
  // Takes the oldest waiting request of any client; false when none waits.
  virtual bool TakeRequest(Request& request) = 0;
  // Sends `text` to the client; dropped when the client has gone. A client
  // whose unread replies would pass kOutputLimit is disconnected.
  virtual void Reply(ClientId client, std::string_view text) = 0;
  // Ends the client's connection after what was replied to it.
  virtual void Hangup(ClientId client) = 0;
};

// A client's bytes cut into request lines: "\n" ends a line and a "\r" just
// before it is dropped; a line that grows past RemoteClients::kLineLimit is
// reported once as too long and the rest of it, up to its "\n", is skipped.
class RequestLineFramer {
 public:
  enum class Result { kMore, kLine, kTooLong };
  // Takes one byte; on kLine the complete line is in line() until the next Feed.
  Result Feed(std::uint8_t byte);
  const std::string& line() const { return line_; }
  // Whether a line has begun and not ended.
  bool InLine() const { return !building_.empty() || skipping_; }

 private:
  std::string building_;
  std::string line_;
  bool skipping_ = false;  // inside a line already reported as too long
};

}  // namespace platform

// Makes chosen calls of the host's line devices fail or fall short the way
// the system would: while a HostLineFaults lives, platform::HostLineCalls is
// a table that counts the calls it watches and passes them on to the C
// library, except the n-th call of one it was told to fail, which does
// nothing and returns -1 with the chosen errno (EIO, EINTR, ...). A limit
// on the bytes of each read, write, send and recv stands for a host that
// moves fewer bytes than asked (a short write); writes and sends told to
// block find the host's queue full (EAGAIN), so that what is transmitted
// meanwhile waits in the line's own queue. A poll told to stay quiet
// reports nothing ready and returns at once, as a server that never answers
// a connection attempt looks. The real calls are back when it is destroyed;
// one lives at a time.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <termios.h>

#include <cerrno>
#include <cstddef>
#include <limits>

#include "platform/host/line_calls.h"
#include "tests/platform/call_faults.h"

namespace kestrel_test {

enum class LineCall { kOpen, kRead, kWrite, kSend, kRecv, kConnect, kTcsetattr };

class HostLineFaults : public CallFaults<LineCall> {
 public:
  HostLineFaults() {
    active_ = this;
    platform::HostLineCalls = platform::RealLineCalls();
    platform::HostLineCalls.open = Open;
    platform::HostLineCalls.read = Read;
    platform::HostLineCalls.write = Write;
    platform::HostLineCalls.send = Send;
    platform::HostLineCalls.recv = Recv;
    platform::HostLineCalls.connect = Connect;
    platform::HostLineCalls.tcsetattr = SetAttributes;
    platform::HostLineCalls.poll = Poll;
  }
  ~HostLineFaults() {
    platform::HostLineCalls = platform::RealLineCalls();
    active_ = nullptr;
  }
  HostLineFaults(const HostLineFaults&) = delete;
  HostLineFaults& operator=(const HostLineFaults&) = delete;

  // The `number`-th call of `call` from now on (1: the next) fails with
  // `error`: the calls made so far are passed over, unlike the files'
  // HostFileFaults::Fail, which counts from the table's start.
  void Fail(LineCall call, int number, int error) { FailCall(call, Calls(call) + number, error); }

  static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
  std::size_t most_bytes = kUnlimited;  // each read, write, send or recv moves at most this many
  bool quiet_poll = false;              // every poll() finds nothing ready
  bool writes_block = false;            // every write or send would block

 private:
  static bool Fails(LineCall call) { return active_->CountAndFail(call); }
  static bool Blocks() {
    if (!active_->writes_block) return false;
    errno = EAGAIN;
    return true;
  }
  static std::size_t Cut(std::size_t count) {
    return count < active_->most_bytes ? count : active_->most_bytes;
  }

  static int Open(const char* path, int flags) {
    if (Fails(LineCall::kOpen)) return -1;
    return platform::RealLineCalls().open(path, flags);
  }
  static ssize_t Read(int fd, void* buffer, std::size_t count) {
    if (Fails(LineCall::kRead)) return -1;
    return platform::RealLineCalls().read(fd, buffer, Cut(count));
  }
  static ssize_t Write(int fd, const void* buffer, std::size_t count) {
    if (Fails(LineCall::kWrite)) return -1;
    if (Blocks()) return -1;
    return platform::RealLineCalls().write(fd, buffer, Cut(count));
  }
  static ssize_t Send(int fd, const void* buffer, std::size_t count, int flags) {
    if (Fails(LineCall::kSend)) return -1;
    if (Blocks()) return -1;
    return platform::RealLineCalls().send(fd, buffer, Cut(count), flags);
  }
  static ssize_t Recv(int fd, void* buffer, std::size_t count, int flags) {
    if (Fails(LineCall::kRecv)) return -1;
    return platform::RealLineCalls().recv(fd, buffer, Cut(count), flags);
  }
  static int Connect(int fd, const sockaddr* address, socklen_t length) {
    if (Fails(LineCall::kConnect)) return -1;
    return platform::RealLineCalls().connect(fd, address, length);
  }
  static int SetAttributes(int fd, int when, const termios* settings) {
    if (Fails(LineCall::kTcsetattr)) return -1;
    return platform::RealLineCalls().tcsetattr(fd, when, settings);
  }
  static int Poll(pollfd* entries, nfds_t count, int timeout) {
    if (!active_->quiet_poll) return platform::RealLineCalls().poll(entries, count, timeout);
    for (nfds_t i = 0; i < count; ++i) entries[i].revents = 0;
    return 0;
  }

  static inline HostLineFaults* active_ = nullptr;
};

}  // namespace kestrel_test

#include "platform/host/tcp_device.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/host_clock.h"
#include "platform/host/line_bytes.h"
#include "platform/host/line_calls.h"

namespace platform {

bool TcpSerialDevice::SplitAddress(const std::string& address, std::string& host,
                                   std::string& port) {
  std::size_t colon;
  if (!address.empty() && address.front() == '[') {
    const std::size_t close = address.find(']');
    if (close == std::string::npos || close + 1 >= address.size() || address[close + 1] != ':') {
      return false;
    }
    host = address.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = address.rfind(':');
    if (colon == std::string::npos) return false;
    host = address.substr(0, colon);
  }
  port = address.substr(colon + 1);
  return !host.empty() && !port.empty();
}

std::string TcpSerialDevice::Reason(int error) const {
  return "tcp:" + address_ + ": " + std::strerror(error);
}

bool TcpSerialDevice::StartConnecting(Ticks now, int& error) {
  const LineCalls& calls = HostLineCalls;
  connect_error_ = 0;
  const int fd = calls.socket(peer_.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // Each command is a few bytes that the receiver should get at once.
  const int on = 1;
  calls.setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  calls.setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  calls.setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
  if (calls.connect(fd, reinterpret_cast<const sockaddr*>(&peer_), peer_length_) == 0) {
    connecting_ = false;
  } else if (errno == EINPROGRESS || errno == EINTR) {
    // An interrupted connect goes on in the background, like one in progress.
    connecting_ = true;
    connect_deadline_ = now + kConnectBound;
  } else {
    error = errno;
    calls.close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool TcpSerialDevice::Open(std::string& reason) {
  if (fd_ >= 0) return true;
  std::string host;
  std::string port;
  if (!SplitAddress(address_, host, port)) {
    reason = "tcp:" + address_ + ": not HOST:PORT";
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int lookup = HostLineCalls.getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    reason = "tcp:" + address_ + ": " + gai_strerror(lookup);
    return false;
  }
  int error = ECONNREFUSED;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    if (a->ai_addrlen > sizeof peer_) continue;
    std::memcpy(&peer_, a->ai_addr, a->ai_addrlen);
    peer_length_ = a->ai_addrlen;
    // At start the program waits, bounded, for the server to answer, so an
    // unreachable one is reported like a missing adapter. This wait is
    // before the line runs, on the host's own clock.
    if (!StartConnecting(HostMonotonic(), error)) continue;
    while (connecting_) {
      const Ticks now = HostMonotonic();
      if (now >= connect_deadline_) break;
      pollfd entry{fd_, POLLOUT, 0};
      HostLineCalls.poll(&entry, 1, PollTimeout(connect_deadline_, now));
      FinishConnecting();
    }
    if (Connected()) break;
    error = connect_error_ != 0 ? connect_error_ : ETIMEDOUT;
    LineLost();
  }
  freeaddrinfo(found);
  if (!Connected()) {
    reason = Reason(error);
    return false;
  }
  resolved_ = true;
  ClearQueues();
  return true;
}

void TcpSerialDevice::FinishConnecting() {
  if (!connecting_ || fd_ < 0) return;
  pollfd entry{fd_, POLLOUT, 0};
  if (HostLineCalls.poll(&entry, 1, 0) <= 0) return;
  int error = 0;
  socklen_t length = sizeof error;
  if (HostLineCalls.getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) {
    connecting_ = false;
    return;
  }
  connect_error_ = error;
  LineLost();
}

void TcpSerialDevice::Close() {
  if (fd_ >= 0 && !connecting_) {
    // The last characters (the receiver's "H0") get a moment to leave, on
    // the host's clock: the line no longer runs.
    const Ticks deadline = HostMonotonic() + kCloseDrainBound;
    Flush();
    while (fd_ >= 0 && !output_.empty() && HostMonotonic() < deadline) {
      pollfd entry{fd_, POLLOUT, 0};
      HostLineCalls.poll(&entry, 1, PollTimeout(deadline, HostMonotonic()));
      Flush();
    }
  }
  LineLost();
  resolved_ = false;
  ClearQueues();
}

bool TcpSerialDevice::Accepts(Ticks now) {
  if (!resolved_) return false;
  if (fd_ >= 0) return true;
  // The connection was lost: this transmission starts one new attempt,
  // unless one was started a moment ago.
  if (now < retry_after_) return false;
  retry_after_ = now + kRetryPause;
  int error = 0;
  return StartConnecting(now, error);
}

void TcpSerialDevice::Flush() {
  if (fd_ < 0 || connecting_ || output_.empty()) return;
  // Would block: the event loop waits for room.
  if (WriteQueued(fd_, LineKind::kSocket, output_) == LineIo::kFailed) LineLost();
}

void TcpSerialDevice::ReadAvailable() {
  if (fd_ < 0 || connecting_) return;
  const LineIo result = ReadQueued(fd_, LineKind::kSocket, input_, kInputLimit);
  // An end is the server closing the connection.
  if (result == LineIo::kEnd || result == LineIo::kFailed) LineLost();
}

void TcpSerialDevice::HungUp(short revents) {
  // What arrived before a hang-up is still handed out, then the line is
  // silent; a closed connection shows as the end of what is read.
  if (fd_ >= 0 && !connecting_ && (revents & (POLLERR | POLLNVAL))) LineLost();
}

void TcpSerialDevice::LineLost() {
  if (fd_ >= 0) HostLineCalls.close(fd_);
  fd_ = -1;
  connecting_ = false;
  output_.clear();
}

Ticks TcpSerialDevice::NextArrival(Ticks now) const {
  if (!input_.empty()) return now;
  // A connection attempt is given up at its bound even if nothing else wakes
  // the program.
  if (Connecting()) return std::max(now, connect_deadline_);
  return kNever;
}

bool TcpSerialDevice::Drained() {
  if (fd_ < 0) return true;
  FinishConnecting();
  Flush();
  if (!output_.empty()) return false;
  // Lost, or still being made: no socket queue holds anything.
  if (!Connected()) return true;
  int queued = 0;
  if (HostLineCalls.ioctl(fd_, TIOCOUTQ, &queued) != 0) return true;
  return queued == 0;
}

short TcpSerialDevice::WaitEvents() const {
  if (Connecting()) return POLLOUT;
  return QueuedLine::WaitEvents();
}

void TcpSerialDevice::MoveBytes(short revents, Ticks now) {
  FinishConnecting();
  if (Connecting() && now >= connect_deadline_) {
    connect_error_ = ETIMEDOUT;
    LineLost();
  }
  QueuedLine::MoveBytes(revents, now);
}

}  // namespace platform

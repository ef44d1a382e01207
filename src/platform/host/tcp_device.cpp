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

bool TcpSerialDevice::StartConnecting(int& error) {
  connect_error_ = 0;
  const int fd = ::socket(peer_.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // Each command is a few bytes that the receiver should get at once.
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer_), peer_length_) == 0) {
    connecting_ = false;
  } else if (errno == EINPROGRESS) {
    connecting_ = true;
    connect_deadline_ = HostMonotonic() + kConnectBound;
  } else {
    error = errno;
    ::close(fd);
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
  const int lookup = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    reason = "tcp:" + address_ + ": " + gai_strerror(lookup);
    return false;
  }
  int error = ECONNREFUSED;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    if (a->ai_addrlen > sizeof peer_) continue;
    std::memcpy(&peer_, a->ai_addr, a->ai_addrlen);
    peer_length_ = a->ai_addrlen;
    if (!StartConnecting(error)) continue;
    // At start the program waits, bounded, for the server to answer, so an
    // unreachable one is reported like a missing adapter.
    while (connecting_) {
      pollfd entry{fd_, POLLOUT, 0};
      const Ticks now = HostMonotonic();
      if (now >= connect_deadline_) break;
      poll(&entry, 1, PollTimeout(connect_deadline_, now));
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
  input_.clear();
  output_.clear();
  return true;
}

void TcpSerialDevice::FinishConnecting() {
  if (!connecting_ || fd_ < 0) return;
  int error = 0;
  socklen_t length = sizeof error;
  pollfd entry{fd_, POLLOUT, 0};
  if (poll(&entry, 1, 0) > 0) {
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
      connecting_ = false;
      return;
    }
    connect_error_ = error;
    LineLost();
    return;
  }
  if (HostMonotonic() >= connect_deadline_) {
    connect_error_ = ETIMEDOUT;
    LineLost();
  }
}

void TcpSerialDevice::Close() {
  if (fd_ >= 0 && !connecting_) {
    const Ticks deadline = HostMonotonic() + kCloseDrainBound;
    Flush();
    while (fd_ >= 0 && !output_.empty() && HostMonotonic() < deadline) {
      pollfd entry{fd_, POLLOUT, 0};
      poll(&entry, 1, PollTimeout(deadline, HostMonotonic()));
      Flush();
    }
  }
  LineLost();
  resolved_ = false;
  input_.clear();
}

void TcpSerialDevice::Transmit(std::uint8_t byte, Ticks now) {
  (void)now;
  if (!resolved_) return;
  if (fd_ < 0) {
    // The connection was lost: this transmission starts one new attempt,
    // unless one failed a moment ago.
    const Ticks now_host = HostMonotonic();
    if (now_host < retry_after_) return;
    retry_after_ = now_host + kRetryPause;
    int error = 0;
    if (!StartConnecting(error)) return;
  }
  if (output_.size() >= kOutputLimit) return;  // the server has stopped taking bytes
  output_.push_back(byte);
  if (!connecting_) Flush();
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

void TcpSerialDevice::LineLost() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connecting_ = false;
  output_.clear();
}

bool TcpSerialDevice::Receive(Ticks now, std::uint8_t& byte) {
  (void)now;
  if (input_.empty()) ReadAvailable();
  return TakeQueued(input_, byte);
}

Ticks TcpSerialDevice::NextArrival(Ticks now) const {
  if (!input_.empty()) return now;
  // A connection attempt is given up at its bound even if nothing else wakes
  // the program.
  if (connecting_) return std::max(now, connect_deadline_);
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
  if (ioctl(fd_, TIOCOUTQ, &queued) != 0) return true;
  return queued == 0;
}

bool TcpSerialDevice::ReadyToTransmit() {
  if (fd_ < 0) return true;  // a lost line takes every byte and loses it
  if (output_.size() >= kOutputLimit) Flush();
  return output_.size() < kOutputLimit;
}

short TcpSerialDevice::WaitEvents() const {
  if (fd_ < 0) return 0;
  if (connecting_) return POLLOUT;
  return QueueEvents(input_, kInputLimit, output_);
}

void TcpSerialDevice::MoveBytes(short revents) {
  if (fd_ < 0) return;
  FinishConnecting();
  Flush();
  if (ReadDue(revents)) ReadAvailable();
  // What arrived before a hang-up is still handed out, then the line is silent.
  if (fd_ >= 0 && !connecting_ && (revents & (POLLERR | POLLNVAL))) LineLost();
}

}  // namespace platform

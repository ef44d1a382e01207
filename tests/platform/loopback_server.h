// A raw TCP serial server on the loopback for the host platform's tests:
// the test plays the receiver, reading and writing over the one connection
// it accepted last. Its port is the one the system gave (bound to port 0).
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/platform/descriptor_reads.h"

namespace kestrel_test {

// A socket listening on a loopback port the system chose; -1 on failure.
inline int ListenOnLoopback(int& port) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 4) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener >= 0) close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

class LoopbackServer {
 public:
  LoopbackServer() { listener_ = ListenOnLoopback(port_); }
  ~LoopbackServer() {
    Hangup();
    if (listener_ >= 0) close(listener_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  bool Accept() {
    pollfd entry{listener_, POLLIN, 0};
    if (poll(&entry, 1, 5000) != 1) return false;
    connection_ = accept(listener_, nullptr, nullptr);
    return connection_ >= 0;
  }
  // Reads until `count` bytes came or nothing came for `wait_ms`.
  std::string Read(std::size_t count, int wait_ms = 5000) {
    return ReadWhatComes(connection_, count, wait_ms);
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(connection_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Hangup() {
    if (connection_ >= 0) close(connection_);
    connection_ = -1;
  }
  void StopListening() {
    close(listener_);
    listener_ = -1;
  }

 private:
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

}  // namespace kestrel_test

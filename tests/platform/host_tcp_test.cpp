#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/host/tcp_device.h"
#include "platform/time.h"
#include "support/refused_port.h"

namespace platform {
namespace {

// A raw TCP serial server on the loopback: what the test's "receiver" reads
// and writes over one accepted connection at a time.
class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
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
    std::string got;
    while (got.size() < count) {
      pollfd entry{connection_, POLLIN, 0};
      if (poll(&entry, 1, wait_ms) != 1) break;
      char chunk[64];
      const ssize_t n = read(connection_, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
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

// The device opened on the server, and the server's side of it accepted.
void Connect(TcpSerialDevice& device, LoopbackServer& server) {
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  ASSERT_TRUE(server.Accept());
}

void Send(TcpSerialDevice& device, const std::string& bytes) {
  for (char c : bytes) device.Transmit(static_cast<std::uint8_t>(c), 0);
}

// What the event loop does for the device: waits on its descriptor, then
// lets it move its bytes; until `done` or a generous limit.
template <typename Done>
bool PumpUntil(TcpSerialDevice& device, Done done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    pollfd entry{device.WaitDescriptor(), device.WaitEvents(), 0};
    if (entry.fd < 0) return done();
    poll(&entry, 1, 10);
    device.MoveBytes(entry.revents);
  }
  return done();
}

std::string Received(TcpSerialDevice& device) {
  std::string got;
  std::uint8_t byte;
  while (device.Receive(0, byte)) got += static_cast<char>(byte);
  return got;
}

TEST(TcpSerialDevice, AddressesSplitIntoHostAndPort) {
  const struct {
    const char* address;
    bool ok;
    const char* host;
    const char* port;
  } cases[] = {
      {"shack:3001", true, "shack", "3001"},
      {"192.168.1.20:4000", true, "192.168.1.20", "4000"},
      {"[::1]:3001", true, "::1", "3001"},
      {"[fe80::1]:23", true, "fe80::1", "23"},
      {"shack", false, "", ""},
      {"shack:", false, "", ""},
      {":3001", false, "", ""},
      {"[::1]3001", false, "", ""},
      {"[::1", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string host, port;
    EXPECT_EQ(TcpSerialDevice::SplitAddress(c.address, host, port), c.ok) << c.address;
    if (!c.ok) continue;
    EXPECT_EQ(host, c.host) << c.address;
    EXPECT_EQ(port, c.port) << c.address;
  }
}

TEST(TcpSerialDevice, CarriesBytesBothWays) {
  LoopbackServer server;
  TcpSerialDevice device(server.Address());
  ASSERT_NO_FATAL_FAILURE(Connect(device, server));

  Send(device, "H0F00712000");
  EXPECT_EQ(server.Read(11), "H0F00712000");

  server.Write(std::string("F00712000\x1B\x9B", 11));
  std::string got;
  ASSERT_TRUE(PumpUntil(device, [&] {
    got += Received(device);
    return got.size() >= 11;
  }));
  EXPECT_EQ(got, std::string("F00712000\x1B\x9B", 11));
  EXPECT_TRUE(device.Drained());
}

TEST(TcpSerialDevice, AServerThatCannotBeReachedLeavesThePortWithoutHardware) {
  const testing_support::RefusedPort nobody_listens;
  const std::string& address = nobody_listens.Address();
  ASSERT_FALSE(address.empty());
  TcpSerialDevice refused(address);
  std::string reason;
  EXPECT_FALSE(refused.Open(reason));
  EXPECT_EQ(reason, "tcp:" + address + ": Connection refused");

  TcpSerialDevice malformed("shack");
  EXPECT_FALSE(malformed.Open(reason));
  EXPECT_EQ(reason, "tcp:shack: not HOST:PORT");
}

// A lost connection silences the line like an unplugged adapter: nothing
// blocks, the descriptor leaves the wait; the next transmission connects
// again and its bytes reach the server.
TEST(TcpSerialDevice, ALostConnectionIsMadeAgainByTheNextTransmission) {
  LoopbackServer server;
  TcpSerialDevice device(server.Address());
  ASSERT_NO_FATAL_FAILURE(Connect(device, server));

  server.Hangup();
  ASSERT_TRUE(PumpUntil(device, [&] { return !device.Connected(); }));
  EXPECT_EQ(device.WaitDescriptor(), -1);
  EXPECT_TRUE(device.Drained());

  Send(device, "H0");
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PumpUntil(device, [&] { return device.Connected() && device.Drained(); }));
  EXPECT_EQ(server.Read(2), "H0");
}

TEST(TcpSerialDevice, TransmittingWhileTheServerIsGoneNeverBlocks) {
  LoopbackServer server;
  TcpSerialDevice device(server.Address());
  ASSERT_NO_FATAL_FAILURE(Connect(device, server));
  server.Hangup();
  server.StopListening();
  ASSERT_TRUE(PumpUntil(device, [&] { return !device.Connected(); }));

  // One attempt starts and fails; the bytes are dropped, none waits.
  Send(device, std::string(1000, 'F'));
  PumpUntil(device, [&] { return device.WaitDescriptor() < 0; });
  EXPECT_FALSE(device.Connected());
  EXPECT_TRUE(device.Drained());
}

// A server that takes no more bytes holds the transmitter after a bounded
// backlog, so the driver's full ring decides what is dropped.
TEST(TcpSerialDevice, AServerThatStopsReadingHoldsTheLine) {
  LoopbackServer server;
  TcpSerialDevice device(server.Address());
  ASSERT_NO_FATAL_FAILURE(Connect(device, server));

  std::size_t sent = 0;
  while (device.ReadyToTransmit() && sent < 16 * 1024 * 1024) {
    device.Transmit('F', 0);
    ++sent;
  }
  EXPECT_FALSE(device.ReadyToTransmit()) << sent << " bytes taken";
  EXPECT_FALSE(device.Drained());

  // Once the server reads again, the line moves and every byte it took arrives.
  std::size_t arrived = 0;
  EXPECT_TRUE(PumpUntil(device, [&] {
    arrived += server.Read(sent - arrived, 1).size();
    return arrived == sent;
  }));
  EXPECT_TRUE(device.ReadyToTransmit());
  EXPECT_TRUE(device.Drained());
}

}  // namespace
}  // namespace platform

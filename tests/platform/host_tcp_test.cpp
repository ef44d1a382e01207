#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/host/tcp_device.h"
#include "platform/time.h"
#include "tests/platform/line_pump.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/refused_port.h"

namespace platform {
namespace {

using kestrel_test::LoopbackServer;
using kestrel_test::PumpUntil;
using kestrel_test::Received;
using kestrel_test::Send;

// The device opened on the server, and the server's side of it accepted.
void Connect(TcpSerialDevice& device, LoopbackServer& server) {
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  ASSERT_TRUE(server.Accept());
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
  const kestrel_test::RefusedPort nobody_listens;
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

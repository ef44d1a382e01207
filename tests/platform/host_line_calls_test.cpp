// The host's lines when their system calls fail or fall short: each case
// injects one fault through the line call table (platform/host/line_calls.h)
// into a tty on a pty and a TCP connection on the loopback, and checks what
// reaches the far end and what the line does afterwards. The TCP device's
// bounds run on the time the UART passes in, so they are checked here on
// virtual time.
#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/tcp_device.h"
#include "platform/host/tty_device.h"
#include "platform/time.h"
#include "tests/platform/host_line_faults.h"
#include "tests/platform/host_pty.h"
#include "tests/platform/line_pump.h"
#include "tests/platform/loopback_server.h"

namespace platform {
namespace {

using kestrel_test::HostLineFaults;
using kestrel_test::LineCall;
using kestrel_test::LoopbackServer;
using kestrel_test::PtyPair;
using kestrel_test::PumpUntil;
using kestrel_test::Received;
using kestrel_test::Send;

const std::string kCommands = "H1F00712000D2B1";
const std::string kReply = "C000F00712000D2B1G1A0\r\n";

struct FaultCase {
  const char* what;
  LineCall tty_call;  // the call that fails on a tty
  LineCall tcp_call;  // and on a TCP connection
  int error;          // 0: no call fails
  std::size_t most_bytes;
  bool line_lost;
};

const FaultCase kFaultCases[] = {
    {"a write interrupted by a signal is made again", LineCall::kWrite, LineCall::kSend, EINTR,
     HostLineFaults::kUnlimited, false},
    {"a short write sends the rest after it", LineCall::kWrite, LineCall::kSend, 0, 3, false},
    {"a write that fails loses the line", LineCall::kWrite, LineCall::kSend, EIO,
     HostLineFaults::kUnlimited, true},
    {"a read interrupted by a signal is made again", LineCall::kRead, LineCall::kRecv, EINTR,
     HostLineFaults::kUnlimited, false},
    {"a short read takes the rest after it", LineCall::kRead, LineCall::kRecv, 0, 2, false},
    {"a read that fails loses the line", LineCall::kRead, LineCall::kRecv, EIO,
     HostLineFaults::kUnlimited, true},
};

// Sends the commands and answers them from the far end: what each side got.
struct Exchange {
  std::string far_end_got;
  std::string line_got;
};

// The exchange ends early once `failed` (the fault that loses the line has
// struck).
template <typename ReadFarEnd, typename WriteFarEnd, typename Failed>
Exchange RunExchange(SerialDevice& device, ReadFarEnd read_far_end, WriteFarEnd write_far_end,
                     Failed failed) {
  Exchange result;
  Send(device, kCommands);
  PumpUntil(device, [&] {
    result.far_end_got += read_far_end();
    return result.far_end_got.size() >= kCommands.size() || failed();
  });
  write_far_end(kReply);
  PumpUntil(device, [&] {
    result.line_got += Received(device);
    return result.line_got.size() >= kReply.size() || failed();
  });
  result.line_got += Received(device);
  return result;
}

TEST(HostLineCalls, FaultsOnATty) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.what);
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    TtySerialDevice device(pty.slave_path());
    std::string reason;
    ASSERT_TRUE(device.Open(reason)) << reason;
    HostLineFaults faults;
    if (c.error != 0) faults.Fail(c.tty_call, 1, c.error);
    faults.most_bytes = c.most_bytes;

    const Exchange exchange = RunExchange(
        device, [&] { return pty.ReadMaster(kCommands.size(), 10); },
        [&](const std::string& bytes) { pty.WriteMaster(bytes); },
        [&] { return c.line_lost && faults.Calls(c.tty_call) > 0; });
    if (c.line_lost) {
      EXPECT_EQ(device.WaitDescriptor(), -1);
      // A lost line takes every byte and loses it, and holds nothing.
      Send(device, "H0");
      EXPECT_TRUE(device.ReadyToTransmit());
      EXPECT_TRUE(device.Drained());
      EXPECT_EQ(device.QueuedOutput(), 0u);
    } else {
      EXPECT_EQ(exchange.far_end_got, kCommands);
      EXPECT_EQ(exchange.line_got, kReply);
      EXPECT_GE(device.WaitDescriptor(), 0);
    }
  }
}

TEST(HostLineCalls, FaultsOnATcpConnection) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server;
    TcpSerialDevice device(server.Address());
    std::string reason;
    ASSERT_TRUE(device.Open(reason)) << reason;
    ASSERT_TRUE(server.Accept());
    HostLineFaults faults;
    if (c.error != 0) faults.Fail(c.tcp_call, 1, c.error);
    faults.most_bytes = c.most_bytes;

    const Exchange exchange = RunExchange(
        device, [&] { return server.Read(kCommands.size(), 10); },
        [&](const std::string& bytes) { server.Write(bytes); },
        [&] { return c.line_lost && faults.Calls(c.tcp_call) > 0; });
    if (c.line_lost) {
      EXPECT_NE(exchange.far_end_got + exchange.line_got, kCommands + kReply);
      // A later transmission makes a new connection and goes out on it.
      device.Transmit('H', 5 * kSecond);
      ASSERT_TRUE(server.Accept());
      EXPECT_TRUE(PumpUntil(device, [&] { return device.Connected() && device.Drained(); }));
    } else {
      EXPECT_EQ(exchange.far_end_got, kCommands);
      EXPECT_EQ(exchange.line_got, kReply);
      EXPECT_TRUE(device.Connected());
    }
  }
}

TEST(HostLineCalls, ATtyThatCannotBeSetUpSaysWhyAndIsFreeAgain) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  {
    HostLineFaults faults;
    faults.Fail(LineCall::kTcsetattr, 1, EIO);
    TtySerialDevice device(pty.slave_path());
    std::string reason;
    EXPECT_FALSE(device.Open(reason));
    EXPECT_EQ(reason, pty.slave_path() + ": " + std::strerror(EIO));
    EXPECT_FALSE(device.IsOpen());
  }
  // Neither the lock nor the exclusive mode was left behind.
  TtySerialDevice again(pty.slave_path());
  std::string reason;
  EXPECT_TRUE(again.Open(reason)) << reason;
}

// The connection's bounds on the UART's clock: an attempt that is not
// answered is given up `kConnectBound` after it started, and after an
// attempt a lost line starts no new one for `kRetryPause`.
TEST(HostLineCalls, TheTcpBoundsRunOnTheUartsClock) {
  LoopbackServer server;
  TcpSerialDevice device(server.Address());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  ASSERT_TRUE(server.Accept());
  server.Hangup();
  ASSERT_TRUE(PumpUntil(device, [&] { return !device.Connected(); }));

  HostLineFaults faults;
  // The server never answers: the attempt stays in progress.
  faults.Fail(LineCall::kConnect, 1, EINPROGRESS);
  faults.quiet_poll = true;
  const Ticks start = 100 * kSecond;
  device.Transmit('H', start);
  EXPECT_EQ(faults.Calls(LineCall::kConnect), 1);
  ASSERT_TRUE(device.Connecting());
  EXPECT_EQ(device.NextArrival(start), start + TcpSerialDevice::kConnectBound);
  device.MoveBytes(0, start + TcpSerialDevice::kConnectBound - 1);
  EXPECT_TRUE(device.Connecting());
  device.MoveBytes(0, start + TcpSerialDevice::kConnectBound);
  EXPECT_FALSE(device.Connecting());
  EXPECT_EQ(device.WaitDescriptor(), -1);

  // Refused at once: the next attempt waits out the pause.
  faults.Fail(LineCall::kConnect, 1, ECONNREFUSED);
  const Ticks refused = start + 10 * kSecond;
  device.Transmit('H', refused);
  EXPECT_EQ(faults.Calls(LineCall::kConnect), 2);
  device.Transmit('1', refused + TcpSerialDevice::kRetryPause - 1);
  EXPECT_EQ(faults.Calls(LineCall::kConnect), 2);
  faults.quiet_poll = false;
  device.Transmit('H', refused + TcpSerialDevice::kRetryPause);
  EXPECT_EQ(faults.Calls(LineCall::kConnect), 3);
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PumpUntil(device, [&] { return device.Connected() && device.Drained(); }));
  EXPECT_EQ(server.Read(1), "H");
}

}  // namespace
}  // namespace platform

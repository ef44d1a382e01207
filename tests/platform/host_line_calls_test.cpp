// The host's lines when their system calls fail or fall short: each case
// injects one fault through the line call table (platform/host/line_calls.h)
// into a tty on a pty and a TCP connection on the loopback, and checks what
// reaches the far end and what the line does afterwards. The TCP device's
// bounds run on the time the UART passes in, so they are checked here on
// virtual time.
#include <gtest/gtest.h>
#include <netdb.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/host/queued_line.h"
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
  bool queued = false;  // the commands wait in the line's queue and leave in one write
};

const FaultCase kFaultCases[] = {
    {"a write interrupted by a signal is made again", LineCall::kWrite, LineCall::kSend, EINTR,
     HostLineFaults::kUnlimited, false},
    {"a short write sends the rest after it", LineCall::kWrite, LineCall::kSend, 0, 3, false,
     true},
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
// struck). Commands `queued` are transmitted while the host takes nothing,
// so that they all wait for one write, longer than a short write's limit.
template <typename ReadFarEnd, typename WriteFarEnd, typename Failed>
Exchange RunExchange(QueuedLine& device, HostLineFaults& faults, bool queued,
                     ReadFarEnd read_far_end, WriteFarEnd write_far_end, Failed failed) {
  Exchange result;
  faults.writes_block = queued;
  Send(device, kCommands);
  if (queued) {
    EXPECT_EQ(device.QueuedOutput(), kCommands.size());
  }
  faults.writes_block = false;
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
    // The port is gone when the next transmission looks for it again.
    if (c.line_lost) faults.Fail(LineCall::kOpen, 1, ENOENT);
    faults.most_bytes = c.most_bytes;

    const Exchange exchange = RunExchange(
        device, faults, c.queued, [&] { return pty.ReadMaster(kCommands.size(), 10); },
        [&](const std::string& bytes) { pty.WriteMaster(bytes); },
        [&] { return c.line_lost && faults.Calls(c.tty_call) > 0; });
    if (c.line_lost) {
      EXPECT_EQ(device.WaitDescriptor(), -1);
      // A lost line takes every byte and loses it, and holds nothing.
      Send(device, "H0");
      EXPECT_TRUE(device.ReadyToTransmit());
      EXPECT_TRUE(device.Drained());
      EXPECT_EQ(device.QueuedOutput(), 0u);
      EXPECT_EQ(faults.Calls(LineCall::kOpen), 1) << "one attempt to claim it again a pause";
      // Back after the pause, the port is claimed again by a transmission.
      pty.ReadMaster(kCommands.size(), 10);
      device.Transmit('H', TtySerialDevice::kRetryPause);
      EXPECT_GE(device.WaitDescriptor(), 0);
      EXPECT_EQ(pty.ReadMaster(1), "H");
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
        device, faults, c.queued, [&] { return server.Read(kCommands.size(), 10); },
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

namespace platform {
namespace {

// The steps of claiming a tty, each of which the system may refuse.
enum class ClaimStep { kLock, kExclusive, kReadSettings, kSetSettings };

// While it lives, the line call table refuses one step of claiming a tty
// with `error` and passes everything else on.
class ClaimFault {
 public:
  ClaimFault(ClaimStep step, int error) {
    step_ = step;
    error_ = error;
    HostLineCalls = RealLineCalls();
    HostLineCalls.flock = [](int fd, int operation) {
      return Refused(ClaimStep::kLock, operation & LOCK_EX) ? -1 : ::flock(fd, operation);
    };
    HostLineCalls.ioctl = [](int fd, unsigned long request, void* argument) {
      return Refused(ClaimStep::kExclusive, request == TIOCEXCL)
                 ? -1
                 : RealLineCalls().ioctl(fd, request, argument);
    };
    HostLineCalls.tcgetattr = [](int fd, termios* settings) {
      return Refused(ClaimStep::kReadSettings, true) ? -1 : ::tcgetattr(fd, settings);
    };
    HostLineCalls.tcsetattr = [](int fd, int when, const termios* settings) {
      return Refused(ClaimStep::kSetSettings, true) ? -1 : ::tcsetattr(fd, when, settings);
    };
  }
  ~ClaimFault() { HostLineCalls = RealLineCalls(); }
  ClaimFault(const ClaimFault&) = delete;
  ClaimFault& operator=(const ClaimFault&) = delete;

 private:
  static bool Refused(ClaimStep step, bool applies) {
    if (step != step_ || !applies) return false;
    errno = error_;
    return true;
  }
  static inline ClaimStep step_ = ClaimStep::kLock;
  static inline int error_ = 0;
};

int OpenDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator()));
}

// A tty whose claiming the system refuses at any step: the open fails with
// the path and the system's reason, and the port is left as it was found:
// no descriptor, no lock, not exclusive, its settings unchanged; the next
// open claims it.
TEST(HostLineCalls, ATtyRefusedAtAnyStepOfItsClaimIsLeftAsItWas) {
  const struct {
    const char* what;
    ClaimStep step;
    int error;
    int reported;  // the error the reason names
  } cases[] = {
      {"the lock is held by another program", ClaimStep::kLock, EWOULDBLOCK, EBUSY},
      {"the lock cannot be taken", ClaimStep::kLock, ENOLCK, ENOLCK},
      {"the exclusive mode is refused", ClaimStep::kExclusive, EPERM, EPERM},
      {"the settings cannot be read", ClaimStep::kReadSettings, EIO, EIO},
      {"the settings are refused", ClaimStep::kSetSettings, EINVAL, EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.SlaveSettings();
    const int descriptors = OpenDescriptors();
    {
      ClaimFault fault(c.step, c.error);
      TtySerialDevice device(pty.slave_path());
      std::string reason;
      EXPECT_FALSE(device.Open(reason));
      EXPECT_EQ(reason, pty.slave_path() + ": " + std::strerror(c.reported));
      EXPECT_FALSE(device.IsOpen());
      EXPECT_EQ(device.WaitDescriptor(), -1);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor was left open";
    int exclusive = -1;
    ASSERT_EQ(ioctl(pty.slave(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << "left in exclusive mode";
    const termios after = pty.SlaveSettings();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    TtySerialDevice again(pty.slave_path());
    std::string reason;
    EXPECT_TRUE(again.Open(reason)) << reason;
  }
  // Nothing stays behind a refused claim, however many there are.
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  for (int i = 0; i < 20; ++i) {
    ClaimFault fault(ClaimStep::kSetSettings, EIO);
    TtySerialDevice refused(pty.slave_path());
    std::string reason;
    EXPECT_FALSE(refused.Open(reason));
  }
  TtySerialDevice claimed(pty.slave_path());
  std::string reason;
  EXPECT_TRUE(claimed.Open(reason)) << reason;
}

// While it lives, the line call table makes a TCP connection's start fail
// the way one of `Way` says and passes everything else on; it counts the
// connection attempts.
class ConnectFault {
 public:
  enum class Way {
    kUnknownName,       // the name is not known (getaddrinfo: EAI_NONAME)
    kNoNameServer,      // the lookup cannot be made now (EAI_AGAIN)
    kNoSocket,          // socket(): EMFILE
    kUnreachable,       // connect(): ENETUNREACH at once
    kFoundUnreachable,  // connect() goes on, then the socket's error is EHOSTUNREACH
    kNoAnswer,          // connect() goes on and nothing ever answers
  };
  explicit ConnectFault(Way way) {
    way_ = way;
    attempts_ = 0;
    HostLineCalls = RealLineCalls();
    HostLineCalls.getaddrinfo = [](const char* host, const char* service, const addrinfo* hints,
                                   addrinfo** found) {
      if (way_ == Way::kUnknownName) return EAI_NONAME;
      if (way_ == Way::kNoNameServer) return EAI_AGAIN;
      return ::getaddrinfo(host, service, hints, found);
    };
    HostLineCalls.socket = [](int domain, int type, int protocol) {
      if (way_ != Way::kNoSocket) return ::socket(domain, type, protocol);
      errno = EMFILE;
      return -1;
    };
    HostLineCalls.connect = [](int fd, const sockaddr* address, socklen_t length) {
      ++attempts_;
      if (way_ == Way::kUnreachable) {
        errno = ENETUNREACH;
        return -1;
      }
      if (way_ == Way::kFoundUnreachable || way_ == Way::kNoAnswer) {
        errno = EINPROGRESS;
        return -1;
      }
      return ::connect(fd, address, length);
    };
    // The attempt in progress: ready at once with its error, or silent for
    // as long as the caller waits.
    HostLineCalls.poll = [](pollfd* entries, nfds_t count, int timeout) {
      if (way_ == Way::kFoundUnreachable) {
        entries[0].revents = POLLOUT | POLLERR;
        return 1;
      }
      if (way_ == Way::kNoAnswer) {
        ::poll(nullptr, 0, timeout);
        entries[0].revents = 0;
        return 0;
      }
      return ::poll(entries, count, timeout);
    };
    HostLineCalls.getsockopt = [](int fd, int level, int name, void* value, socklen_t* length) {
      if (way_ != Way::kFoundUnreachable || name != SO_ERROR) {
        return ::getsockopt(fd, level, name, value, length);
      }
      *static_cast<int*>(value) = EHOSTUNREACH;
      return 0;
    };
  }
  ~ConnectFault() { HostLineCalls = RealLineCalls(); }
  ConnectFault(const ConnectFault&) = delete;
  ConnectFault& operator=(const ConnectFault&) = delete;

  int Attempts() const { return attempts_; }

 private:
  static inline Way way_ = Way::kUnknownName;
  static inline int attempts_ = 0;
};

// A server that cannot be found or reached when the program first touches
// the port leaves the port without hardware: the open fails with the
// address and the reason in words, within the connection's bound, holding
// no descriptor, and later transmissions start no connection.
TEST(HostLineCalls, ATcpServerThatCannotBeFoundOrReachedSaysWhy) {
  using Way = ConnectFault::Way;
  const struct {
    const char* what;
    Way way;
    std::string reason;  // after "tcp:ADDRESS: "
  } cases[] = {
      {"the host's name is not known", Way::kUnknownName, gai_strerror(EAI_NONAME)},
      {"no name server answers", Way::kNoNameServer, gai_strerror(EAI_AGAIN)},
      {"no socket to be had", Way::kNoSocket, std::strerror(EMFILE)},
      {"the network is unreachable", Way::kUnreachable, std::strerror(ENETUNREACH)},
      {"the host turns out unreachable", Way::kFoundUnreachable, std::strerror(EHOSTUNREACH)},
      {"nothing answers within the bound", Way::kNoAnswer, std::strerror(ETIMEDOUT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server;  // there, but never reached
    const int descriptors = OpenDescriptors();
    ConnectFault fault(c.way);
    TcpSerialDevice device(server.Address());
    std::string reason;
    EXPECT_FALSE(device.Open(reason));
    EXPECT_EQ(reason, "tcp:" + server.Address() + ": " + c.reason);
    EXPECT_FALSE(device.Connected());
    EXPECT_EQ(device.WaitDescriptor(), -1);
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor was left open";
    const int attempts = fault.Attempts();
    EXPECT_LE(attempts, 1);
    device.Transmit('H', 10 * kSecond);
    device.MoveBytes(0, 10 * kSecond);
    EXPECT_EQ(fault.Attempts(), attempts) << "a port without hardware makes no connection";
    EXPECT_TRUE(device.Drained());
  }
}

}  // namespace
}  // namespace platform

// The serial driver on the host's clock and event loop, with a pty for the
// port: the far end goes away, or stops reading, while the program runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <thread>

#include "platform/exit_chain.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "platform/host/tty_device.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "serial/com.h"
#include "tests/platform/fake_terminal.h"
#include "tests/platform/host_pty.h"

namespace platform {
namespace {

using kestrel_test::FakeTerminal;
using kestrel_test::PtyPair;

constexpr std::uint16_t kBase = 0x2F8;  // port 2, IRQ 3
constexpr int kTxSlots = 16;
// Generous limits for waits on the host, so that a loaded machine passes.
constexpr unsigned kPatienceMilliseconds = 10000;

// Bytes 'A' onwards, so that what arrives shows which of them were kept.
std::string Numbered(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('A' + i % 58));
  return text;
}

// A child process whose controlling terminal is the pty's slave; told to, it
// hangs the terminal up (vhangup), as the kernel does to a tty whose USB
// adapter is unplugged: reads give 0, writes EIO, poll() reports a hang-up.
class HangUpper {
 public:
  explicit HangUpper(const std::string& slave_path) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      char go = 0;
      if (setsid() < 0 || open(slave_path.c_str(), O_RDWR) < 0) _exit(2);
      if (write(from_child[1], "r", 1) != 1) _exit(2);
      if (read(to_child[0], &go, 1) != 1) _exit(2);
      signal(SIGHUP, SIG_IGN);  // the hang-up signals the terminal's session too
      _exit(vhangup() == 0 ? 0 : 3);
    }
    close(to_child[0]);
    close(from_child[1]);
    go_ = to_child[1];
    char ready = 0;
    ready_ = read(from_child[0], &ready, 1) == 1;
    close(from_child[0]);
  }
  ~HangUpper() {
    if (go_ >= 0) close(go_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }
  // True when the terminal was hung up.
  bool HangUp() {
    [[maybe_unused]] ssize_t n = write(go_, "g", 1);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool ready_ = false;
};

// The driver installed on port 2 at 9600 baud, its card's cable on a pty.
class HostLineFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    auto tty = std::make_unique<TtySerialDevice>(pty.slave_path());
    device = tty.get();
    machine.AttachUart(kBase, 3, std::move(tty));
    events.SetMachine(&machine);
    Pc pc;
    pc.clock = &clock;
    pc.machine = &machine;
    InstallPc(pc);
    serial::com_register_exit_handler();
    std::uint16_t result = 99;
    serial::com_install(2, result);
    ASSERT_EQ(result, serial::kInstalled) << machine.UartAt(kBase)->absence_reason();
    serial::com_raise_dtr();
    serial::com_set_speed(9600);
    serial::com_set_parity(0, 1);
  }
  void TearDown() override {
    serial::com_deinstall();
    SetExitRoutine(nullptr);
    machine.ReleaseDevices();
    InstallPc(Pc{});
  }

  // Lets the program wait until `done` holds, a generous while at most.
  template <typename Condition>
  bool WaitUntil(Condition done) {
    for (unsigned waited = 0; waited < kPatienceMilliseconds; waited += 10) {
      if (done()) return true;
      clock.Delay(10);
    }
    return done();
  }
  bool LineLost() const { return device->WaitDescriptor() < 0; }
  bool TransmitterIdle() {
    return serial::com_tx_ready() && machine.UartAt(kBase)->TransmitterEmpty();
  }

  // Reads what the master has, while the program runs, until the line has
  // been quiet and the driver has nothing left to send.
  std::string DrainMaster() {
    std::string got;
    int quiet_rounds = 0;
    for (unsigned waited = 0; waited < kPatienceMilliseconds && quiet_rounds < 5; waited += 10) {
      char buffer[4096];
      const ssize_t n = read(pty.master(), buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      const bool idle = n <= 0 && TransmitterIdle() && device->QueuedOutput() == 0;
      quiet_rounds = idle ? quiet_rounds + 1 : 0;
      clock.Delay(10);
    }
    return got;
  }

  // What must hold once the line has gone away: commands still go through the
  // driver without waiting for room, an idle program sleeps, keys still come.
  void ExpectTheProgramGoesOn() {
    // Far more than the ring holds: each byte waits at most for the one before
    // it to leave the UART, which keeps its pace on a dead line.
    const unsigned long before_sending = events.waits();
    serial::com_tx_string(Numbered(5 * kTxSlots));
    EXPECT_TRUE(WaitUntil([&] { return TransmitterIdle(); }));
    EXPECT_LE(events.waits() - before_sending, 2u * 5 * kTxSlots + 10) << "one wait a character";

    // Idle: one wait in poll() for the whole delay, none spent on the dead tty.
    const unsigned long before_idle = events.waits();
    clock.Delay(300);
    EXPECT_LE(events.waits() - before_idle, 3u);

    terminal.Type("u");
    EXPECT_TRUE(WaitUntil([&] { return events.KeyWaiting(); }));
    EXPECT_EQ(events.TakeKey(), KeyOfChar('u'));
  }

  PtyPair pty;
  FakeTerminal terminal;
  HostEvents events{terminal.fd(), nullptr};
  HostClock clock{events, nullptr};
  Machine machine{HostMonotonic};
  TtySerialDevice* device = nullptr;
};

TEST_F(HostLineFailure, FarEndClosedWhileRunning) {
  serial::com_tx_string("H1");
  ASSERT_EQ(DrainMaster(), "H1");
  pty.CloseMaster();
  ASSERT_TRUE(WaitUntil([&] { return LineLost(); }));
  ExpectTheProgramGoesOn();
}

TEST_F(HostLineFailure, PortHungUpWhileRunning) {
  HangUpper hang_upper(pty.slave_path());
  ASSERT_TRUE(hang_upper.ready());
  serial::com_tx_string("H1");
  ASSERT_EQ(DrainMaster(), "H1");
  if (!hang_upper.HangUp()) GTEST_SKIP() << "vhangup needs CAP_SYS_TTY_CONFIG";
  // The next byte meets the hang-up: its write fails with EIO.
  serial::com_tx('X');
  ASSERT_TRUE(WaitUntil([&] { return LineLost(); }));
  ExpectTheProgramGoesOn();
}

TEST_F(HostLineFailure, ReceiverThatStopsReadingHoldsTheLine) {
  // The receiver has stopped reading: the host's queue towards it is full.
  const int slave = pty.slave();
  fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
  // The kernel frees room a moment after it first refuses, as it moves the
  // bytes on towards the master: full is when two pauses bring no more room.
  const std::string filler(256, '.');
  std::size_t prefilled = 0;
  for (int refused_rounds = 0, round = 0; refused_rounds < 2 && round < 100; ++round) {
    std::size_t this_round = 0;
    ssize_t n;
    while ((n = write(slave, filler.data(), filler.size())) > 0) {
      this_round += static_cast<std::size_t>(n);
    }
    ASSERT_EQ(errno, EAGAIN);
    prefilled += this_round;
    refused_rounds = this_round == 0 ? refused_rounds + 1 : 0;
    pollfd room{slave, POLLOUT, 0};
    poll(&room, 1, 100);
  }

  const std::string commands = Numbered(200);
  const unsigned long before = events.waits();
  serial::com_tx_string(commands);
  // The device keeps a handful of bytes; the rest wait in the ring, which
  // the held transmitter does not drain, and com_tx dropped what did not fit
  // after its one bounded wait. No spinning meanwhile.
  EXPECT_LE(device->QueuedOutput(), TtySerialDevice::kOutputLimit);
  EXPECT_FALSE(serial::com_tx_ready());
  EXPECT_LE(events.waits() - before, 2u * commands.size());
  const unsigned long before_idle = events.waits();
  clock.Delay(300);
  EXPECT_LE(events.waits() - before_idle, 3u) << "no spinning while the line is held";

  // The receiver reads again: the bytes that were kept follow the old ones in
  // order, the dropped ones never come, and the line works again.
  const std::string got = DrainMaster();
  ASSERT_GE(got.size(), prefilled);
  EXPECT_EQ(got.substr(0, prefilled), std::string(prefilled, '.'));
  const std::string kept = got.substr(prefilled);
  EXPECT_GE(kept.size(), TtySerialDevice::kOutputLimit + kTxSlots);
  EXPECT_LT(kept.size(), commands.size());
  EXPECT_EQ(kept, commands.substr(0, kept.size()));
  serial::com_tx_string("H0");
  EXPECT_EQ(DrainMaster(), "H0");
}

TEST_F(HostLineFailure, FloodFromTheFarEndStaysInBoundedQueues) {
  // The far end writes random bytes as fast as the pty takes them, far
  // faster than the line's 9600 baud.
  std::atomic<bool> flooding{true};
  std::thread far_end([&] {
    std::uint32_t noise = 9600;
    char chunk[512];
    while (flooding) {
      for (char& c : chunk) {
        noise = noise * 1664525u + 1013904223u;
        c = static_cast<char>(noise >> 24);
      }
      pollfd room{pty.master(), POLLOUT, 0};
      if (poll(&room, 1, 50) == 1) {
        [[maybe_unused]] ssize_t n = write(pty.master(), chunk, sizeof chunk);
      }
    }
  });

  const unsigned long before = events.waits();
  const Ticks start = HostMonotonic();
  std::size_t most_queued = 0;
  constexpr int kDelays = 100;
  for (int i = 0; i < kDelays; ++i) {
    clock.Delay(10);
    most_queued = std::max(most_queued, device->QueuedInput());
    if (i == kDelays / 2) terminal.Type("u");
  }
  const Ticks elapsed = HostMonotonic() - start;
  flooding = false;
  far_end.join();

  EXPECT_GT(most_queued, 0u) << "the flood reached the device";
  EXPECT_LE(most_queued, TtySerialDevice::kInputLimit);
  // At most a wait for each character the line carried, and one for each delay.
  const Ticks character = machine.UartAt(kBase)->CharacterTime();
  EXPECT_LE(events.waits() - before,
            static_cast<unsigned long>(2 * (elapsed / character + kDelays)));
  ASSERT_TRUE(events.KeyWaiting()) << "keys still come";
  EXPECT_EQ(events.TakeKey(), KeyOfChar('u'));
}

TEST_F(HostLineFailure, BusyLineDoesNotEndTheIdleCall) {
  // Two hundred characters on their way while the program idles; a key
  // comes meanwhile.
  pty.WriteMaster(std::string(200, 'N'));
  std::thread typist([&] {
    const timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    terminal.Type("k");
  });
  int idle_calls = 0;
  while (!events.KeyWaiting() && idle_calls < 100) {
    ++idle_calls;
    clock.Idle();
  }
  typist.join();
  int received = 0;
  while (!serial::com_rx_empty()) received += serial::com_rx() == 'N';
  EXPECT_GT(received, 0) << "the line moved while the program idled";
  // One idle call for the key (two if the clock's minute changed meanwhile).
  EXPECT_LE(idle_calls, 2);
  EXPECT_EQ(events.TakeKey(), KeyOfChar('k'));
}

}  // namespace
}  // namespace platform

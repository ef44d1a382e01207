#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/tty_device.h"
#include "platform/serial_device.h"
#include "platform/time.h"
#include "tests/platform/host_line_faults.h"
#include "tests/platform/host_pty.h"
#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

using kestrel_test::PtyPair;

LineSettings Line(unsigned baud, int data_bits, char parity, int stop_bits) {
  LineSettings s;
  s.baud = baud;
  s.data_bits = data_bits;
  s.parity = parity;
  s.stop_bits = stop_bits;
  return s;
}

// Waits until the device's descriptor has something to read.
void AwaitInput(const TtySerialDevice& device) {
  // The wait ends after one second even if nothing comes. The result is not checked here, so
  // silence shows up as a failed expectation in the caller instead of a hung test.
  pollfd entry{device.WaitDescriptor(), POLLIN, 0};
  poll(&entry, 1, 1000);
}

TEST(TtySerialDevice, OpensRawAndSets1200Baud8N1) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  device.Configure(Line(1200, 8, 'N', 1));

  const termios t = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B1200));
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B1200));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & PARENB, 0u);
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
  // CLOCAL ignores the modem status lines and CREAD enables the receiver.
  EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  // With VMIN and VTIME both 0, a read returns at once with whatever is there, so polling an empty
  // line cannot block.
  EXPECT_EQ(t.c_cc[VMIN], 0);
  EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(TtySerialDevice, LineSettingsBecomeTermiosFlags) {
  // 115200 / 7 is 16457, which is 2743 below 19200 but 6857 above 9600, so B19200 is expected.
  // Likewise 1000 is nearer to 1200 than to 600. A rate of 1 must end at B50, the lowest real
  // speed, and not at B0, which means hang up. Mark and space parity both need CMSPAR; PARODD
  // tells them apart.
  const struct {
    LineSettings line;
    speed_t speed;
    tcflag_t flags;  // of CSIZE | PARENB | PARODD | CMSPAR | CSTOPB
  } cases[] = {
      {Line(1200, 8, 'N', 1), B1200, CS8},
      {Line(9600, 7, 'E', 1), B9600, CS7 | PARENB},
      {Line(2400, 8, 'O', 2), B2400, CS8 | PARENB | PARODD | CSTOPB},
      {Line(300, 5, 'M', 1), B300, CS5 | PARENB | PARODD | CMSPAR},
      {Line(110, 6, 'S', 2), B110, CS6 | PARENB | CMSPAR | CSTOPB},
      // Divisors that give no standard speed take the nearest one.
      {Line(115200 / 7, 8, 'N', 1), B19200, CS8},
      {Line(1000, 8, 'N', 1), B1200, CS8},
      {Line(115200, 8, 'N', 1), B115200, CS8},
      {Line(1, 8, 'N', 1), B50, CS8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line.baud) + " " + std::to_string(c.line.data_bits) +
                 c.line.parity + std::to_string(c.line.stop_bits));
    // Start from settings that have every framing bit the wrong way.
    termios t{};
    t.c_cflag = CS6 | PARENB | PARODD | CMSPAR | CSTOPB | CLOCAL | CREAD;
    // No case expects 4800, so a speed left untouched is noticed. CLOCAL and CREAD start out set
    // because ApplyFraming must leave them alone.
    cfsetospeed(&t, B4800);
    cfsetispeed(&t, B4800);
    TtySerialDevice::ApplyFraming(c.line, t);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.flags);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  }
}

TEST(TtySerialDevice, ConfigureReachesThePort) {
  // A pty always carries 8 bits without parity, whatever it is told, so
  // only the speed and the stop bits can be seen on it.
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  device.Configure(Line(9600, 8, 'N', 2));
  termios t = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  // Going from two stop bits back to one shows that Configure clears CSTOPB as well as setting it.
  device.Configure(Line(2400, 8, 'N', 1));
  t = pty.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B2400));
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
}

TEST(TtySerialDevice, TransmittedBytesAppearAtTheFarEnd) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  device.Configure(Line(1200, 8, 'N', 1));
  device.SetModemLines(true, true);  // a pty has no modem lines: ignored
  // The text has a lone CR and a CR LF pair; all 14 bytes must arrive unchanged, which fails if
  // output processing is on.
  for (char c : std::string("H1\rF01000000\r\n")) device.Transmit(static_cast<std::uint8_t>(c), 0);
  EXPECT_EQ(pty.ReadMaster(14), "H1\rF01000000\r\n");
  EXPECT_TRUE(device.Drained());
}

TEST(TtySerialDevice, BytesFromTheFarEndComeOutOneAtATime) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  std::uint8_t byte = 0;
  // On a silent line Receive must return false straight away, and there is no arrival to schedule.
  EXPECT_FALSE(device.Receive(0, byte));
  EXPECT_EQ(device.NextArrival(100), kNever);

  pty.WriteMaster("C012\r\n");
  AwaitInput(device);
  std::string got;
  // This first call takes the whole burst from the descriptor but hands out only "C".
  ASSERT_TRUE(device.Receive(0, byte));
  got += static_cast<char>(byte);
  // The rest is held in the device: it says so without waiting on the descriptor.
  EXPECT_EQ(device.NextArrival(100), 100);
  while (device.Receive(0, byte)) got += static_cast<char>(byte);
  EXPECT_EQ(got, "C012\r\n");  // raw: no CR to LF, no echo
  EXPECT_EQ(device.NextArrival(100), kNever);
  EXPECT_EQ(pty.ReadMaster(1, 5), "");  // nothing was echoed back
}

TEST(TtySerialDevice, SecondOpenOfTheSamePortIsBusy) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice first(pty.slave_path());
  TtySerialDevice second(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(first.Open(reason)) << reason;
  EXPECT_FALSE(second.Open(reason));
  // The reason is the path followed by the system's text for the error.
  EXPECT_EQ(reason, pty.slave_path() + ": Device or resource busy");
  EXPECT_FALSE(second.IsOpen());

  first.Close();
  // The text still holds the busy message, which would mislead if the next open failed.
  reason.clear();
  EXPECT_TRUE(second.Open(reason)) << reason;
}

TEST(TtySerialDevice, UnusablePathsSayWhy) {
  const kestrel_test::TemporaryDirectory scratch("kestrel-tty");
  ASSERT_FALSE(scratch.path().empty());
  const std::string plain_file = scratch.PathOf("plain-file");
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the device opens it.
  std::ofstream(plain_file) << "not a tty\n";
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {"/nonexistent/ttyUSB0", "/nonexistent/ttyUSB0: No such file or directory"},
      {plain_file, plain_file + ": Inappropriate ioctl for device"},
  };
  // The first path fails in the open itself. The plain file can be opened but refuses terminal
  // calls, so that failure comes later, and the descriptor must still be given up.
  for (const auto& c : cases) {
    TtySerialDevice device(c.path);
    std::string reason;
    EXPECT_FALSE(device.Open(reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(device.WaitDescriptor(), -1);
  }
}

TEST(TtySerialDevice, CloseRestoresTheSettingsItFound) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  termios before = pty.SlaveSettings();
  // The speed, the line mode and HUPCL are set to known values first, so that the comparison after
  // Close has something distinctive to find.
  cfsetospeed(&before, B38400);
  cfsetispeed(&before, B38400);
  before.c_lflag |= ICANON | ECHO;
  before.c_cflag |= HUPCL;
  ASSERT_EQ(tcsetattr(pty.slave(), TCSANOW, &before), 0);
  // The settings are read back because the port may not keep all that was asked for; Close has to
  // restore what the port really held.
  before = pty.SlaveSettings();

  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  device.Configure(Line(1200, 7, 'E', 2));
  device.Transmit('H', 0);
  // Taking the byte first leaves no output waiting when the device closes.
  ASSERT_EQ(pty.ReadMaster(1), "H");
  device.Close();

  const termios after = pty.SlaveSettings();
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B38400));
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_FALSE(device.IsOpen());
  // No longer exclusive: anyone may open the port again.
  const int again = open(pty.slave_path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(again, 0);
  if (again >= 0) close(again);
}

TEST(TtySerialDevice, HangUpSilencesTheLine) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  pty.WriteMaster("AB");
  AwaitInput(device);
  device.MoveBytes(POLLIN, 0);  // taken in before the far end goes away
  pty.CloseMaster();

  pollfd entry{device.WaitDescriptor(), device.WaitEvents(), 0};
  // poll reports a hang-up whether or not it was asked for, so this returns 1 whatever WaitEvents
  // holds.
  ASSERT_EQ(poll(&entry, 1, 1000), 1);
  device.MoveBytes(entry.revents, 0);
  // No descriptor to wait on any more (it would report the hang-up forever),
  // but what came before the hang-up is still handed out.
  EXPECT_EQ(device.WaitDescriptor(), -1);
  std::string got;
  std::uint8_t byte;
  while (device.Receive(0, byte)) got += static_cast<char>(byte);
  EXPECT_EQ(got, "AB");
  // With the far end gone, a transmitted byte must be discarded. If it were queued, Drained would
  // stay false and a caller waiting for it would never finish.
  device.Transmit('X', 0);
  EXPECT_TRUE(device.Drained());
}

// Whether another opener could lock the port now.
bool Lockable(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  flock(fd, LOCK_UN);
  return true;
}

// An adapter unplugged and plugged in again: the device goes away with its
// name (a link, as udev's /dev/serial/by-id names are) and a new one comes
// back under it. The next transmission claims it again, one attempt a pause
// on the UART's clock, with the UART's settings and the port's lock.
TEST(TtySerialDevice, ADeviceBackUnderItsNameIsClaimedAgainByTheNextTransmission) {
  const kestrel_test::TemporaryDirectory scratch("kestrel-tty");
  ASSERT_FALSE(scratch.path().empty());
  const std::string name = scratch.PathOf("ttyUSB0");
  auto first = std::make_unique<PtyPair>();
  ASSERT_TRUE(first->ok());
  ASSERT_EQ(symlink(first->slave_path().c_str(), name.c_str()), 0);
  TtySerialDevice device(name);
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  device.Configure(Line(9600, 8, 'N', 2));
  kestrel_test::HostLineFaults faults;

  // Unplugged: the hang-up silences the line and the name goes.
  first->CloseMaster();
  pollfd entry{device.WaitDescriptor(), device.WaitEvents(), 0};
  ASSERT_EQ(poll(&entry, 1, 1000), 1);
  device.MoveBytes(entry.revents, 0);
  ASSERT_EQ(device.WaitDescriptor(), -1);
  EXPECT_TRUE(Lockable(first->slave())) << "let go at once, so that its name is free";
  first.reset();
  ASSERT_EQ(unlink(name.c_str()), 0);
  const Ticks gone = 10 * kSecond;
  device.Transmit('A', gone);
  EXPECT_EQ(faults.Calls(kestrel_test::LineCall::kOpen), 1) << "one attempt by the name";
  EXPECT_EQ(device.WaitDescriptor(), -1);

  // Plugged in again: within the pause nothing is tried.
  PtyPair second;
  ASSERT_TRUE(second.ok());
  const termios before = second.SlaveSettings();
  ASSERT_EQ(symlink(second.slave_path().c_str(), name.c_str()), 0);
  device.Transmit('B', gone + TtySerialDevice::kRetryPause - 1);
  EXPECT_EQ(faults.Calls(kestrel_test::LineCall::kOpen), 1);
  EXPECT_EQ(second.ReadMaster(1, 20), "");

  // An attempt that fails half-way leaves nothing held.
  faults.Fail(kestrel_test::LineCall::kTcsetattr, 1, EIO);
  device.Transmit('C', gone + TtySerialDevice::kRetryPause);
  EXPECT_EQ(faults.Calls(kestrel_test::LineCall::kOpen), 2);
  EXPECT_EQ(device.WaitDescriptor(), -1);
  EXPECT_TRUE(Lockable(second.slave()));

  // The next one after the pause claims it and the byte goes out on it.
  device.Transmit('D', gone + 2 * TtySerialDevice::kRetryPause);
  EXPECT_EQ(faults.Calls(kestrel_test::LineCall::kOpen), 3);
  ASSERT_GE(device.WaitDescriptor(), 0);
  EXPECT_EQ(second.ReadMaster(1), "D");
  const termios t = second.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_FALSE(Lockable(second.slave())) << "the port is locked again";
  second.WriteMaster("R");
  AwaitInput(device);
  std::uint8_t byte = 0;
  ASSERT_TRUE(device.Receive(0, byte));
  EXPECT_EQ(byte, 'R');

  // Released, the new device has its own settings back.
  device.Close();
  EXPECT_TRUE(Lockable(second.slave()));
  const termios after = second.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

// The pause is for a device that is not there: one that came back and goes
// away again is looked for at once.
TEST(TtySerialDevice, ADeviceLostAgainSoonAfterItCameBackIsLookedForAtOnce) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  TtySerialDevice device(pty.slave_path());
  std::string reason;
  ASSERT_TRUE(device.Open(reason)) << reason;
  kestrel_test::HostLineFaults faults;
  faults.Fail(kestrel_test::LineCall::kWrite, 1, EIO);
  device.Transmit('A', 0);
  ASSERT_EQ(device.WaitDescriptor(), -1);
  device.Transmit('B', 1);
  EXPECT_EQ(pty.ReadMaster(1), "B");
  faults.Fail(kestrel_test::LineCall::kWrite, 1, EIO);
  device.Transmit('C', 2);
  ASSERT_EQ(device.WaitDescriptor(), -1);
  device.Transmit('D', 3);
  EXPECT_EQ(faults.Calls(kestrel_test::LineCall::kOpen), 2);
  EXPECT_EQ(pty.ReadMaster(1), "D");
}

}  // namespace
}  // namespace platform

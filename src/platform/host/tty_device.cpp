#include "platform/host/tty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/host/host_clock.h"
#include "platform/host/line_bytes.h"
#include "platform/host/line_calls.h"

namespace platform {
namespace {

// The ttys claimed now, with the settings they had before: what the crash
// path puts back. A slot is filled before `in_use` is set and `in_use` is
// cleared before the slot is reused, so a signal handler only ever sees whole
// entries.
constexpr int kMaxOpenTtys = 8;
struct OpenTty {
  volatile std::sig_atomic_t in_use = 0;
  int fd = -1;
  termios saved{};
  int saved_lines = -1;  // DTR and RTS as they were; -1 where the device has no modem lines
};
OpenTty open_ttys[kMaxOpenTtys];

int TakeSlot(int fd, const termios& saved, int saved_lines) {
  for (int i = 0; i < kMaxOpenTtys; ++i) {
    if (open_ttys[i].in_use) continue;
    open_ttys[i].fd = fd;
    open_ttys[i].saved = saved;
    open_ttys[i].saved_lines = saved_lines;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    open_ttys[i].in_use = 1;
    return i;
  }
  return -1;
}

void FreeSlot(int slot) {
  if (slot < 0) return;
  open_ttys[slot].in_use = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  open_ttys[slot].fd = -1;
}

// DTR and RTS of the tty now, or -1 when it has no modem lines (a pty).
int ReadModemLines(int fd) {
  int bits = 0;
  if (HostLineCalls.ioctl(fd, TIOCMGET, &bits) != 0) return -1;
  return bits & (TIOCM_DTR | TIOCM_RTS);
}

// Sets DTR and RTS as `lines` has them, through `set`: the line's call table's
// ioctl, or on the crash path the system's own.
void WriteModemLines(int fd, int lines, int (*set)(int fd, unsigned long request, void* bits)) {
  if (lines < 0) return;
  int on = lines;
  int off = (TIOCM_DTR | TIOCM_RTS) & ~lines;
  if (on != 0) set(fd, TIOCMBIS, &on);
  if (off != 0) set(fd, TIOCMBIC, &off);
}

// ioctl() as the system has it, for the crash path: async-signal-safe.
int SystemIoctl(int fd, unsigned long request, void* argument) {
  return ::ioctl(fd, request, argument);
}

struct StandardSpeed {
  unsigned baud;
  speed_t speed;
};
constexpr StandardSpeed kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},     {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

bool SameFraming(const LineSettings& a, const LineSettings& b) {
  return a.baud == b.baud && a.data_bits == b.data_bits && a.parity == b.parity &&
         a.stop_bits == b.stop_bits;
}

}  // namespace

speed_t TtySerialDevice::NearestSpeed(unsigned baud) {
  speed_t best = B1200;
  unsigned best_distance = ~0u;
  for (const StandardSpeed& s : kSpeeds) {
    const unsigned distance = baud > s.baud ? baud - s.baud : s.baud - baud;
    if (distance < best_distance) {
      best_distance = distance;
      best = s.speed;
    }
  }
  return best;
}

void TtySerialDevice::ApplyFraming(const LineSettings& settings, termios& t) {
  const speed_t speed = NearestSpeed(settings.baud);
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  constexpr tcflag_t kCharacterSizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kCharacterSizes[std::clamp(settings.data_bits, 5, 8) - 5];
  switch (settings.parity) {
    case 'E':
      t.c_cflag |= PARENB;
      break;
    case 'O':
      t.c_cflag |= PARENB | PARODD;
      break;
    case 'M':  // the parity bit always 1
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':  // the parity bit always 0
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (settings.stop_bits == 2) t.c_cflag |= CSTOPB;
}

std::string TtySerialDevice::Reason(int error) const {
  return path_ + ": " + std::strerror(error);
}

bool TtySerialDevice::Open(std::string& reason) {
  if (claimed_) return true;
  if (!Claim(reason)) return false;
  claimed_ = true;
  retry_after_ = 0;
  return true;
}

bool TtySerialDevice::Claim(std::string& reason) {
  const LineCalls& calls = HostLineCalls;
  const int fd = calls.open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = Reason(errno);
    return false;
  }
  bool exclusive = false;
  auto fail = [&](int error) {
    reason = Reason(error);
    if (exclusive) calls.ioctl(fd, TIOCNXCL, nullptr);
    calls.close(fd);
    return false;
  };
  if (!calls.isatty(fd)) return fail(ENOTTY);
  // The lock keeps out every other program that locks the port (another
  // Kestrel, most terminal programs); the exclusive mode keeps out any other
  // opener except the superuser.
  if (calls.flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(errno == EWOULDBLOCK ? EBUSY : errno);
  if (calls.ioctl(fd, TIOCEXCL, nullptr) != 0) return fail(errno);
  exclusive = true;
  termios saved{};
  if (calls.tcgetattr(fd, &saved) != 0) return fail(errno);

  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;
  raw.c_cflag &= ~CRTSCTS;  // no handshake
  raw.c_iflag &= ~(IXOFF | IXANY);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;

  const int saved_lines = ReadModemLines(fd);
  const int slot = TakeSlot(fd, saved, saved_lines);
  if (slot < 0) return fail(EMFILE);
  if (calls.tcsetattr(fd, TCSANOW, &raw) != 0) {
    const int error = errno;
    FreeSlot(slot);
    return fail(error);
  }
  fd_ = fd;
  slot_ = slot;
  saved_ = saved;
  saved_lines_ = saved_lines;
  ClearQueues();
  configured_ = false;
  modem_lines_ = -1;
  sent_ = false;
  return true;
}

void TtySerialDevice::Drop() {
  if (fd_ < 0) return;
  const LineCalls& calls = HostLineCalls;
  calls.ioctl(fd_, TIOCNXCL, nullptr);
  FreeSlot(slot_);
  slot_ = -1;
  calls.flock(fd_, LOCK_UN);
  calls.close(fd_);
  fd_ = -1;
}

bool TtySerialDevice::Accepts(Ticks now) {
  if (Carrying()) return true;
  if (!claimed_ || now < retry_after_) return false;
  retry_after_ = now + kRetryPause;
  Reclaim();
  // The pause is for a device that is not there: one lost again soon after
  // it came back is looked for at once.
  if (Carrying()) retry_after_ = 0;
  return Carrying();
}

void TtySerialDevice::Reclaim() {
  const bool configured = configured_;
  const LineSettings settings = applied_;
  const int lines = modem_lines_;
  std::string reason;
  if (!Claim(reason)) return;
  if (configured) Configure(settings);
  if (lines >= 0) SetModemLines((lines & TIOCM_DTR) != 0, (lines & TIOCM_RTS) != 0);
}

void TtySerialDevice::Close() {
  claimed_ = false;
  const LineCalls& calls = HostLineCalls;
  // Give the last characters (the receiver's "H0") a moment to leave, but
  // never hang on a line that does not move. A line lost meanwhile has let
  // its device go.
  const Ticks deadline = HostMonotonic() + kCloseDrainBound;
  bool drained = false;
  while (fd_ >= 0) {
    Flush();
    if (output_.empty() && HostQueueEmpty()) {
      drained = true;
      break;
    }
    if (HostMonotonic() >= deadline) break;
    pollfd entry{fd_, static_cast<short>(output_.empty() ? 0 : POLLOUT), 0};
    calls.poll(&entry, 1, 5);
  }
  if (fd_ >= 0) {
    if (drained && sent_) {
      // The host queue is empty; the UART may still be shifting out the
      // last character or two.
      const unsigned baud = configured_ ? std::max(applied_.baud, 50u) : 9600u;
      const Ticks grace = std::min<Ticks>(20 * kSecond / baud, 20 * kMillisecond);
      const timespec pause{0, static_cast<long>(grace * 1000)};
      nanosleep(&pause, nullptr);
    } else {
      calls.tcflush(fd_, TCOFLUSH);  // a close would otherwise wait for them
    }
    WriteModemLines(fd_, saved_lines_, HostLineCalls.ioctl);
    calls.tcsetattr(fd_, TCSANOW, &saved_);
    Drop();
  }
  ClearQueues();
}

void TtySerialDevice::Configure(const LineSettings& settings) {
  if (fd_ < 0) return;
  if (!configured_ || !SameFraming(settings, applied_)) {
    termios t{};
    if (HostLineCalls.tcgetattr(fd_, &t) == 0) {
      ApplyFraming(settings, t);
      HostLineCalls.tcsetattr(fd_, TCSANOW, &t);
    }
  }
  if (!configured_ || settings.break_on != applied_.break_on) {
    HostLineCalls.ioctl(fd_, settings.break_on ? TIOCSBRK : TIOCCBRK, nullptr);
  }
  applied_ = settings;
  configured_ = true;
}

void TtySerialDevice::SetModemLines(bool dtr, bool rts) {
  if (fd_ < 0) return;
  const int wanted = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
  if (wanted == modem_lines_) return;
  // Devices without modem lines (ptys) refuse these; the line works without them.
  WriteModemLines(fd_, wanted, HostLineCalls.ioctl);
  modem_lines_ = wanted;
}

void TtySerialDevice::Flush() {
  if (fd_ < 0 || output_.empty()) return;
  const std::size_t before = output_.size();
  const LineIo result = WriteQueued(fd_, LineKind::kTty, output_);
  if (output_.size() < before) sent_ = true;
  // Would block: the host's queue is full; the event loop waits for room.
  if (result == LineIo::kFailed) LineLost();
}

void TtySerialDevice::ReadAvailable() {
  if (fd_ < 0) return;
  // A raw tty reads nothing (an end) when it is empty.
  if (ReadQueued(fd_, LineKind::kTty, input_, kInputLimit) == LineIo::kFailed) LineLost();
}

void TtySerialDevice::HungUp(short revents) {
  // What arrived before the hang-up is still handed out, then the line is silent.
  (void)revents;
  LineLost();
}

void TtySerialDevice::LineLost() {
  output_.clear();
  // Let go at once: the kernel gives an adapter plugged in again its old name
  // only once nobody holds the one that went away.
  Drop();
}

bool TtySerialDevice::HostQueueEmpty() const {
  if (fd_ < 0) return true;
  int queued = 0;
  if (HostLineCalls.ioctl(fd_, TIOCOUTQ, &queued) != 0) return true;
  return queued == 0;
}

bool TtySerialDevice::Drained() {
  if (fd_ < 0) return true;
  Flush();
  return output_.empty() && HostQueueEmpty();
}

void TtySerialDevice::RestoreAllFromSignal() {
  for (const OpenTty& entry : open_ttys) {
    if (!entry.in_use) continue;
    WriteModemLines(entry.fd, entry.saved_lines, SystemIoctl);
    ::tcsetattr(entry.fd, TCSANOW, &entry.saved);
  }
}

}  // namespace platform

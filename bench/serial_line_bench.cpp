// The serial driver on the host's clock and event loop, its port a pty at
// 1200 baud, in the ways a line goes wrong: idle on a quiet line, a flood of
// random bytes as fast as the pty takes them, the far end closed, and a far
// end that stops reading. For each: the waits in poll() a second, the CPU
// time, and what it costs the program (how long com_tx took, what was kept).

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/exit_chain.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "platform/host/tty_device.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "serial/com.h"

namespace {

using platform::HostMonotonic;
using platform::kMillisecond;
using platform::Ticks;

constexpr std::uint16_t kBase = 0x2F8;  // port 2

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

long PeakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The program's side: a pty for port 2, the driver installed at 1200 8N1.
class Rig {
 public:
  Rig() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(master_);
    unlockpt(master_);
    const std::string slave = ptsname(master_);
    auto tty = std::make_unique<platform::TtySerialDevice>(slave);
    device_ = tty.get();
    machine_.AttachUart(kBase, 3, std::move(tty));
    events_.SetMachine(&machine_);
    platform::Pc pc;
    pc.clock = &clock_;
    pc.machine = &machine_;
    platform::InstallPc(pc);
    serial::com_register_exit_handler();
    std::uint16_t result = 99;
    serial::com_install(2, result);
    serial::com_raise_dtr();
    serial::com_set_speed(1200);
    serial::com_set_parity(0, 1);
    ok_ = result == serial::kInstalled;
  }
  ~Rig() {
    serial::com_deinstall();
    platform::SetExitRoutine(nullptr);
    machine_.ReleaseDevices();
    platform::InstallPc(platform::Pc{});
    CloseMaster();
  }
  bool ok() const { return ok_; }
  int master() const { return master_; }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  platform::HostEvents& events() { return events_; }
  platform::HostClock& clock() { return clock_; }
  platform::TtySerialDevice& device() { return *device_; }

 private:
  int master_ = -1;
  bool ok_ = false;
  platform::HostEvents events_{-1, nullptr};
  platform::HostClock clock_{events_, nullptr};
  platform::Machine machine_{HostMonotonic};
  platform::TtySerialDevice* device_ = nullptr;
};

// Runs `wait` and prints what it cost.
template <typename Wait>
void Measure(const char* name, Rig& rig, Wait wait) {
  const unsigned long waits = rig.events().waits();
  const double cpu = CpuMilliseconds();
  const Ticks start = HostMonotonic();
  wait();
  const double seconds = static_cast<double>(HostMonotonic() - start) / platform::kSecond;
  std::printf("%-34s %7.2f s %9.1f waits/s %8.1f ms CPU\n", name, seconds,
              (rig.events().waits() - waits) / seconds, CpuMilliseconds() - cpu);
}

void QuietLine() {
  Rig rig;
  if (!rig.ok()) return;
  Measure("quiet line, 2 s delay", rig, [&] { rig.clock().Delay(2000); });
}

void Flood() {
  Rig rig;
  if (!rig.ok()) return;
  std::atomic<bool> flooding{true};
  std::thread far_end([&] {
    std::uint32_t noise = 1200;
    char chunk[512];
    while (flooding) {
      for (char& c : chunk) {
        noise = noise * 1664525u + 1013904223u;
        c = static_cast<char>(noise >> 24);
      }
      pollfd room{rig.master(), POLLOUT, 0};
      if (poll(&room, 1, 50) == 1) {
        [[maybe_unused]] ssize_t n = write(rig.master(), chunk, sizeof chunk);
      }
    }
  });
  std::size_t most_queued = 0;
  Measure("flood at full speed, 2 s delay", rig, [&] {
    for (int i = 0; i < 200; ++i) {
      rig.clock().Delay(10);
      most_queued = std::max(most_queued, rig.device().QueuedInput());
    }
  });
  flooding = false;
  far_end.join();
  std::printf("%-34s %zu bytes (limit %zu)\n", "  most bytes queued in the device", most_queued,
              platform::TtySerialDevice::kInputLimit);
}

void FarEndClosed() {
  Rig rig;
  if (!rig.ok()) return;
  rig.CloseMaster();
  rig.clock().Delay(50);  // sees the hang-up
  Measure("far end closed, 2 s delay", rig, [&] { rig.clock().Delay(2000); });
  Measure("far end closed, 100 bytes sent", rig,
          [&] { serial::com_tx_string(std::string(100, 'F')); });
}

void StoppedReading() {
  Rig rig;
  if (!rig.ok()) return;
  // The receiver stops reading: fill the host's queue towards it.
  const int filler = open(ptsname(rig.master()), O_RDWR | O_NOCTTY | O_NONBLOCK);
  const std::string dots(256, '.');
  for (int round = 0; round < 20; ++round) {
    while (write(filler, dots.data(), dots.size()) > 0) {
    }
    pollfd room{filler, POLLOUT, 0};
    poll(&room, 1, 20);
  }
  close(filler);
  Measure("receiver not reading, 200 bytes", rig,
          [&] { serial::com_tx_string(std::string(200, 'S')); });
  Measure("receiver not reading, 2 s delay", rig, [&] { rig.clock().Delay(2000); });
  std::printf("%-34s %zu bytes (limit %zu)\n", "  bytes queued in the device",
              rig.device().QueuedOutput(), platform::TtySerialDevice::kOutputLimit);
}

}  // namespace

int main() {
  QuietLine();
  Flood();
  FarEndClosed();
  StoppedReading();
  std::printf("%-34s %ld kB\n", "peak RSS", PeakRssKilobytes());
  return 0;
}

// The small platform the companion tools run the station file code on: the
// host's files and the wall clock. No screen, keys or serial ports.
#pragma once

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/host/host_files.h"
#include "platform/pc.h"

namespace tools {

class WallClock : public platform::Clock {
 public:
  platform::DateTime LocalNow() override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = *std::localtime(&seconds);
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000 / 10;
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(hundredths)};
  }
  platform::Ticks Monotonic() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Delay(unsigned milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  void Idle() override {}
  void WaitForLine(platform::Ticks) override {}
};

// Installs the tools' platform; it stays in force until the tool ends.
inline void InstallToolPc() {
  static platform::HostFileSystem files;
  static WallClock clock;
  platform::Pc pc;
  pc.files = &files;
  pc.clock = &clock;
  platform::InstallPc(pc);
}

}  // namespace tools

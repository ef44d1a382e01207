// What the system says of a timerfd, read from /proc/self/fdinfo/FD: the
// clock it runs on, the flags it was last armed with and the time left
// before it fires, for tests that see how the program armed its timer.
#pragma once

#include <time.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kestrel_test {

struct TimerInfo {
  int clock = -1;
  int settime_flags = -1;  // TFD_TIMER_ABSTIME, TFD_TIMER_CANCEL_ON_SET
  long long left_seconds = -1;
  long long left_nanoseconds = -1;
  bool Armed() const { return left_seconds > 0 || left_nanoseconds > 0; }
};

// False when `fd` is not a timerfd (its fdinfo names no clock).
inline bool ReadTimerInfo(int fd, TimerInfo& info) {
  std::ifstream in("/proc/self/fdinfo/" + std::to_string(fd));
  info = TimerInfo{};
  std::string line;
  bool timer = false;
  while (std::getline(in, line)) {
    std::istringstream fields(line.substr(line.find(':') + 1));
    char punctuation = 0;
    if (line.rfind("clockid:", 0) == 0) {
      timer = static_cast<bool>(fields >> info.clock);
    } else if (line.rfind("settime flags:", 0) == 0) {
      fields >> std::oct >> info.settime_flags;
    } else if (line.rfind("it_value:", 0) == 0) {
      fields >> punctuation >> info.left_seconds >> punctuation >> info.left_nanoseconds;
    }
  }
  return timer;
}

}  // namespace kestrel_test

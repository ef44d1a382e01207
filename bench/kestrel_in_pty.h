// Running the real kestrel as a user meets it, for the measurers: in an
// 80 x 25 pseudo-terminal (forkpty) whose output is read as it comes and fed
// to a terminal emulator; and the CPU time a process has used, from /proc.
// Also what the measurers share around it: a scratch directory of the run's
// own, the median of a series of figures, and the words of a goal column.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal_screen.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// How long any state of the program is waited for.
inline constexpr auto kStateLimit = std::chrono::seconds(20);

// The program on its terminal; ended with SIGTERM when this goes.
class Kestrel {
 public:
  // Runs `program` with the arguments "1 0" in `directory`, with COM1 at
  // `com1` and the other variables of `environment` set.
  Kestrel(const std::string& program, const std::string& directory, const std::string& com1,
          const std::vector<std::pair<std::string, std::string>>& environment = {});
  ~Kestrel();
  Kestrel(const Kestrel&) = delete;
  Kestrel& operator=(const Kestrel&) = delete;

  bool Running() const { return pid_ > 0; }
  // Whether the program has ended (it is reaped then).
  bool Exited();
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  const TerminalScreen& screen() const { return screen_; }
  std::uint64_t bytes() const { return bytes_; }
  Clock::time_point last_output() const { return last_output_; }

  // Reads what the program wrote within `wait`; false when nothing came.
  bool Pump(std::chrono::milliseconds wait);
  // Until the screen shows (or no longer shows) `text`; false after kStateLimit.
  bool WaitFor(const std::string& text);
  bool WaitUntilGone(const std::string& text);
  // Reads until the program has written nothing for `quiet`.
  void Settle(std::chrono::milliseconds quiet);
  void Type(std::string_view keys) const;

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  Clock::time_point started_;
  Clock::time_point last_output_;
  TerminalScreen screen_;
  std::uint64_t bytes_ = 0;
};

// The CPU time the process has used, all its threads: nanoseconds from
// /proc/PID/task/*/schedstat, or clock ticks from /proc/PID/stat where that
// is missing.
double CpuSeconds(pid_t pid);

// The middle figure of `values` (of an even count, the upper of the two
// middle ones); 0 when there is none.
double Median(std::vector<double> values);

// Whether a goal was met, in the words of the summaries' goal column.
inline const char* Met(bool met) {
  return met ? "met" : "NOT met";
}

}  // namespace bench

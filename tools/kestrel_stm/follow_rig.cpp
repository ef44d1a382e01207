// follow: polls the rig's frequency and mode and, whenever either changes
// or the UTC hour turns, shows what the schedule files say is on the air
// there (follow_view.h). The files are read once into one index by
// frequency; between polls the tool sleeps (in poll() on a terminal, where
// q and Ctrl-C are read meanwhile). A rig that stops answering is said and
// opened again once a second until it answers.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/frequency_index.h"
#include "exchange/schedule_kind.h"
#include "exchange/text_file.h"
#include "platform/far_end/tool_rig.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/follow_view.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/rig_connection.h"
#include "tools/kestrel_stm/schedule_file.h"
#include "tools/kestrel_stm/station_files.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {
namespace {

using platform::LineDisplay;
using platform::RigCall;

constexpr int kDefaultEveryMs = 500;
constexpr int kLeastEveryMs = 50;
constexpr int kMostEveryMs = 60000;
constexpr int kRetryMs = 1000;  // a lost rig is tried again this often

// Adds every broadcast of the file at `path`, a station file or a schedule
// (EiBi's, an HFCC season or the folder holding it, an Aoki list) by its
// contents, as now reads it; false, said, when it cannot be read.
bool IndexFile(const std::string& path, exchange::FrequencyIndex& index) {
  std::string head;
  exchange::ReadTextFile(path, head, exchange::kScheduleKindBytes);
  const exchange::ScheduleKind kind = exchange::DetectScheduleKind(head);
  const bool schedule = exchange::IsDirectory(path) || exchange::StartsAsEibiSchedule(head) ||
                        kind == exchange::ScheduleKind::kHfcc ||
                        kind == exchange::ScheduleKind::kAoki;
  if (!schedule) {
    return ReadStationRecords(path, [&](const stations::Station& s) { index.AddStation(s); });
  }
  ScheduleFile file;
  // A schedule keeps no station file's cells.
  if (!ReadSchedule(path, exchange::StationCellsOnAir::ForWhatsOn(0, 0, {}), file)) return false;
  for (const exchange::EibiEntry& entry : file.eibi.entries) index.AddEibi(entry);
  for (const exchange::ScheduleEntry& entry : file.broadcasts.entries) index.AddBroadcast(entry);
  return true;
}

// What a change is told by: the rig's frequency and mode, the UTC hour.
struct Tuned {
  bool lost = false;
  std::int64_t hertz = 0;
  std::string mode;
  stations::DayNumber day = stations::kNoDate;
  int hour = -1;
  bool operator==(const Tuned&) const = default;
};

class Follower {
 public:
  Follower(platform::ToolRig& rig, std::string binding, const exchange::FrequencyIndex& index,
           double tolerance)
      : rig_(rig), binding_(std::move(binding)), index_(index), tolerance_(tolerance) {}

  // Reads the rig once (or tries to open it again when it was lost).
  FollowReading Poll() {
    FollowReading reading;
    reading.utc = tools::UtcNow();
    std::string reason;
    if (lost_) {
      if (!rig_.Open(reason)) {
        reading.lost = true;
        reading.reason = reason;
        return reading;
      }
      lost_ = false;
    }
    if (rig_.ReadFrequency(reading.hertz, reason) == RigCall::kLost) return Lost(reason);
    platform::RigMode mode;
    const RigCall mode_call = rig_.ReadMode(mode, reason);
    if (mode_call == RigCall::kLost) return Lost(reason);
    if (mode_call == RigCall::kDone) reading.mode = mode.name;
    int db = 0;
    if (rig_.HasStrength()) {
      const RigCall call = rig_.ReadStrength(db, reason);
      if (call == RigCall::kLost) return Lost(reason);
      if (call == RigCall::kDone) reading.signal_db = db;
    }
    reading.utc = tools::UtcNow();
    return reading;
  }

  // The answer for `reading`, asked again only when the frequency or the
  // hour moved.
  const exchange::FollowAnswer& AnswerFor(const FollowReading& reading) {
    const exchange::HourSlot slot{
        stations::DayNumberOf(reading.utc.day, reading.utc.month, reading.utc.year),
        reading.utc.hour};
    if (!answered_ || slot.day != slot_.day || slot.hour != slot_.hour || reading.hertz != hertz_) {
      answer_ =
          exchange::Follow(index_, static_cast<double>(reading.hertz) / 1000, tolerance_, slot);
      answered_ = true;
      slot_ = slot;
      hertz_ = reading.hertz;
    }
    return answer_;
  }

  static Tuned TunedOf(const FollowReading& reading) {
    if (reading.lost)
      return {.lost = true, .hertz = 0, .mode = {}, .day = stations::kNoDate, .hour = -1};
    return {false, reading.hertz, reading.mode,
            stations::DayNumberOf(reading.utc.day, reading.utc.month, reading.utc.year),
            reading.utc.hour};
  }

  bool lost() const { return lost_; }
  const std::string& binding() const { return binding_; }
  double tolerance() const { return tolerance_; }
  const exchange::FrequencyIndex& index() const { return index_; }

 private:
  FollowReading Lost(const std::string& reason) {
    lost_ = true;
    FollowReading reading;
    reading.utc = tools::UtcNow();
    reading.lost = true;
    reading.reason = reason;
    return reading;
  }

  platform::ToolRig& rig_;
  std::string binding_;
  const exchange::FrequencyIndex& index_;
  double tolerance_;
  bool lost_ = false;
  bool answered_ = false;
  exchange::HourSlot slot_;
  std::int64_t hertz_ = 0;
  exchange::FollowAnswer answer_;
};

// Piped: a line (or CSV rows) a change, a sleep between polls.
int FollowPiped(Follower& follower, int every_ms, bool csv) {
  if (csv) std::fputs(FollowCsvHeader(ShowsSources(follower.index())).c_str(), stdout);
  std::optional<Tuned> shown;
  for (;;) {
    const FollowReading reading = follower.Poll();
    const Tuned tuned = Follower::TunedOf(reading);
    if (tuned != shown) {
      shown = tuned;
      exchange::FollowAnswer none;
      const exchange::FollowAnswer& answer = reading.lost ? none : follower.AnswerFor(reading);
      const FollowView view{reading, follower.index(), answer, follower.tolerance(),
                            follower.binding()};
      if (!csv) {
        std::printf("%s\n", FollowPipedLine(view).c_str());
      } else if (reading.lost) {
        Problem(follower.binding(), "rig lost, trying again every second: " + reading.reason);
      } else {
        std::fputs(FollowCsvRows(view).c_str(), stdout);
      }
      std::fflush(stdout);
      if (std::ferror(stdout)) return kFileProblem;  // the reader went away
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(reading.lost ? kRetryMs : every_ms));
  }
}

// On a terminal: the lines redrawn when what they say changes, keys read
// while waiting.
int FollowOnTerminal(Follower& follower, LineDisplay& display, int every_ms) {
  std::vector<std::string> shown;
  for (;;) {
    const FollowReading reading = follower.Poll();
    exchange::FollowAnswer none;
    const exchange::FollowAnswer& answer = reading.lost ? none : follower.AnswerFor(reading);
    const FollowView view{reading, follower.index(), answer, follower.tolerance(),
                          follower.binding()};
    bool redraw = true;
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(reading.lost ? kRetryMs : every_ms);
    for (;;) {
      if (redraw) {
        std::vector<std::string> lines = FollowScreen(view, display.Width(), display.Height());
        if (lines != shown) {
          display.Show(lines);
          shown = std::move(lines);
        }
        redraw = false;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) break;
      switch (display.WaitFor(static_cast<int>(left))) {
        case LineDisplay::Wait::kQuit:
          return kDone;
        case LineDisplay::Wait::kStop:
          return 128 + display.StopSignal();
        case LineDisplay::Wait::kResized:
          shown.clear();
          redraw = true;
          break;
        case LineDisplay::Wait::kTimedOut:
          break;
      }
    }
  }
}

}  // namespace

std::string NotAPollInterval(std::string_view text) {
  int ms = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || ms > kMostEveryMs) {
      ms = -1;
      break;
    }
    ms = ms * 10 + (c - '0');
  }
  if (!text.empty() && ms >= kLeastEveryMs && ms <= kMostEveryMs) return "";
  std::string why = "\"";
  why += text;
  why += "\" is not a number of milliseconds from ";
  why += std::to_string(kLeastEveryMs);
  why += " to ";
  why += std::to_string(kMostEveryMs);
  return why;
}

int RunFollow(const Invocation& invocation) {
  int every_ms = kDefaultEveryMs;
  double tolerance = 5;
  bool csv = false;
  for (const OptionValue& given : invocation.options) {
    if (given.option->id == OptionId::kEvery) every_ms = std::stoi(given.value);
    if (given.option->id == OptionId::kTolerance) {
      std::string what;
      if (!exchange::ParseKhz(given.value, tolerance, what)) tolerance = 0;  // "0", "0.0"
    }
    if (given.option->id == OptionId::kCsv) csv = true;
  }
  exchange::FrequencyIndex index;
  for (const std::string& path : invocation.paths) {
    if (!IndexFile(path, index)) return kFileProblem;
  }
  index.Finish();
  RigConnection connection = ConnectRig(invocation);
  if (connection.rig == nullptr) return connection.exit_code;
  Follower follower(*connection.rig, connection.binding, index, tolerance);
  if (!csv) {
    if (std::unique_ptr<LineDisplay> display = tools::TerminalLineDisplay()) {
      return FollowOnTerminal(follower, *display, every_ms);
    }
  }
  return FollowPiped(follower, every_ms, csv);
}

}  // namespace kestrel_stm

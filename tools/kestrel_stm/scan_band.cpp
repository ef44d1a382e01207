// scan: a band survey by S-meter. The frequencies on the air in the files
// at the hour asked (the `now` question and filters), each tuned and read
// in turn from the lowest up, and the readings printed by frequency with a
// chart of the band. The rig is put back where it was when the scan ends,
// by Ctrl-C or SIGTERM too and after a lost rig, unless --stop-above found
// a frequency: there it stays.
//
// Exit codes: 0 done (or stopped above the level), 1 a file that cannot be
// read, nothing on the air, or a rig that cannot be reached, has no S-meter
// or was lost, 2 wrong usage; 128 + the signal's number (130 for Ctrl-C, 143
// for SIGTERM) when a signal stopped the scan, once the rig is back.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "exchange/iso_date.h"
#include "exchange/on_air.h"
#include "exchange/reception_station.h"
#include "platform/far_end/rig_settings.h"
#include "tools/kestrel_stm/band_scan.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/kilohertz_text.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/on_air_question.h"
#include "tools/kestrel_stm/rig_connection.h"
#include "tools/kestrel_stm/scan_options.h"
#include "tools/kestrel_stm/scan_report.h"
#include "tools/kestrel_stm/schedule_file.h"
#include "tools/kestrel_stm/signal_level.h"
#include "tools/kestrel_stm/usage.h"
#include "tools/stop_requests.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {
namespace {

using platform::Ticks;

struct ScanQuestion {
  OnAirQuestion on_air;
  ScanTiming timing;
  std::optional<int> stop_at_db;
};

void ReadScanOptions(const Invocation& invocation, ScanQuestion& question) {
  for (const OptionValue& given : invocation.options) {
    switch (given.option->id) {
      case OptionId::kSettle:
        question.timing.settle = *MillisecondsOf(given.value) * platform::kMillisecond;
        break;
      case OptionId::kDwell:
        question.timing.dwell = *MillisecondsOf(given.value) * platform::kMillisecond;
        break;
      case OptionId::kStopAbove:
        question.stop_at_db = SLevelDbOf(given.value);
        break;
      default:
        break;
    }
  }
}

// A frequency of the schedules and what is expected there.
struct Frequency {
  std::int64_t hertz = 0;
  std::string stations;
};

std::string StationWords(const exchange::OnAirLine& line) {
  std::string text(line.station);
  if (!line.language.empty() || !line.target.empty()) {
    text += " (" + std::string(line.language);
    if (!line.language.empty() && !line.target.empty()) text += ", ";
    text += std::string(line.target) + ")";
  }
  if (line.maybe) text += " (maybe)";
  return text;
}

// The distinct frequencies of `lines`, lowest first, each with its stations
// (a station that two files or two entries give alike once).
std::vector<Frequency> FrequenciesOf(const std::vector<exchange::OnAirLine>& lines) {
  std::map<std::int64_t, std::vector<std::string>> by_hertz;
  for (const exchange::OnAirLine& line : lines) {
    std::vector<std::string>& stations = by_hertz[std::llround(line.khz * 1000)];
    std::string words = StationWords(line);
    if (std::find(stations.begin(), stations.end(), words) == stations.end()) {
      stations.push_back(std::move(words));
    }
  }
  std::vector<Frequency> frequencies;
  for (const auto& [hertz, stations] : by_hertz) {
    Frequency& f = frequencies.emplace_back(Frequency{hertz, ""});
    for (const std::string& station : stations) {
      if (!f.stations.empty()) f.stations += "; ";
      f.stations += station;
    }
  }
  return frequencies;
}

std::string PlaceText(const RigPlace& place) {
  std::string text = KilohertzText(place.hertz);
  if (place.mode) text += " " + place.mode->name;
  return text;
}

// The host's clock and Ctrl-C, and the progress line on a terminal.
class HostPace : public ScanPace {
 public:
  HostPace(const ScanTiming& timing, bool progress) : timing_(timing), progress_(progress) {}
  ~HostPace() override { EndProgress(); }
  Ticks Now() override { return tools::MonotonicMicroseconds(); }
  void WaitUntil(Ticks when) override {
    for (Ticks now = Now(); now < when; now = Now()) {
      if (tools::WaitForStopRequest(when - now) != 0) return;
    }
  }
  int StopRequest() override { return tools::StopRequest(); }
  void AtFrequency(std::size_t index, std::size_t total, std::int64_t hertz) override {
    if (!progress_) return;
    if (index == 0) started_ = Now();
    const Ticks each = index == 0 ? timing_.settle + timing_.dwell
                                  : (Now() - started_) / static_cast<Ticks>(index);
    const long long left_s = (each * static_cast<Ticks>(total - index) + 999999) / 1000000;
    std::fprintf(stderr, "\rscan: %zu of %zu, %s, about %lld:%02lld left\x1b[K", index, total,
                 KilohertzText(hertz).c_str(), left_s / 60, left_s % 60);
    std::fflush(stderr);
    shown_ = true;
  }
  void EndProgress() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    shown_ = false;
  }

 private:
  ScanTiming timing_;
  bool progress_;
  bool shown_ = false;
  Ticks started_ = 0;
};

// Ctrl-C and SIGTERM taken as requests for as long as this lives.
struct StopRequestsCaught {
  StopRequestsCaught() { tools::CatchStopRequests(); }
  ~StopRequestsCaught() { tools::ReleaseStopRequests(); }
  StopRequestsCaught(const StopRequestsCaught&) = delete;
  StopRequestsCaught& operator=(const StopRequestsCaught&) = delete;
};

// The frequencies of the files, as `now` asks them; 0, or the exit code.
int ReadFrequencies(const Invocation& invocation, const ScanQuestion& question,
                    std::vector<Frequency>& frequencies) {
  const OnAirQuestion& on_air = question.on_air;
  std::vector<ScheduleFile> files(invocation.paths.size());
  exchange::SchedulesOnAir schedules;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = invocation.paths[i];
    auto cells = exchange::StationCellsOnAir::ForOnAirFrom(on_air.slot, 0, on_air.filter);
    if (!ReadSchedule(path, std::move(cells), files[i])) return kFileProblem;
    if (on_air.by_language && !files[i].is_eibi) {
      return WrongUsage(invocation, path,
                        "--lang needs a schedule; a station file has no languages");
    }
    schedules.Add(*files[i].schedule);
  }
  frequencies = FrequenciesOf(exchange::OnAirFrom(schedules, on_air.slot, 0, on_air.filter));
  if (frequencies.empty()) {
    bool dated = false;
    for (const ScheduleFile& file : files) dated = dated || file.is_eibi;
    std::string when = HourText(on_air.slot.hour) + " UTC";
    if (dated) when += " on " + exchange::IsoDateText(on_air.slot.day);
    Problem(invocation.paths.size() == 1 ? invocation.paths[0] : "scan",
            "no station on the air at " + when + ": nothing to scan");
    return kFileProblem;
  }
  return kDone;
}

void Print(const std::vector<Frequency>& frequencies, const ScanResult& result, bool csv) {
  std::vector<ScanRow> rows;
  for (std::size_t i = 0; i < result.readings.size(); ++i) {
    rows.push_back({result.readings[i], frequencies[i].stations});
  }
  const std::string text = csv ? ScanCsv(rows) : ScanTable(rows) + "\n" + ScanChart(rows);
  for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    std::printf("%s\n", HostText(std::string_view(text).substr(at, end - at)).c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int RunScan(const Invocation& invocation) {
  ScanQuestion question;
  if (!ReadOnAirQuestion(invocation, tools::UtcNow(), question.on_air)) {
    std::fputs(UsageHint(invocation.command).c_str(), stderr);
    return kUsage;
  }
  ReadScanOptions(invocation, question);
  std::vector<Frequency> frequencies;
  if (const int code = ReadFrequencies(invocation, question, frequencies); code != kDone) {
    return code;
  }

  // Caught before the rig is made: a thread the rig's library makes takes
  // the signals' mask from this one.
  const StopRequestsCaught caught;
  RigConnection connection = ConnectRig(invocation);
  if (connection.rig == nullptr) return connection.exit_code;
  platform::ToolRig& rig = *connection.rig;
  const std::string& binding = connection.binding;
  if (!rig.HasStrength()) {
    Problem(binding,
            "the rig has no S-meter that Hamlib reads (no STRENGTH level): "
            "there is nothing to scan by");
    return kRigProblem;
  }
  RigPlace place;
  std::string reason;
  if (!ReadRigPlace(rig, place, reason)) {
    Problem(binding, "the rig does not say its frequency, so it could not be put back: " + reason);
    return kRigProblem;
  }

  std::vector<std::int64_t> hertz;
  for (const Frequency& f : frequencies) hertz.push_back(f.hertz);
  ScanResult result;
  {
    HostPace pace(question.timing, tools::StandardErrorIsTerminal());
    result = ScanFrequencies(rig, hertz, question.timing, question.stop_at_db, pace);
  }

  int code = kDone;
  const std::string measured = std::to_string(result.readings.size()) + " of " +
                               std::to_string(hertz.size()) + " frequencies read";
  if (result.end == ScanEnd::kStoppedAbove) {
    const ScanReading& last = result.readings.back();
    Problem(binding, "stopped at " + KilohertzText(last.hertz) + ", " + SUnitsText(last.db) +
                         ": the rig is left there");
  } else {
    if (result.end == ScanEnd::kRigLost) {
      Problem(binding, "the rig was lost (" + result.reason + "); " + measured);
      code = kRigProblem;
    } else if (result.end == ScanEnd::kStopRequested) {
      const std::string by = result.signal == SIGINT    ? "Ctrl-C"
                             : result.signal == SIGTERM ? "SIGTERM"
                                                        : "signal " + std::to_string(result.signal);
      Problem(binding, "stopped by " + by + "; " + measured);
      code = 128 + result.signal;
    }
    if (place.hertz <= 0) {
      // A radio that said 0 Hz had no frequency to go back to (a Kestrel
      // that has not tuned its receiver yet answers so).
      Problem(binding,
              "the rig said no frequency before the scan (0 kHz): it is left where the "
              "scan left it");
    } else if (!PutBack(rig, place, reason)) {
      Problem(binding, "the rig could not be put back on " + PlaceText(place) + ": " + reason);
      if (code == kDone) code = kRigProblem;
    }
  }
  if (!result.readings.empty()) Print(frequencies, result, question.on_air.csv);
  return code;
}

}  // namespace kestrel_stm

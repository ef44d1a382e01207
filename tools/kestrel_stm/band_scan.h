// A band survey by S-meter: the rig tuned to each frequency in turn, left
// to settle, its S-meter read over a dwell, and the median of the readings
// kept, so that a fading dip or a burst of noise does not decide it. The
// readings are spread evenly over the dwell, one every 100 ms or more
// often, at least three, as fast as the rig answers when it answers slowly.
// The scan ends when every frequency is read, at the first frequency at or
// above a level when one is given, when a stop is asked (between readings,
// and while it waits), or when the rig is lost. Where the rig was before
// the scan is read first and put back after it (RigPlace, PutBack).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/far_end/tool_rig.h"
#include "platform/time.h"

namespace kestrel_stm {

// How long a scan waits: after tuning, and over which the S-meter is read.
struct ScanTiming {
  platform::Ticks settle = 300 * platform::kMillisecond;
  platform::Ticks dwell = 2000 * platform::kMillisecond;
};

inline constexpr int kLeastSamples = 3;
inline constexpr platform::Ticks kSampleEvery = 100 * platform::kMillisecond;

// What a scan waits on and is asked to stop by: the host's clock and
// signals in the tool, virtual ones in a test.
class ScanPace {
 public:
  virtual ~ScanPace() = default;
  virtual platform::Ticks Now() = 0;
  // Returns at `when`, or sooner when a stop is asked.
  virtual void WaitUntil(platform::Ticks when) = 0;
  // The signal that asked the scan to stop, or 0.
  virtual int StopRequest() = 0;
  // The scan is at frequency `index` (from 0) of `total`, about to tune it.
  virtual void AtFrequency(std::size_t index, std::size_t total, std::int64_t hertz) {
    (void)index, (void)total, (void)hertz;
  }
};

// One frequency scanned.
struct ScanReading {
  std::int64_t hertz = 0;
  bool measured = false;  // at least one reading: `db` holds their median
  int db = 0;             // dB relative to S9
  int samples = 0;        // the readings taken
  std::string refused;    // why the rig did not tune there or read its S-meter, when it did not
};

enum class ScanEnd {
  kDone,           // every frequency read
  kStoppedAbove,   // the last reading is at or above the level: the rig is left there
  kStopRequested,  // by a signal, between readings
  kRigLost,
};

struct ScanResult {
  std::vector<ScanReading> readings;  // the frequencies read, in the order scanned
  ScanEnd end = ScanEnd::kDone;
  int signal = 0;      // kStopRequested: which
  std::string reason;  // kRigLost: Hamlib's words
};

// How many readings a dwell takes: from its start to its end, at most
// kSampleEvery apart, at least kLeastSamples.
int SampleCount(platform::Ticks dwell);

// The median of `samples` (not empty): the middle one, or the mean of the
// two middle ones rounded down.
int MedianDb(std::vector<int> samples);

// Scans `hertz` in the order given; `stop_at_db`, when given, ends the scan
// at the first median at or above it.
ScanResult ScanFrequencies(platform::ToolRig& rig, const std::vector<std::int64_t>& hertz,
                           const ScanTiming& timing, std::optional<int> stop_at_db, ScanPace& pace);

// Where a rig is: its frequency, and its mode where it says one.
struct RigPlace {
  std::int64_t hertz = 0;
  std::optional<platform::RigMode> mode;
};

// Reads where `rig` is; false, with the reason, when it does not say its
// frequency.
bool ReadRigPlace(platform::ToolRig& rig, RigPlace& place, std::string& reason);

// Puts `rig` back on `place`: the frequency, and the mode and passband where
// they are not what the rig reads now (a rig that changes its mode with the
// band). A lost rig is opened again once first. False, with the reason,
// when it cannot.
bool PutBack(platform::ToolRig& rig, const RigPlace& place, std::string& reason);

}  // namespace kestrel_stm

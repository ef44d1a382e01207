#include "tools/kestrel_stm/band_scan.h"

#include <algorithm>
#include <cmath>

namespace kestrel_stm {

using platform::RigCall;
using platform::Ticks;

int SampleCount(Ticks dwell) {
  return std::max<Ticks>(kLeastSamples, (dwell + kSampleEvery - 1) / kSampleEvery + 1);
}

int MedianDb(std::vector<int> samples) {
  const std::size_t middle = samples.size() / 2;
  std::nth_element(samples.begin(), samples.begin() + middle, samples.end());
  const int upper = samples[middle];
  if (samples.size() % 2 == 1) return upper;
  const int lower = *std::max_element(samples.begin(), samples.begin() + middle);
  return static_cast<int>(std::floor((lower + upper) / 2.0));
}

namespace {

enum class Step { kGoOn, kStop, kLost };

// Tunes and reads one frequency into `reading`.
Step ScanOne(platform::ToolRig& rig, const ScanTiming& timing, ScanPace& pace, ScanReading& reading,
             ScanResult& result) {
  std::string reason;
  // The settling counts from the moment the tuning is asked: the radio
  // settles while it tunes, and the time it takes to answer is part of it.
  const Ticks asked = pace.Now();
  switch (rig.SetFrequency(reading.hertz, reason)) {
    case RigCall::kDone:
      break;
    case RigCall::kRefused:
      reading.refused = reason;
      return Step::kGoOn;
    case RigCall::kLost:
      result.reason = reason;
      return Step::kLost;
  }
  pace.WaitUntil(asked + timing.settle);
  if (pace.StopRequest() != 0) return Step::kStop;

  const int count = SampleCount(timing.dwell);
  const Ticks every = timing.dwell / (count - 1);
  const Ticks start = pace.Now();
  std::vector<int> samples;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // A rig slower than the pace: the dwell is not stretched for it.
      if (i >= kLeastSamples && pace.Now() > start + timing.dwell) break;
      pace.WaitUntil(start + i * every);
    }
    if (pace.StopRequest() != 0) return Step::kStop;
    int db = 0;
    switch (rig.ReadStrength(db, reason)) {
      case RigCall::kDone:
        samples.push_back(db);
        break;
      case RigCall::kRefused:
        reading.refused = reason;
        break;
      case RigCall::kLost:
        result.reason = reason;
        return Step::kLost;
    }
  }
  reading.samples = static_cast<int>(samples.size());
  if (!samples.empty()) {
    reading.measured = true;
    reading.db = MedianDb(std::move(samples));
    reading.refused.clear();
  }
  return Step::kGoOn;
}

}  // namespace

ScanResult ScanFrequencies(platform::ToolRig& rig, const std::vector<std::int64_t>& hertz,
                           const ScanTiming& timing, std::optional<int> stop_at_db,
                           ScanPace& pace) {
  ScanResult result;
  for (std::size_t i = 0; i < hertz.size(); ++i) {
    if (const int signal = pace.StopRequest(); signal != 0) {
      result.end = ScanEnd::kStopRequested;
      result.signal = signal;
      return result;
    }
    pace.AtFrequency(i, hertz.size(), hertz[i]);
    ScanReading reading;
    reading.hertz = hertz[i];
    switch (ScanOne(rig, timing, pace, reading, result)) {
      case Step::kGoOn:
        break;
      case Step::kStop:
        result.end = ScanEnd::kStopRequested;
        result.signal = pace.StopRequest();
        return result;
      case Step::kLost:
        result.end = ScanEnd::kRigLost;
        return result;
    }
    result.readings.push_back(reading);
    if (stop_at_db && reading.measured && reading.db >= *stop_at_db) {
      result.end = ScanEnd::kStoppedAbove;
      return result;
    }
  }
  return result;
}

bool ReadRigPlace(platform::ToolRig& rig, RigPlace& place, std::string& reason) {
  place = RigPlace{};
  if (rig.ReadFrequency(place.hertz, reason) != RigCall::kDone) return false;
  platform::RigMode mode;
  std::string ignored;
  if (rig.ReadMode(mode, ignored) == RigCall::kDone) place.mode = mode;
  return true;
}

bool PutBack(platform::ToolRig& rig, const RigPlace& place, std::string& reason) {
  std::int64_t hertz = 0;
  if (rig.ReadFrequency(hertz, reason) == RigCall::kLost && !rig.Open(reason)) return false;
  if (rig.SetFrequency(place.hertz, reason) != RigCall::kDone) return false;
  if (!place.mode || place.mode->mode == platform::RigMode::kUnknown) return true;
  platform::RigMode now;
  if (rig.ReadMode(now, reason) != RigCall::kDone) return false;
  if (now.mode == place.mode->mode && now.passband_hz == place.mode->passband_hz) return true;
  return rig.SetMode(place.mode->mode, place.mode->bandwidth, reason) == RigCall::kDone;
}

}  // namespace kestrel_stm

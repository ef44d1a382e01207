// What the radio is tuned to when a reception is logged: its frequency, its
// mode and, where the rig has one, its S-meter. A reading comes from one
// RigReader; today the command line's --khz and --mode are the only one.
#pragma once

#include <optional>
#include <string>

namespace kestrel_stm {

struct RigReading {
  double khz = 0;
  std::string mode;               // one of exchange::ReceptionModes()
  std::optional<int> s_meter_db;  // dB over S9, as Hamlib's STRENGTH level
};

class RigReader {
 public:
  virtual ~RigReader() = default;
  // The reading now; false with what went wrong in `why`.
  virtual bool Read(RigReading& reading, std::string& why) = 0;
};

// The reading a listener gives without a rig: a frequency and a mode, and
// no S-meter.
class GivenReading : public RigReader {
 public:
  GivenReading(double khz, std::string mode) : khz_(khz), mode_(std::move(mode)) {}
  bool Read(RigReading& reading, std::string&) override {
    reading = RigReading{khz_, mode_, std::nullopt};
    return true;
  }

 private:
  double khz_;
  std::string mode_;
};

}  // namespace kestrel_stm

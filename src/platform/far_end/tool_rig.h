// A rig as a command-line tool drives it: opened, read and set one call at a
// time, each call answered when the rig has answered. Beside Rig (rig.h),
// which plays a receiver behind a UART and is given whole plans, this one
// is the rig itself: its frequency in Hz, its mode and passband, its signal
// strength. Made by the Hamlib module (hamlib_module.h) through the loader
// (hamlib_module_loader.h); the calls block for as long as the rig takes.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What a call came to. A refusal leaves the rig open (it cannot do that, or
// not now); a lost rig stopped answering or its daemon went away, and is
// closed: Open may be tried again.
enum class RigCall { kDone, kRefused, kLost };

// The rig's mode and passband as read from it.
struct RigMode {
  static constexpr int kUnknown = -1;
  int mode = kUnknown;       // the mode's code (rig_settings.h), or unknown
  std::string name;          // the rig's own name of its mode ("USB", "PKTUSB")
  long passband_hz = 0;      // 0 when the rig reports none
  int bandwidth = kUnknown;  // the nearest of Wide, Inter and Narr, or unknown
};

class ToolRig {
 public:
  virtual ~ToolRig() = default;
  // False, with Hamlib's reason, when the rig cannot be reached.
  virtual bool Open(std::string& reason) = 0;
  virtual void Close() = 0;

  virtual RigCall ReadFrequency(std::int64_t& hertz, std::string& reason) = 0;
  virtual RigCall ReadMode(RigMode& mode, std::string& reason) = 0;
  // Whether the rig has an S-meter that Hamlib reads (its STRENGTH level).
  virtual bool HasStrength() = 0;
  // The S-meter in dB relative to S9 (S0 is -54 dB).
  virtual RigCall ReadStrength(int& db, std::string& reason) = 0;

  virtual RigCall SetFrequency(std::int64_t hertz, std::string& reason) = 0;
  // Sets a mode (a code of rig_settings.h, or RigMode::kUnknown to keep the
  // one the rig is in) with the passband of `bandwidth` (Wide, Inter, Narr
  // or Aux; RigMode::kUnknown for the mode's normal passband). A mode or a
  // passband the rig does not have is refused.
  virtual RigCall SetMode(int mode, int bandwidth, std::string& reason) = 0;
};

}  // namespace platform

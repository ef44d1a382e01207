// A reading of a reception from a radio (rig_reading.h): the frequency, the
// mode and, where the radio has one, the S-meter, read from an open rig of
// rig_connection.h. A mode that is none of the seven reads as the radio's
// own name for it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/far_end/rig_settings.h"
#include "platform/far_end/tool_rig.h"
#include "tools/kestrel_stm/rig_reading.h"

namespace kestrel_stm {

class ToolRigReading : public RigReader {
 public:
  explicit ToolRigReading(platform::ToolRig& rig) : rig_(rig) {}
  bool Read(RigReading& reading, std::string& why) override {
    std::int64_t hertz = 0;
    platform::RigMode mode;
    if (rig_.ReadFrequency(hertz, why) != platform::RigCall::kDone ||
        rig_.ReadMode(mode, why) != platform::RigCall::kDone) {
      return false;
    }
    reading = RigReading{};
    reading.khz = static_cast<double>(hertz) / 1000;
    reading.mode =
        mode.mode != platform::RigMode::kUnknown ? platform::kModeNames[mode.mode] : mode.name;
    int db = 0;
    std::string no_level;
    if (rig_.HasStrength() && rig_.ReadStrength(db, no_level) == platform::RigCall::kDone) {
      reading.s_meter_db = db;
    }
    return true;
  }

 private:
  platform::ToolRig& rig_;
};

}  // namespace kestrel_stm

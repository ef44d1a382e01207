// tune: puts the rig on a frequency, and on a mode and passband when asked,
// once, and says what it reads back: the frequency, the mode, the passband
// and, where the rig has one, the S-meter. Done when the rig reads back the
// frequency (and the mode and passband asked).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange/eibi_csv.h"
#include "platform/far_end/rig_settings.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/kilohertz_text.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/rig_connection.h"
#include "tools/kestrel_stm/rig_options.h"
#include "tools/kestrel_stm/signal_level.h"

namespace kestrel_stm {
namespace {

using platform::RigCall;
using platform::RigMode;

// A rig reads back what it was tuned to within its tuning step: 10 Hz, the
// finest step of the receivers Kestrel drives, or finer.
constexpr std::int64_t kReadBackHz = 10;

// "USB  Narr 1800 Hz", or as much of it as the rig says.
std::string ModeText(const RigMode& mode) {
  std::string text = mode.name;
  if (mode.passband_hz <= 0) return text;
  text += "  ";
  if (mode.bandwidth != RigMode::kUnknown) {
    text += platform::kBandwidthNames[mode.bandwidth];
    text += ' ';
  }
  return text + std::to_string(mode.passband_hz) + " Hz";
}

}  // namespace

int RunTune(const Invocation& invocation) {
  double khz = 0;
  std::string what;
  if (!exchange::ParseKhz(invocation.paths[0], khz, what)) {
    return WrongUsage(invocation, invocation.paths[0], what);
  }
  int mode = RigMode::kUnknown;
  int bandwidth = RigMode::kUnknown;
  for (const OptionValue& given : invocation.options) {
    if (given.option->id == OptionId::kMode) mode = ModeCodeOf(given.value);
    if (given.option->id == OptionId::kBandwidth) bandwidth = BandwidthCodeOf(given.value);
  }
  RigConnection connection = ConnectRig(invocation);
  if (connection.rig == nullptr) return connection.exit_code;
  platform::ToolRig& rig = *connection.rig;
  const std::string& binding = connection.binding;

  const std::int64_t hertz = std::llround(khz * 1000);
  std::string reason;
  if (rig.SetFrequency(hertz, reason) != RigCall::kDone) {
    Problem(binding, "cannot tune to " + KilohertzText(hertz) + ": " + reason);
    return kRigProblem;
  }
  if ((mode != RigMode::kUnknown || bandwidth != RigMode::kUnknown) &&
      rig.SetMode(mode, bandwidth, reason) != RigCall::kDone) {
    Problem(binding, reason);
    return kRigProblem;
  }

  std::int64_t read_hertz = 0;
  if (rig.ReadFrequency(read_hertz, reason) != RigCall::kDone) {
    Problem(binding, "the rig does not say its frequency: " + reason);
    return kRigProblem;
  }
  std::string line = KilohertzText(read_hertz);
  RigMode read_mode;
  const bool mode_read = rig.ReadMode(read_mode, reason) == RigCall::kDone;
  if (mode_read) line += "  " + ModeText(read_mode);
  int db = 0;
  if (rig.HasStrength() && rig.ReadStrength(db, reason) == RigCall::kDone) {
    line += "  " + SignalText(db);
  }
  std::printf("%s\n", HostText(line).c_str());

  int code = kDone;
  if (std::llabs(read_hertz - hertz) >= kReadBackHz) {
    Problem(binding,
            "the rig reads back " + KilohertzText(read_hertz) + ", not " + KilohertzText(hertz));
    code = kRigProblem;
  }
  if (mode != RigMode::kUnknown && (!mode_read || read_mode.mode != mode)) {
    Problem(binding,
            std::string("the rig does not read back the mode ") + platform::kModeNames[mode]);
    code = kRigProblem;
  }
  if (bandwidth != RigMode::kUnknown && (!mode_read || read_mode.bandwidth != bandwidth)) {
    Problem(binding, std::string("the rig does not read back the passband ") +
                         platform::kBandwidthNames[bandwidth]);
    code = kRigProblem;
  }
  return code;
}

}  // namespace kestrel_stm

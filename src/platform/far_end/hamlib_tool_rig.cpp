#include "platform/far_end/hamlib_tool_rig.h"

#include <cmath>

#include "platform/far_end/hamlib_mapping.h"
#include "platform/far_end/hamlib_messages.h"

namespace platform {
namespace {

// The network model waits this long for a daemon's answer, and tries once.
constexpr const char* kNetworkTimeoutMs = "3000";
constexpr const char* kNetworkRetries = "1";

// Hamlib's words for an error, with the first message it gave on the way.
std::string HamlibReason(int result) {
  std::string text = rigerror2(result);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  const std::string detail = FirstHamlibError();
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

}  // namespace

bool HamlibToolRig::Open(std::string& reason) {
  if (rig_ != nullptr) return true;
  RouteHamlibMessagesOnce();
  ForgetHamlibErrors();
  RIG* rig = rig_init(static_cast<rig_model_t>(binding_.model));
  if (rig == nullptr) {
    reason =
        "Hamlib has no rig model " + std::to_string(binding_.model) + " (rigctl -l lists them)";
    return false;
  }
  auto configure = [rig](const char* name, const std::string& value) {
    const token_t token = rig_token_lookup(rig, name);
    return token == RIG_CONF_END ? -RIG_EINVAL : rig_set_conf(rig, token, value.c_str());
  };
  int result = RIG_OK;
  if (!binding_.device.empty() && configure("rig_pathname", binding_.device) != RIG_OK) {
    reason = "the device cannot be set";
  } else if (binding_.speed != 0 &&
             configure("serial_speed", std::to_string(binding_.speed)) != RIG_OK) {
    reason = "the rig cannot run at " + std::to_string(binding_.speed) + " baud";
  } else {
    if (binding_.model == RIG_MODEL_NETRIGCTL) {
      configure("timeout", kNetworkTimeoutMs);
      configure("retry", kNetworkRetries);
    }
    result = rig_open(rig);
    if (result == RIG_OK) {
      // Every read asks the rig: a tool reads back what the rig has now.
      rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
      rig_ = rig;
      return true;
    }
    reason = HamlibReason(result);
  }
  rig_cleanup(rig);
  return false;
}

void HamlibToolRig::Close() {
  if (rig_ == nullptr) return;
  rig_close(rig_);
  rig_cleanup(rig_);
  rig_ = nullptr;
}

RigCall HamlibToolRig::Outcome(int result, std::string& reason) {
  if (result == RIG_OK) return RigCall::kDone;
  reason = HamlibReason(result);
  const int code = result < 0 ? -result : result;
  if (RIG_IS_SOFT_ERRCODE(code)) return RigCall::kRefused;
  Close();
  return RigCall::kLost;
}

RigCall HamlibToolRig::ReadFrequency(std::int64_t& hertz, std::string& reason) {
  if (rig_ == nullptr) return RigCall::kLost;
  ForgetHamlibErrors();
  freq_t frequency = 0;
  const RigCall call = Outcome(rig_get_freq(rig_, RIG_VFO_CURR, &frequency), reason);
  if (call == RigCall::kDone) hertz = std::llround(frequency);
  return call;
}

RigCall HamlibToolRig::ReadMode(RigMode& mode, std::string& reason) {
  if (rig_ == nullptr) return RigCall::kLost;
  ForgetHamlibErrors();
  rmode_t hamlib_mode = RIG_MODE_NONE;
  pbwidth_t width = 0;
  const RigCall call = Outcome(rig_get_mode(rig_, RIG_VFO_CURR, &hamlib_mode, &width), reason);
  if (call != RigCall::kDone) return call;
  mode = RigMode{};
  mode.mode = ModeCode(hamlib_mode);
  const char* name = rig_strrmode(hamlib_mode);
  mode.name = name != nullptr && *name != '\0' ? name : "?";
  mode.passband_hz = width > 0 ? width : 0;
  mode.bandwidth =
      BandwidthCode(width, rig_passband_wide(rig_, hamlib_mode),
                    rig_passband_normal(rig_, hamlib_mode), rig_passband_narrow(rig_, hamlib_mode));
  return call;
}

bool HamlibToolRig::HasStrength() {
  return rig_ != nullptr && rig_has_get_level(rig_, RIG_LEVEL_STRENGTH) != 0;
}

RigCall HamlibToolRig::ReadStrength(int& db, std::string& reason) {
  if (rig_ == nullptr) return RigCall::kLost;
  if (!HasStrength()) {
    reason = "the rig has no S-meter that Hamlib reads";
    return RigCall::kRefused;
  }
  ForgetHamlibErrors();
  value_t value;
  const RigCall call =
      Outcome(rig_get_level(rig_, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &value), reason);
  if (call == RigCall::kDone) db = value.i;
  return call;
}

RigCall HamlibToolRig::SetFrequency(std::int64_t hertz, std::string& reason) {
  if (rig_ == nullptr) return RigCall::kLost;
  ForgetHamlibErrors();
  return Outcome(rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(hertz)), reason);
}

pbwidth_t HamlibToolRig::PassbandWidth(rmode_t mode, int bandwidth) {
  if (bandwidth == RigMode::kUnknown) {
    // The mode's normal passband, named in Hz: not every backend finds it
    // for RIG_PASSBAND_NORMAL.
    const pbwidth_t normal = rig_passband_normal(rig_, mode);
    return normal > 0 ? normal : RIG_PASSBAND_NORMAL;
  }
  switch (kBandwidthPassbands[bandwidth]) {
    case Passband::kWide:
      return rig_passband_wide(rig_, mode);
    case Passband::kNormal:
      return rig_passband_normal(rig_, mode);
    case Passband::kNarrow:
      return rig_passband_narrow(rig_, mode);
  }
  return 0;
}

RigCall HamlibToolRig::SetMode(int mode, int bandwidth, std::string& reason) {
  if (rig_ == nullptr) return RigCall::kLost;
  ForgetHamlibErrors();
  rmode_t target = RIG_MODE_NONE;
  if (mode != RigMode::kUnknown) {
    target = kHamlibModes[mode];
    if ((rig_->state.mode_list & target) == 0) {
      reason = std::string("the rig has no ") + kModeNames[mode] + " mode";
      return RigCall::kRefused;
    }
  } else {
    pbwidth_t width = 0;
    const RigCall call = Outcome(rig_get_mode(rig_, RIG_VFO_CURR, &target, &width), reason);
    if (call != RigCall::kDone) return call;
  }
  const pbwidth_t width = PassbandWidth(target, bandwidth);
  if (bandwidth != RigMode::kUnknown && width <= 0) {
    const char* name = rig_strrmode(target);
    reason = std::string("the rig has no ") + kBandwidthNames[bandwidth] + " passband in " +
             (name != nullptr ? name : "its mode");
    return RigCall::kRefused;
  }
  return Outcome(rig_set_mode(rig_, RIG_VFO_CURR, target, width), reason);
}

std::unique_ptr<ToolRig> MakeHamlibToolRig(const RigBinding& binding) {
  return std::make_unique<HamlibToolRig>(binding);
}

}  // namespace platform

#include "platform/far_end/hamlib_rig.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "platform/far_end/hamlib_mapping.h"
#include "platform/far_end/hamlib_messages.h"

namespace platform {
namespace {

// Making and freeing rigs touches Hamlib's table of backends, which is not
// guarded for rigs on several threads.
std::mutex backends_mutex;

// The network model waits this long for a daemon's answer, and tries once:
// a daemon that hangs is then noticed in seconds, not minutes.
constexpr const char* kNetworkTimeoutMs = "3000";
constexpr const char* kNetworkRetries = "1";

// Line ends and blanks are cut from the end so that the text can stand inside the brackets of a
// note.
std::string ErrorText(int result) {
  std::string text = rigerror2(result);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// The frequency counts tens of hertz, so its last two digits are the decimals: 1414000 gives
// "14140.00 kHz", and 5 is padded to "0.05 kHz".
std::string KilohertzText(std::int64_t frequency) {
  const std::string digits = std::to_string(frequency);
  if (digits.size() <= 2) return "0." + std::string(2 - digits.size(), '0') + digits + " kHz";
  return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2) + " kHz";
}

// The name is Hamlib's own, not one of kModeNames, since a mode read from the rig may be outside
// the seven.
const char* ModeName(rmode_t mode) {
  const char* name = rig_strrmode(mode);
  return name != nullptr && *name != '\0' ? name : "?";
}

}  // namespace

// Works on a local handle and sets rig_ only once rig_open has succeeded, so a failed attempt
// leaves the object closed and Open can be called again. On a rig already open it does nothing and
// returns true.
bool HamlibRig::Open(std::string& reason) {
  if (rig_ != nullptr) return true;
  RouteHamlibMessagesOnce();
  ForgetHamlibErrors();
  RIG* rig;
  {
    std::lock_guard lock(backends_mutex);
    rig = rig_init(target_.model);
  }
  if (rig == nullptr) {
    reason = target_.name + ": Hamlib has no rig model " + std::to_string(target_.model) +
             " (rigctl -l lists them)";
    return false;
  }
  // The kept error was cleared at the start of Open, so the detail belongs to this attempt. The
  // handle is freed here and must not be used afterwards.
  auto fail = [&](const std::string& why) {
    reason = target_.name + ": " + why;
    const std::string detail = FirstHamlibError();
    if (!detail.empty()) reason += " (" + detail + ")";
    std::lock_guard lock(backends_mutex);
    rig_cleanup(rig);
    return false;
  };
  // A setting the rig does not know becomes an ordinary error, so the caller checks one result for
  // both cases.
  auto configure = [&](const char* name, const std::string& value) {
    const token_t token = rig_token_lookup(rig, name);
    return token == RIG_CONF_END ? -RIG_EINVAL : rig_set_conf(rig, token, value.c_str());
  };
  if (!target_.device.empty() && configure("rig_pathname", target_.device) != RIG_OK) {
    return fail("the device cannot be set");
  }
  if (target_.speed != 0 && configure("serial_speed", std::to_string(target_.speed)) != RIG_OK) {
    return fail("the rig cannot run at " + std::to_string(target_.speed) + " baud");
  }
  // These results are ignored: a rig that does not take the settings is still opened, with
  // Hamlib's own timing.
  if (target_.model == RIG_MODEL_NETRIGCTL) {
    configure("timeout", kNetworkTimeoutMs);
    configure("retry", kNetworkRetries);
  }
  const int opened = rig_open(rig);
  if (opened != RIG_OK) return fail(ErrorText(opened));
  // Every read asks the rig: the status line says what the rig has now. Set
  // once the rig is open, so that nothing its backend's open sets stays.
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);

  // From here Close frees the handle, no longer fail. What an earlier opening left behind is
  // reset, as the rig may have been changed since.
  rig_ = rig;
  lost_ = false;
  in_memory_mode_ = false;
  selected_channel_ = ReceiverStatus::kUnknown;
  if (after_open) after_open(rig_);
  // What the rig is on decides the passband a mode change keeps.
  ReadBack();
  // Only an error that is no refusal gets here; a rig that merely refuses some of the reads still
  // opens.
  if (lost_) {
    Close();
    reason = target_.name + ": the rig does not answer";
    return false;
  }
  return true;
}

// Closing twice is harmless, which the destructor relies on after an explicit Close. The lock is
// taken only for the cleanup, so a slow rig_close does not hold up other rigs being made or freed.
void HamlibRig::Close() {
  if (rig_ == nullptr) return;
  rig_close(rig_);
  std::lock_guard lock(backends_mutex);
  rig_cleanup(rig_);
  rig_ = nullptr;
}

// Hamlib returns errors as negative numbers while the macro compares positive codes, so the sign
// is dropped first. For example -RIG_ERJCTED only gives false, while -RIG_EIO also sets lost_,
// which stays set until the next Perform or Open.
bool HamlibRig::Done(int result) {
  last_result_ = result;
  if (result == RIG_OK) return true;
  const int code = result < 0 ? -result : result;
  if (!RIG_IS_SOFT_ERRCODE(code)) lost_ = true;
  return false;
}

bool HamlibRig::Read(int result) {
  if (Done(result)) return true;
  const int code = result < 0 ? -result : result;
  if (code != RIG_ENAVAIL && code != RIG_ENIMPL) read_back_failed_ = true;
  return false;
}

// The kind is the key, not the text: a refusal of channel 5 and a later one of channel 7 share
// "memory" and only the first is told, while "agc Slow" and "agc Fast" are told separately.
void HamlibRig::Note(const std::string& kind, const std::string& text) {
  if (noted_.insert(kind).second) notes_.push_back(target_.name + ": " + text);
}

// The reason comes from last_result_, so this must follow the failed call before another result
// goes through Done.
void HamlibRig::NoteRefusal(const std::string& kind, const std::string& what) {
  if (!lost_) Note(kind, what + " (" + ErrorText(last_result_) + ")");
}

RigAnswer HamlibRig::Perform(const ReceiverPlan& plan) {
  RigAnswer answer;
  if (rig_ == nullptr) {
    answer.lost = true;
    return answer;
  }
  lost_ = false;
  notes_.clear();
  if (plan.channel != ReceiverPlan::kNone) SelectChannel(plan.channel);
  if (!lost_ && plan.frequency != ReceiverPlan::kNone) {
    LeaveMemoryMode();
    if (!lost_ &&
        !Done(rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(plan.frequency) * 10))) {
      NoteRefusal("frequency", "cannot tune to " + KilohertzText(plan.frequency));
    }
  }
  if (!lost_ && (plan.mode != ReceiverPlan::kNone || plan.bandwidth != ReceiverPlan::kNone)) {
    LeaveMemoryMode();
    if (!lost_) SetModeAndPassband(plan.mode, plan.bandwidth);
  }
  if (!lost_ && plan.gain != ReceiverPlan::kNone) SetGain(plan.gain);
  if (!lost_ && plan.attenuator != ReceiverPlan::kNone) SetAttenuator(plan.attenuator);
  if (!lost_ && plan.store) Store();
  if (!lost_) {
    answer.status = ReadBack();
    answer.read_back_failed = read_back_failed_;
  }
  answer.lost = lost_;
  answer.notes = std::move(notes_);
  notes_.clear();
  return answer;
}

bool HamlibRig::HasStrength() {
  return rig_ != nullptr && rig_has_get_level(rig_, RIG_LEVEL_STRENGTH) != 0;
}

StrengthAnswer HamlibRig::ReadStrength() {
  StrengthAnswer answer;
  if (rig_ == nullptr) {
    answer.lost = true;
    return answer;
  }
  lost_ = false;
  value_t value;
  value.i = 0;
  answer.read = Done(rig_get_level(rig_, RIG_VFO_CURR, RIG_LEVEL_STRENGTH, &value));
  answer.db = value.i;
  answer.lost = lost_;
  return answer;
}

// Notes the VFO the rig is on before the channel is selected, so that LeaveMemoryMode can return
// to it. In memory mode the earlier note is kept, and so it is when the rig cannot name its VFO.
void HamlibRig::SelectChannel(int channel) {
  vfo_t vfo = RIG_VFO_NONE;
  if (!in_memory_mode_ && Done(rig_get_vfo(rig_, &vfo)) && vfo != RIG_VFO_MEM) {
    vfo_before_memory_ = vfo;
  }
  if (lost_) return;
  if (!Done(rig_set_mem(rig_, RIG_VFO_CURR, channel))) {
    NoteRefusal("memory", "cannot select memory channel " + std::to_string(channel));
    return;
  }
  // Set only once the rig has taken the channel, so after a refusal the status still falls back on
  // the previous one.
  selected_channel_ = channel;
  RecallChannel(channel);
}

void HamlibRig::RecallChannel(int channel) {
  vfo_t vfo = RIG_VFO_NONE;
  const bool known = Done(rig_get_vfo(rig_, &vfo));
  if (lost_) return;
  if (known && vfo == RIG_VFO_MEM) {
    // The rig shows the channel. Copied into the VFO it can be tuned from
    // there; an empty channel refuses the copy and the rig stays as it is.
    in_memory_mode_ = true;
    if (rig_has_vfo_op(rig_, RIG_OP_TO_VFO) &&
        Done(rig_vfo_op(rig_, RIG_VFO_CURR, RIG_OP_TO_VFO)) && Done(rig_get_vfo(rig_, &vfo)) &&
        vfo != RIG_VFO_MEM) {
      in_memory_mode_ = false;
    }
    return;
  }
  // The rig stays on its VFO: tuned to what the channel holds, if anything.
  if (rig_->caps->get_channel == nullptr) return;
  channel_t contents{};
  contents.vfo = RIG_VFO_MEM;
  contents.channel_num = channel;
  const bool read = Done(rig_get_channel(rig_, RIG_VFO_MEM, &contents, 1));
  std::free(contents.ext_levels);
  if (!read || contents.freq <= 0) return;
  if (!Done(rig_set_freq(rig_, RIG_VFO_CURR, contents.freq)) || contents.mode == RIG_MODE_NONE) {
    return;
  }
  Done(rig_set_mode(rig_, RIG_VFO_CURR, contents.mode,
                    contents.width > 0 ? contents.width : RIG_PASSBAND_NORMAL));
}

void HamlibRig::LeaveMemoryMode() {
  if (!in_memory_mode_) return;
  in_memory_mode_ = false;
  if (!Done(rig_set_vfo(rig_, vfo_before_memory_))) {
    NoteRefusal(
        "vfo", std::string("cannot go back from memory mode to ") + rig_strvfo(vfo_before_memory_));
  }
}

void HamlibRig::SetModeAndPassband(int mode, int bandwidth) {
  rmode_t target = RIG_MODE_NONE;
  if (mode != ReceiverPlan::kNone) {
    if (rig_->state.mode_list & kHamlibModes[mode]) {
      target = kHamlibModes[mode];
    } else {
      Note(std::string("mode ") + kModeNames[mode],
           std::string("the rig has no ") + kModeNames[mode] + " mode");
    }
  }
  if (target == RIG_MODE_NONE) {
    // A new passband in the mode the rig is in; without one nothing is left to do.
    pbwidth_t width;
    if (bandwidth == ReceiverPlan::kNone ||
        !Done(rig_get_mode(rig_, RIG_VFO_CURR, &target, &width))) {
      return;
    }
  }
  const int wanted = bandwidth != ReceiverPlan::kNone ? bandwidth : reported_bandwidth_;
  if (!Done(rig_set_mode(rig_, RIG_VFO_CURR, target, PassbandWidth(target, wanted)))) {
    NoteRefusal(std::string("set mode ") + ModeName(target),
                std::string("cannot be set to ") + ModeName(target));
  }
}

// The width is looked up for the mode about to be set, as one code stands for different widths in
// different modes. A lookup that finds no such filter gives 0, which is noted once for each pair
// of bandwidth and mode.
pbwidth_t HamlibRig::PassbandWidth(rmode_t mode, int bandwidth) {
  // A passband nobody asked for: the rig keeps the one it has.
  if (bandwidth == ReceiverStatus::kUnknown) return RIG_PASSBAND_NOCHANGE;
  pbwidth_t width = 0;
  switch (kBandwidthPassbands[bandwidth]) {
    case Passband::kWide:
      width = rig_passband_wide(rig_, mode);
      break;
    case Passband::kNormal:
      width = rig_passband_normal(rig_, mode);
      break;
    case Passband::kNarrow:
      width = rig_passband_narrow(rig_, mode);
      break;
  }
  if (width > 0) return width;
  Note(std::string("passband ") + kBandwidthNames[bandwidth] + " " + ModeName(mode),
       std::string("the rig has no ") + kBandwidthNames[bandwidth] + " passband in " +
           ModeName(mode) + "; it takes its normal one");
  return RIG_PASSBAND_NORMAL;
}

void HamlibRig::SetGain(int gain) {
  if (!rig_has_set_level(rig_, RIG_LEVEL_AGC)) {
    Note("agc", "the rig's AGC cannot be set");
    return;
  }
  const agc_level_e level = kGainAgcLevels[gain];
  const rig_caps* caps = rig_->caps;
  // A backend that lists no levels is sent the level anyway and may refuse it. Where there is a
  // list, a missing level is noted without a call.
  if (caps->agc_level_count > 0) {
    bool has = false;
    for (int i = 0; i < caps->agc_level_count && i < HAMLIB_MAX_AGC_LEVELS; ++i) {
      has = has || caps->agc_levels[i] == level;
    }
    if (!has) {
      Note(std::string("agc ") + kGainNames[gain],
           std::string("the rig has no AGC ") + kGainNames[gain]);
      return;
    }
  }
  value_t value;
  value.i = level;
  if (!Done(rig_set_level(rig_, RIG_VFO_CURR, RIG_LEVEL_AGC, value))) {
    NoteRefusal(std::string("agc ") + kGainNames[gain],
                std::string("the rig refused AGC ") + kGainNames[gain]);
  }
}

// The rig's steps are in dB and end with a zero, so a first step of 0 means there is none. With
// steps 10 and 20, code 1 sends 10 and code 0 sends 0.
void HamlibRig::SetAttenuator(int attenuator) {
  const int step = rig_->state.attenuator[0];
  if (!rig_has_set_level(rig_, RIG_LEVEL_ATT) || step <= 0) {
    Note("attenuator", "the rig has no attenuator");
    return;
  }
  value_t value;
  value.i = attenuator != 0 ? step : 0;
  if (!Done(rig_set_level(rig_, RIG_VFO_CURR, RIG_LEVEL_ATT, value))) {
    NoteRefusal("attenuator", "the rig refused its attenuator");
  }
}

void HamlibRig::Store() {
  if (!rig_has_vfo_op(rig_, RIG_OP_FROM_VFO)) {
    Note("store", "the rig cannot store into its memory channels");
    return;
  }
  // The call names no channel: the rig stores into its current one, which is why Perform selects
  // the channel first.
  if (!Done(rig_vfo_op(rig_, RIG_VFO_CURR, RIG_OP_FROM_VFO))) {
    NoteRefusal("store", "the rig refused to store into memory channel " +
                             std::to_string(selected_channel_));
  }
}

ReceiverStatus HamlibRig::ReadBack() {
  ReceiverStatus status;
  read_back_failed_ = false;
  freq_t frequency = -1;
  if (Read(rig_get_freq(rig_, RIG_VFO_CURR, &frequency)) && frequency >= 0) {
    status.frequency = std::llround(frequency / 10);
  }
  rmode_t mode = RIG_MODE_NONE;
  pbwidth_t width = 0;
  if (!lost_ && Read(rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width))) {
    status.mode = ModeCode(mode);
    status.bandwidth =
        BandwidthCode(width, rig_passband_wide(rig_, mode), rig_passband_normal(rig_, mode),
                      rig_passband_narrow(rig_, mode));
    reported_bandwidth_ = status.bandwidth;
  }
  // Each level is read into a value of its own that starts as no level, so
  // that a read that says it was done but gives nothing is unknown.
  value_t agc;
  agc.i = -1;
  if (!lost_ && rig_has_get_level(rig_, RIG_LEVEL_AGC) &&
      Read(rig_get_level(rig_, RIG_VFO_CURR, RIG_LEVEL_AGC, &agc))) {
    status.gain = GainCode(agc.i);
  }
  value_t attenuation;
  attenuation.i = -1;
  if (!lost_ && rig_has_get_level(rig_, RIG_LEVEL_ATT) &&
      Read(rig_get_level(rig_, RIG_VFO_CURR, RIG_LEVEL_ATT, &attenuation)) && attenuation.i >= 0) {
    status.attenuator = AttenuatorCode(attenuation.i);
  }
  if (lost_) return status;
  int channel = 0;
  const int result =
      rig_->caps->get_mem != nullptr ? rig_get_mem(rig_, RIG_VFO_CURR, &channel) : -RIG_ENAVAIL;
  if (Read(result)) {
    status.channel = channel;
  } else if (result == -RIG_ENAVAIL || result == -RIG_ENIMPL) {
    // The rig took the channel but cannot say which it is on.
    status.channel = selected_channel_;
  }
  return status;
}

// Makes no Hamlib call, so a model Hamlib does not know shows only when the rig is opened.
std::unique_ptr<Rig> MakeHamlibRig(const RigBinding& binding, const std::string& name) {
  HamlibTarget target;
  target.model = static_cast<rig_model_t>(binding.model);
  target.device = binding.device;
  target.speed = binding.speed;
  target.name = name;
  return std::make_unique<HamlibRig>(std::move(target));
}

}  // namespace platform

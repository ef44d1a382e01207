#include "tools/kestrel_stm/rig_options.h"

#include <iterator>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/rig_settings.h"
#include "platform/letters.h"

namespace kestrel_stm {
namespace {

// The bandwidths a listener names: the rig's wide, normal and narrow passbands.
constexpr int kNamedBandwidths = 3;

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  quoted += text;
  return quoted + "\"";
}

}  // namespace

std::string ChosenRigBinding(const Invocation& invocation, const char* rig_variable) {
  std::string binding =
      rig_variable != nullptr && *rig_variable != '\0' ? rig_variable : kDefaultRigBinding;
  for (const OptionValue& given : invocation.options) {
    if (given.option->id == OptionId::kRig) binding = given.value;
  }
  return binding;
}

int ModeCodeOf(std::string_view name) {
  for (int code = 0; code < static_cast<int>(std::size(platform::kModeNames)); ++code) {
    if (platform::SameIgnoringCase(name, platform::kModeNames[code])) return code;
  }
  return -1;
}

int BandwidthCodeOf(std::string_view name) {
  for (int code = 0; code < kNamedBandwidths; ++code) {
    if (platform::SameIgnoringCase(name, platform::kBandwidthNames[code])) return code;
  }
  return -1;
}

std::string NotARigBinding(std::string_view text) {
  platform::RigBinding binding;
  std::string reason;
  if (platform::ParseRigBinding(std::string(text), binding, reason)) return "";
  return Quoted(text) + " is not rigctld:HOST[:PORT] or hamlib:MODEL:DEVICE[:SPEED]";
}

std::string NotARigMode(std::string_view text) {
  return ModeCodeOf(text) >= 0 ? "" : Quoted(text) + " is not AM, USB, LSB, CW, FM, RTTY or FAX";
}

std::string NotABandwidth(std::string_view text) {
  return BandwidthCodeOf(text) >= 0 ? "" : Quoted(text) + " is not wide, inter or narr";
}

}  // namespace kestrel_stm

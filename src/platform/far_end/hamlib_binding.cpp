#include "platform/far_end/hamlib_binding.h"

#include <utility>

#include "platform/far_end/rig_device.h"
#include "platform/far_end/unusable_line.h"

namespace platform {
namespace {

constexpr const char* kHamlibPrefix = "hamlib:";
constexpr const char* kRigctldPrefix = "rigctld:";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// A positive decimal number that fits, or false.
bool ReadNumber(const std::string& text, unsigned long most, unsigned long& number) {
  // Nine digits at most keep the value below 1,000,000,000, so the sum cannot overflow even a
  // 32-bit unsigned long.
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<unsigned long>(c - '0');
  }
  return number > 0 && number <= most;
}

// Splits MODEL from the rest at the first colon, then looks for a speed behind the last one:
// "1035:/dev/ttyUSB0:4800" gives model 1035, device /dev/ttyUSB0 and speed 4800.
bool ParseHamlib(const std::string& rest, RigBinding& binding) {
  const std::size_t colon = rest.find(':');
  unsigned long model = 0;
  if (colon == std::string::npos || !ReadNumber(rest.substr(0, colon), 999999, model)) {
    return false;
  }
  binding.model = static_cast<int>(model);
  binding.device = rest.substr(colon + 1);
  // After a device path, a last field of digits is the speed; a rig on the
  // network (HOST:PORT) is taken whole.
  const std::size_t last = binding.device.rfind(':');
  unsigned long speed = 0;
  // Only a path starting with a slash can carry a speed, so the port in "localhost:4532" stays
  // part of the device. A last field that is not all digits also stays, as device paths may
  // contain colons.
  if (last != std::string::npos && last > 0 && binding.device.front() == '/') {
    const std::string field = binding.device.substr(last + 1);
    if (ReadNumber(field, 10000000, speed)) {
      binding.speed = static_cast<unsigned>(speed);
      binding.device.resize(last);
    } else if (!field.empty() && field.find_first_not_of("0123456789") == std::string::npos) {
      return false;  // a speed of 0, or out of reach
    }
  }
  return !binding.device.empty() && binding.device.back() != ':';
}

bool ParseRigctld(const std::string& rest, RigBinding& binding) {
  binding.model = kNetworkRigModel;
  std::string host;
  std::string port;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    // The closing bracket must stand at index 2 or later, which rejects an empty "[]".
    if (close == std::string::npos || close < 2) return false;
    host = rest.substr(0, close + 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return false;
      port = rest.substr(close + 2);
    }
  } else {
    // Without brackets the first colon ends the host, so a bare IPv6 address fails: "::1" has an
    // empty host, and "fe80::1" leaves ":1" as its port.
    const std::size_t colon = rest.find(':');
    host = rest.substr(0, colon);
    if (colon != std::string::npos) port = rest.substr(colon + 1);
    if (colon != std::string::npos && port.empty()) return false;
  }
  if (host.empty()) return false;
  unsigned long number = 0;
  if (port.empty()) {
    port = kRigctldPort;
  } else if (!ReadNumber(port, 65535, number)) {
    return false;
  }
  binding.device = host + ":" + port;
  return true;
}

}  // namespace

bool IsRigBinding(const std::string& value) {
  return StartsWith(value, kHamlibPrefix) || StartsWith(value, kRigctldPrefix);
}

bool ParseRigBinding(const std::string& value, RigBinding& binding, std::string& reason) {
  // Starting from defaults keeps an earlier speed or device from leaking into this result. After a
  // failure the binding may be partly filled, so use it only when true is returned.
  binding = RigBinding{};
  if (StartsWith(value, kHamlibPrefix)) {
    if (ParseHamlib(value.substr(std::char_traits<char>::length(kHamlibPrefix)), binding)) {
      return true;
    }
    reason = value + ": not hamlib:MODEL:DEVICE[:SPEED]";
    return false;
  }
  if (StartsWith(value, kRigctldPrefix) &&
      ParseRigctld(value.substr(std::char_traits<char>::length(kRigctldPrefix)), binding)) {
    return true;
  }
  reason = value + ": not rigctld:HOST[:PORT]";
  return false;
}

std::unique_ptr<SerialDevice> MakeRigDevice(const std::string& value, RigMaker make_rig) {
  RigBinding binding;
  std::string reason;
  if (!ParseRigBinding(value, binding, reason)) return MakeUnusableLine(reason);
  return std::make_unique<RigDevice>(
      value, [binding, value, make_rig = std::move(make_rig)] { return make_rig(binding, value); });
}

}  // namespace platform

// What a KESTREL_COMn value puts behind a serial card:
//   a device path   a host tty or pty
//   sim             the built-in simulated receiver
//   tcp:HOST:PORT   a raw TCP serial server
//   hamlib:MODEL:DEVICE[:SPEED], rigctld:HOST[:PORT]
//                   a rig driven through Hamlib (hamlib_binding.h)
//   none            nothing: the card has no hardware
// A value with nothing at its path that reads like a binding mistyped (a
// binding's word in capitals, a near miss such as rigctl: or hamblib:, a
// binding's word without its colon, anything with a colon) is a mistake:
// the card has no hardware, and the reason names the forms there are.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class PortBindingKind { kDevicePath, kSimulated, kTcp, kRig, kNone, kMistake };

struct PortBinding {
  PortBindingKind kind = PortBindingKind::kDevicePath;
  std::string reason;  // for kNone and kMistake: why the card has no hardware
};

// Whether anything (a file, a device, a link) is at `path`.
using PathCheck = std::function<bool(const std::string& path)>;
bool SomethingAtPath(const std::string& path);

// Reads `value`, the binding of the card of KESTREL_COM<card + 1> (card 0 to 3).
PortBinding ReadPortBinding(int card, const std::string& value, const PathCheck& something_at);

}  // namespace platform

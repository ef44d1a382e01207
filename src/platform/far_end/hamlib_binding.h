// The KESTREL_COMn values that put a rig driven through Hamlib behind a
// COM port:
//   hamlib:MODEL:DEVICE[:SPEED]   Hamlib rig model MODEL (as `rigctl -m`)
//                                 on the serial DEVICE at SPEED baud (the
//                                 rig's default when left out); a rig
//                                 of a network backend takes HOST:PORT
//                                 for DEVICE
//   rigctld:HOST[:PORT]           Hamlib's network model (2) to a rigctld or
//                                 any rigctl-protocol server; PORT 4532 when
//                                 left out; HOST may be an [IPv6] address
// A value that starts so but is malformed still names such a port: it has
// no hardware, and the reason says what is wrong.
//
// The rig itself is made by the caller's RigMaker, on the device's thread
// when the port is opened: the program's loads the Hamlib module then
// (hamlib_module_loader.h), tests make HamlibRig in process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/far_end/rig.h"
#include "platform/serial_device.h"

namespace platform {

inline constexpr int kNetworkRigModel = 2;
inline constexpr const char* kRigctldPort = "4532";

struct RigBinding {
  int model = 0;
  std::string device;  // the serial device, or HOST:PORT
  unsigned speed = 0;  // 0: the rig's default
};

// Whether `value` names a rig driven through Hamlib.
bool IsRigBinding(const std::string& value);
// Reads such a value; false, with the reason, when it is malformed.
bool ParseRigBinding(const std::string& value, RigBinding& binding, std::string& reason);
// Makes the rig of a binding; `name` is the value as the user wrote it. A
// rig that cannot be made is one that fails to open, with the reason.
using RigMaker =
    std::function<std::unique_ptr<Rig>(const RigBinding& binding, const std::string& name)>;

// The device for such a value: the rig `make_rig` makes, on a device of its
// own thread, or, for a malformed value, a device that is never present and
// says why.
std::unique_ptr<SerialDevice> MakeRigDevice(const std::string& value, RigMaker make_rig);

}  // namespace platform

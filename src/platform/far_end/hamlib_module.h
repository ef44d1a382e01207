// The entry points of kestrel-hamlib.so, the loadable module that holds the
// one part of the program that calls libhamlib (HamlibRig with its mapping
// and its message routing). The program loads it only when a port is bound
// to a Hamlib rig, so a user without one never loads libhamlib and the
// libraries it brings; the Rig interface (rig.h) is the boundary.
//
// The module and the program share C++ objects across it (a Rig, the plans
// and answers it takes and gives), so they must come from the same build of
// this interface: the program asks the module's interface number first and
// refuses a module whose number differs. Raise kHamlibModuleInterface with
// every change to Rig, RigAnswer, ReceiverPlan, ReceiverStatus, ToolRig,
// RigMode or these entry points.
#pragma once

namespace platform {

class Rig;
class ToolRig;

inline constexpr int kHamlibModuleInterface = 2;

// `int kestrel_hamlib_interface(void)`: the module's kHamlibModuleInterface.
inline constexpr const char* kHamlibInterfaceEntry = "kestrel_hamlib_interface";
// `Rig* kestrel_hamlib_make_rig(model, device, speed, name)`: a new rig,
// closed, of Hamlib model `model` on `device` (a serial device or HOST:PORT)
// at `speed` baud (0: the rig's default); `name` is the binding as the user
// wrote it, for the reasons the rig gives. The caller owns it (delete).
inline constexpr const char* kHamlibMakeRigEntry = "kestrel_hamlib_make_rig";

// `ToolRig* kestrel_hamlib_make_tool_rig(model, device, speed)`: a new rig
// for a tool (tool_rig.h), closed, of the same arguments. The caller owns it.
inline constexpr const char* kHamlibMakeToolRigEntry = "kestrel_hamlib_make_tool_rig";

using HamlibInterfaceFunction = int();
using HamlibMakeRigFunction = Rig*(int model, const char* device, unsigned speed, const char* name);
using HamlibMakeToolRigFunction = ToolRig*(int model, const char* device, unsigned speed);

}  // namespace platform

// How a radio command of kestrel-stm reaches its rig: the binding chosen
// (rig_options.h), the rig made by the Hamlib module, which is loaded only
// here, and opened. Whatever stands in the way (a binding that does not
// read, Hamlib support not installed, a rig that cannot be reached) is said
// in one line naming the binding, with Hamlib's reason.
#pragma once

#include <memory>
#include <string>

#include "platform/far_end/tool_rig.h"
#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

struct RigConnection {
  std::string binding;                     // as the user gave it, or the default
  std::unique_ptr<platform::ToolRig> rig;  // open; null when it could not be had
  int exit_code = 0;                       // when null: kUsage or kRigProblem
};

// The rig `invocation` names, opened.
RigConnection ConnectRig(const Invocation& invocation);

}  // namespace kestrel_stm

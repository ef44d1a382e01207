#include "tools/kestrel_stm/rig_connection.h"

#include <cstdlib>
#include <utility>

#include "platform/far_end/hamlib_binding.h"
#include "platform/far_end/hamlib_module_loader.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/rig_options.h"

namespace kestrel_stm {

RigConnection ConnectRig(const Invocation& invocation) {
  RigConnection connection;
  const char* variable = std::getenv(kRigVariable);
  connection.binding = ChosenRigBinding(invocation, variable);
  platform::RigBinding binding;
  std::string reason;
  if (!platform::ParseRigBinding(connection.binding, binding, reason)) {
    // Only $KESTREL_RIG can hold it: --rig's value was checked with the line.
    connection.exit_code =
        WrongUsage(invocation, std::string(kRigVariable) + "=" + connection.binding,
                   "not rigctld:HOST[:PORT] or hamlib:MODEL:DEVICE[:SPEED]");
    return connection;
  }
  std::unique_ptr<platform::ToolRig> rig = platform::MakeToolRigThroughModule(binding, reason);
  if (rig == nullptr) {
    Problem(connection.binding, reason);
    connection.exit_code = kRigProblem;
    return connection;
  }
  if (!rig->Open(reason)) {
    Problem(connection.binding, "the rig cannot be reached: " + reason);
    connection.exit_code = kRigProblem;
    return connection;
  }
  connection.rig = std::move(rig);
  return connection;
}

}  // namespace kestrel_stm

// The commands and the plans a burst of bytes makes on the receiver's side,
// for the far end's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/far_end/receiver_plan.h"

namespace kestrel_test {

inline std::vector<platform::ReceiverCommand> CommandsOf(const std::string& burst) {
  platform::CommandDecoder decoder;
  std::vector<platform::ReceiverCommand> commands;
  for (char c : burst) decoder.Feed(static_cast<std::uint8_t>(c), commands);
  decoder.Finish(commands);
  return commands;
}

inline std::vector<platform::ReceiverPlan> PlansOf(const std::string& burst) {
  std::vector<platform::ReceiverPlan> plans;
  for (const platform::ReceiverCommand& command : CommandsOf(burst))
    platform::AddToPlans(plans, command);
  return plans;
}

}  // namespace kestrel_test

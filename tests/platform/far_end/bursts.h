// The commands and the plans a burst of bytes makes on the receiver's side,
// for the far end's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/far_end/receiver_plan.h"

namespace platform::testing {

inline std::vector<ReceiverCommand> CommandsOf(const std::string& burst) {
  CommandDecoder decoder;
  std::vector<ReceiverCommand> commands;
  for (char c : burst) decoder.Feed(static_cast<std::uint8_t>(c), commands);
  decoder.Finish(commands);
  return commands;
}

inline std::vector<ReceiverPlan> PlansOf(const std::string& burst) {
  std::vector<ReceiverPlan> plans;
  for (const ReceiverCommand& command : CommandsOf(burst)) AddToPlans(plans, command);
  return plans;
}

}  // namespace platform::testing

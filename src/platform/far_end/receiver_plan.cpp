/*
 * Turns decoded commands into plans a rig can carry out in a fixed order, and folds queued plans
 * together. AddToPlans only extends the last plan, starting another when Joins refuses; MergePlans
 * applies the same ordering rule between whole plans.
 */
#include "platform/far_end/receiver_plan.h"

namespace platform {
namespace {

// Whether `command` can join `plan` without changing the order of what is done.
bool Joins(const ReceiverPlan& plan, const ReceiverCommand& command) {
  if (plan.store) return command.letter == 'H';
  // A repeated channel selection overwrites the first while no setting is present; C005,
  // F00712000, C006 gives two plans, channel 5 with 712000 and then channel 6.
  if (command.letter == 'C') return !plan.HasSettings();
  return true;
}

}  // namespace

void AddToPlans(std::vector<ReceiverPlan>& plans, const ReceiverCommand& command) {
  if (plans.empty() || !Joins(plans.back(), command)) plans.emplace_back();
  ReceiverPlan& plan = plans.back();
  const int value = static_cast<int>(command.value);
  switch (command.letter) {
    case 'C':
      plan.channel = value;
      break;
    case 'F':
      plan.frequency = command.value;
      break;
    case 'D':
      plan.mode = value;
      break;
    case 'B':
      plan.bandwidth = value;
      break;
    case 'G':
      plan.gain = value;
      break;
    case 'A':
      plan.attenuator = value;
      break;
    case 'E':
      plan.store = true;
      break;
    default:  // 'H'
      break;
  }
}

bool MergePlans(ReceiverPlan& earlier, const ReceiverPlan& later) {
  // Both refusals come before any assignment, which keeps `earlier` unchanged on false.
  if (earlier.store) return false;
  if (later.channel != ReceiverPlan::kNone && earlier.HasSettings()) return false;
  auto take = [](auto& into, auto value) {
    // kNone is -1, so a 0 such as attenuator off still overrides.
    if (value != ReceiverPlan::kNone) into = value;
  };
  take(earlier.channel, later.channel);
  take(earlier.frequency, later.frequency);
  take(earlier.mode, later.mode);
  take(earlier.bandwidth, later.bandwidth);
  take(earlier.gain, later.gain);
  take(earlier.attenuator, later.attenuator);
  earlier.store = later.store;
  earlier.at = later.at;
  return true;
}

}  // namespace platform

/*
 * Counts creation steps down to the ones that must report a forced status. Failures armed for the
 * next start wait in a separate record until ResetCreationFailures moves them into the live
 * counters.
 */
#include "ui/creation_status.h"

#include "ui/testing_hooks.h"

namespace ui {
namespace {
int steps_before_failure = 0;
int failures_left = 0;
std::uint16_t forced_status = kStatusOk;
// Failures armed for the program's next run, applied when its toolkit starts.
struct Armed {
  bool pending = false;
  int count = 0;
  std::uint16_t status = kStatusOk;
  int after = 0;
} armed;
}  // namespace

std::uint16_t CreationStepStatus() {
  if (failures_left == 0) return kStatusOk;
  // With 2 steps to skip and 1 failure, two calls succeed, the third gives forced_status and later
  // ones succeed.
  if (steps_before_failure > 0) {
    --steps_before_failure;
    return kStatusOk;
  }
  --failures_left;
  return forced_status;
}

void ResetCreationFailures() {
  steps_before_failure = 0;
  failures_left = 0;
  forced_status = kStatusOk;
  if (armed.pending) {
    // Clearing the flag makes one arming serve one start.
    armed.pending = false;
    testing_hooks::FailNextCreations(armed.count, armed.status, armed.after);
  }
}

namespace testing_hooks {
void FailCreationsAfterNextStart(int count, std::uint16_t status, int after) {
  armed = Armed{true, count, status, after};
}

void FailNextCreations(int count, std::uint16_t status, int after) {
  steps_before_failure = after;
  failures_left = count;
  forced_status = status;
}
}  // namespace testing_hooks

}  // namespace ui

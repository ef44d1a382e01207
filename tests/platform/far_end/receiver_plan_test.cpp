// Bursts of commands as plans for a rig, and plans merged while a slow rig
// keeps them waiting.
#include "platform/far_end/receiver_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/far_end/bursts.h"

namespace platform {
namespace {

using kestrel_test::PlansOf;

ReceiverPlan Plan(int channel, std::int64_t frequency, int mode, bool store = false) {
  ReceiverPlan plan;
  plan.channel = channel;
  plan.frequency = frequency;
  plan.mode = mode;
  plan.store = store;
  return plan;
}

constexpr int kNone = ReceiverPlan::kNone;

TEST(ReceiverPlans, ABurstIsOnePlanUnlessItsOrderNeedsTwo) {
  const struct {
    const char* burst;
    std::vector<ReceiverPlan> plans;
  } cases[] = {
      {"H1", {ReceiverPlan{}}},
      {"H0C005", {Plan(5, kNone, kNone)}},
      {"H1F00712000D2", {Plan(kNone, 712000, 2)}},
      {"H1F00941000D2E1", {Plan(kNone, 941000, 2, true)}},
      // A channel after a tuning, and anything after a store, keep their order.
      {"F00712000C005", {Plan(kNone, 712000, kNone), Plan(5, kNone, kNone)}},
      {"E1D3", {Plan(kNone, kNone, kNone, true), Plan(kNone, kNone, 3)}},
      // A second channel in one selection: the last one is selected.
      {"C005C007", {Plan(7, kNone, kNone)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlansOf(c.burst), c.plans) << c.burst;
  }
}

TEST(ReceiverPlans, WaitingPlansMergeOnlyWhenTheRigEndsUpTheSame) {
  const struct {
    const char* what;
    ReceiverPlan earlier, later;
    bool merged;
    ReceiverPlan result;
  } cases[] = {
      {"the latest frequency wins", Plan(kNone, 712000, 2), Plan(kNone, 941000, kNone), true,
       Plan(kNone, 941000, 2)},
      {"a selection then its store", Plan(5, kNone, kNone), Plan(kNone, 941000, 2, true), true,
       Plan(5, 941000, 2, true)},
      {"a store is never folded into", Plan(5, 941000, 2, true), Plan(6, kNone, kNone), false,
       Plan(5, 941000, 2, true)},
      {"nor is a tuning overtaken by a selection", Plan(kNone, 712000, kNone),
       Plan(6, kNone, kNone), false, Plan(kNone, 712000, kNone)},
      {"one selection after another", Plan(5, kNone, kNone), Plan(6, kNone, kNone), true,
       Plan(6, kNone, kNone)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReceiverPlan earlier = c.earlier;
    EXPECT_EQ(MergePlans(earlier, c.later), c.merged);
    EXPECT_EQ(earlier, c.result);
  }
}

}  // namespace
}  // namespace platform

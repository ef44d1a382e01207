// A reception's reading from a radio: Hamlib's dummy rig in process gives
// its frequency in kHz, its mode by the program's names and its S-meter; a
// rig without the S-meter gives none; a closed rig gives no reading.
#include "tools/kestrel_stm/tool_rig_reading.h"

#include <gtest/gtest.h>
#include <hamlib/rig.h>

#include <string>

#include "platform/far_end/hamlib_tool_rig.h"

namespace kestrel_stm {
namespace {

TEST(ToolRigReading, TheDummyRigsFrequencyModeAndSMeter) {
  platform::RigBinding binding;
  binding.model = RIG_MODEL_DUMMY;
  binding.device = "/dev/null";
  platform::HamlibToolRig rig(binding);
  std::string why;
  ASSERT_TRUE(rig.Open(why)) << why;
  ASSERT_EQ(rig.SetFrequency(9410500, why), platform::RigCall::kDone) << why;
  ASSERT_EQ(rig.SetMode(3, platform::RigMode::kUnknown, why), platform::RigCall::kDone) << why;
  ToolRigReading reader(rig);
  RigReading reading;
  ASSERT_TRUE(reader.Read(reading, why)) << why;
  EXPECT_DOUBLE_EQ(reading.khz, 9410.5);
  EXPECT_EQ(reading.mode, "LSB");
  EXPECT_TRUE(reading.s_meter_db.has_value());

  rig.rig()->state.has_get_level &= ~RIG_LEVEL_STRENGTH;
  ASSERT_TRUE(reader.Read(reading, why)) << why;
  EXPECT_FALSE(reading.s_meter_db.has_value());

  rig.Close();
  EXPECT_FALSE(reader.Read(reading, why));
}

}  // namespace
}  // namespace kestrel_stm

// The Hamlib module as the program loads it: the built kestrel-hamlib.so
// drives Hamlib's dummy rig and gives Hamlib's own reasons; a module that
// is missing, no module at all, without the entry points or of another
// build is refused, with a reason a listener can act on; and a port bound
// to a Hamlib rig whose module is not where the program looks has no
// hardware and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/far_end/hamlib_module_loader.h"
#include "tests/platform/far_end/bursts.h"
#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

std::unique_ptr<Rig> RigFrom(HamlibMakeRigFunction* make_rig, int model, const char* device,
                             const char* name) {
  return std::unique_ptr<Rig>(make_rig(model, device, 0, name));
}

TEST(HamlibModule, TheBuiltModuleDrivesHamlibsDummyRig) {
  std::string reason;
  HamlibMakeRigFunction* make_rig = LoadHamlibModule(KESTREL_HAMLIB_MODULE_PATH, reason);
  ASSERT_NE(make_rig, nullptr) << reason;
  std::unique_ptr<Rig> rig = RigFrom(make_rig, 1, "/dev/null", "hamlib:1:/dev/null");
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(rig->Open(reason)) << reason;
  const std::vector<ReceiverPlan> plans = kestrel_test::PlansOf("F00712000D2B2");
  ASSERT_EQ(plans.size(), 1u);
  const RigAnswer answer = rig->Perform(plans.front());
  EXPECT_FALSE(answer.lost);
  EXPECT_EQ(answer.status.frequency, 712000);
  EXPECT_EQ(answer.status.mode, 2);
  EXPECT_EQ(answer.status.bandwidth, 2);
  rig->Close();

  // Loaded again, it is the same module: the process keeps it.
  EXPECT_EQ(LoadHamlibModule(KESTREL_HAMLIB_MODULE_PATH, reason), make_rig);
}

TEST(HamlibModule, TheBuiltModuleMakesAToolsRigOnHamlibsDummyRig) {
  std::string reason;
  const HamlibModuleMakers makers = LoadHamlibModuleMakers(KESTREL_HAMLIB_MODULE_PATH, reason);
  ASSERT_NE(makers.make_tool_rig, nullptr) << reason;
  EXPECT_EQ(makers.make_rig, LoadHamlibModule(KESTREL_HAMLIB_MODULE_PATH, reason));
  std::unique_ptr<ToolRig> rig(makers.make_tool_rig(1, "/dev/null", 0));
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(rig->Open(reason)) << reason;
  ASSERT_EQ(rig->SetFrequency(9420000, reason), RigCall::kDone) << reason;
  ASSERT_EQ(rig->SetMode(4, 2, reason), RigCall::kDone) << reason;
  std::int64_t hertz = 0;
  RigMode mode;
  EXPECT_EQ(rig->ReadFrequency(hertz, reason), RigCall::kDone);
  EXPECT_EQ(hertz, 9420000);
  EXPECT_EQ(rig->ReadMode(mode, reason), RigCall::kDone);
  EXPECT_EQ(mode.mode, 4);
  EXPECT_EQ(mode.bandwidth, 2);
  EXPECT_TRUE(rig->HasStrength());
}

TEST(HamlibModule, ARigOfTheModuleThatCannotBeOpenedSaysWhyInHamlibsWords) {
  std::string reason;
  HamlibMakeRigFunction* make_rig = LoadHamlibModule(KESTREL_HAMLIB_MODULE_PATH, reason);
  ASSERT_NE(make_rig, nullptr) << reason;
  std::unique_ptr<Rig> rig =
      RigFrom(make_rig, 3073, "/nonexistent/ttyUSB9", "hamlib:3073:/nonexistent/ttyUSB9");
  EXPECT_FALSE(rig->Open(reason));
  EXPECT_EQ(reason,
            "hamlib:3073:/nonexistent/ttyUSB9: IO error (serial_open: Unable to open "
            "/nonexistent/ttyUSB9 - No such file or directory)");
}

TEST(HamlibModule, WhatIsNotThisBuildsModuleIsRefusedWithTheReason) {
  const kestrel_test::TemporaryDirectory scratch("hamlib-module");
  const std::string text_file = scratch.path() + "/kestrel-hamlib.so";
  std::ofstream(text_file) << "A text file put where the module belongs, long enough to hold an "
                              "ELF header if it were one.\n";
  const std::string missing = scratch.path() + "/missing/kestrel-hamlib.so";
  const std::string cannot = "Hamlib support cannot be loaded: ";
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {missing, cannot + missing + ": cannot open shared object file: No such file or directory"},
      {text_file, cannot + text_file + ": invalid ELF header"},
      {KESTREL_EMPTY_MODULE, cannot + KESTREL_EMPTY_MODULE + " is not Kestrel's Hamlib module"},
      {KESTREL_FOREIGN_MODULE,
       cannot + KESTREL_FOREIGN_MODULE + " is of another build of Kestrel (interface " +
           std::to_string(kHamlibModuleInterface + 1) + "; this program's is " +
           std::to_string(kHamlibModuleInterface) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string reason;
    EXPECT_EQ(LoadHamlibModule(c.path, reason), nullptr);
    EXPECT_EQ(reason, c.reason);
  }
}

// A module of this interface without a tool's rig maker is no module of this build.
TEST(HamlibModule, AModuleOfThisInterfaceWithoutEveryMakerIsRefused) {
  std::string reason;
  const HamlibModuleMakers makers = LoadHamlibModuleMakers(KESTREL_HALF_MODULE, reason);
  EXPECT_EQ(makers.make_rig, nullptr);
  EXPECT_EQ(makers.make_tool_rig, nullptr);
  EXPECT_EQ(reason, std::string("Hamlib support cannot be loaded: ") + KESTREL_HALF_MODULE +
                        " is not Kestrel's Hamlib module");
}

// The test program is not where the module is installed beside it, so a
// port bound to a Hamlib rig finds no module: no hardware, and why; and a
// tool's rig is not made, with the same reason.
TEST(HamlibModule, APortWhoseModuleIsNotInstalledHasNoHardwareAndSaysWhy) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  ASSERT_FALSE(error);
  for (const std::string& place : HamlibModulePlaces(self.parent_path().string())) {
    if (std::filesystem::exists(place)) GTEST_SKIP() << "a module is installed at " << place;
  }
  auto device = MakeRigDevice("hamlib:3073:/dev/ttyUSB0", MakeRigThroughModule);
  std::string reason;
  EXPECT_FALSE(device->Open(reason));
  const std::string expected =
      "hamlib:3073:/dev/ttyUSB0: Hamlib support is not installed (kestrel-hamlib.so is in "
      "neither " +
      self.parent_path().string() + " nor ";
  EXPECT_EQ(reason.substr(0, expected.size()), expected) << reason;

  std::string tool_reason;
  EXPECT_EQ(MakeToolRigThroughModule(RigBinding{3073, "/dev/ttyUSB0", 0}, tool_reason), nullptr);
  EXPECT_EQ("hamlib:3073:/dev/ttyUSB0: " + tool_reason, reason);
}

}  // namespace
}  // namespace platform

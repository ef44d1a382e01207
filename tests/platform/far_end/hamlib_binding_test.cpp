// The KESTREL_COMn values of a rig driven through Hamlib.
#include "platform/far_end/hamlib_binding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// Recognising a value and parsing it are checked apart: each row, malformed or not, must be taken
// as a rig binding, and only the parse may then refuse it.
TEST(HamlibBinding, ValuesNameTheRigAndItsPort) {
  const struct {
    const char* value;
    // When false, the three fields after it are fillers that the loop never compares.
    bool ok;
    int model;
    // For rigctld this is host and port together, with 4532 filled in when the value gives no
    // port: "rigctld:shack" becomes "shack:4532". An IPv6 host keeps its brackets.
    const char* device;
    // 0 means the value named no speed; a speed written as 0 is refused.
    unsigned speed;
  } cases[] = {
      {"hamlib:3073:/dev/ttyUSB0:19200", true, 3073, "/dev/ttyUSB0", 19200},
      {"hamlib:3073:/dev/ttyUSB0", true, 3073, "/dev/ttyUSB0", 0},
      {"hamlib:1:/dev/null", true, 1, "/dev/null", 0},
      // Only a last field of digits is a speed.
      {"hamlib:1035:/dev/serial/by-id/usb-Silicon_Labs:port0", true, 1035,
       "/dev/serial/by-id/usb-Silicon_Labs:port0", 0},
      // A network backend's HOST:PORT is no device and speed.
      {"hamlib:2036:192.168.1.10:4992", true, 2036, "192.168.1.10:4992", 0},
      {"rigctld:127.0.0.1:7356", true, 2, "127.0.0.1:7356", 0},
      {"rigctld:shack", true, 2, "shack:4532", 0},
      {"rigctld:[::1]:4533", true, 2, "[::1]:4533", 0},
      {"rigctld:[::1]", true, 2, "[::1]:4532", 0},
      {"hamlib:", false, 0, "", 0},
      {"hamlib:3073", false, 0, "", 0},
      {"hamlib:3073:", false, 0, "", 0},
      {"hamlib:IC7300:/dev/ttyUSB0", false, 0, "", 0},
      {"hamlib:0:/dev/ttyUSB0", false, 0, "", 0},
      {"hamlib:3073:/dev/ttyUSB0:0", false, 0, "", 0},
      {"hamlib:3073:/dev/ttyUSB0:", false, 0, "", 0},
      {"rigctld:", false, 0, "", 0},
      {"rigctld::4532", false, 0, "", 0},
      {"rigctld:shack:", false, 0, "", 0},
      {"rigctld:shack:70000", false, 0, "", 0},
      {"rigctld:shack:port", false, 0, "", 0},
      {"rigctld:[::1", false, 0, "", 0},
      {"rigctld:[::1]4532", false, 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(IsRigBinding(c.value));
    RigBinding binding;
    std::string reason;
    ASSERT_EQ(ParseRigBinding(c.value, binding, reason), c.ok) << reason;
    if (!c.ok) {
      const std::string value = c.value;
      // Searching back from position 0 can match only at the very start, so this tests the prefix,
      // which decides the form the reason must quote.
      const bool hamlib = value.rfind("hamlib:", 0) == 0;
      EXPECT_EQ(reason, value + (hamlib ? ": not hamlib:MODEL:DEVICE[:SPEED]"
                                        : ": not rigctld:HOST[:PORT]"));
      continue;
    }
    EXPECT_EQ(binding.model, c.model);
    EXPECT_EQ(binding.device, c.device);
    EXPECT_EQ(binding.speed, c.speed);
  }
  // Device paths, tcp: values and "sim" carry neither prefix, so they must not be claimed as rigs.
  EXPECT_FALSE(IsRigBinding("/dev/ttyUSB0"));
  EXPECT_FALSE(IsRigBinding("tcp:shack:3001"));
  EXPECT_FALSE(IsRigBinding("sim"));
}

// The bad value still yields a device; the parse error surfaces only as the reason when Open
// fails.
TEST(HamlibBinding, AMalformedValueIsAPortWithoutHardwareThatSaysWhy) {
  // No rig is made for it, so no Hamlib is loaded.
  auto device = MakeRigDevice("hamlib:IC7300:/dev/ttyUSB0",
                              [](const RigBinding&, const std::string&) -> std::unique_ptr<Rig> {
                                // A non-fatal failure, since gtest's fatal assertions cannot be
                                // used in a lambda that returns a value.
                                ADD_FAILURE() << "a rig was made for a malformed value";
                                return nullptr;
                              });
  ASSERT_NE(device, nullptr);
  std::string reason;
  EXPECT_FALSE(device->Open(reason));
  EXPECT_EQ(reason, "hamlib:IC7300:/dev/ttyUSB0: not hamlib:MODEL:DEVICE[:SPEED]");
}

}  // namespace
}  // namespace platform

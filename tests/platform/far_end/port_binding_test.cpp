// The KESTREL_COMn values: what each binds a card to, and what a value that
// reads like a mistyped binding, or none, says about the missing hardware.
#include "platform/far_end/port_binding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/support/temporary_directory.h"

namespace platform {
namespace {

constexpr char kForms[] =
    "a port is bound to a device path, sim, tcp:HOST:PORT, hamlib:MODEL:DEVICE[:SPEED], "
    "rigctld:HOST[:PORT] or none";

TEST(PortBinding, ValuesAndWhatTheySayWhenTheyBindNothing) {
  using K = PortBindingKind;
  // The paths where something is.
  const std::set<std::string> present = {"/dev/ttyUSB0", "Sim", "my:link", "/dev/pts/3"};
  const PathCheck something_at = [&](const std::string& path) { return present.count(path) > 0; };
  const std::string nothing = ": no such device, and no binding";
  const struct {
    int card;
    const char* value;
    K kind;
    std::string reason;
  } cases[] = {
      {0, "/dev/ttyUSB0", K::kDevicePath, ""},
      {0, "/dev/ttyUSB9", K::kDevicePath, ""},  // missing: the tty says so
      {0, "ttyS9", K::kDevicePath, ""},
      {0, "sim", K::kSimulated, ""},
      {0, "tcp:shack:3001", K::kTcp, ""},
      {0, "hamlib:1:/dev/null", K::kRig, ""},
      {0, "rigctld:127.0.0.1:4532", K::kRig, ""},
      {0, "hamlib:", K::kRig, ""},  // malformed: the rig binding says why
      // Where something is, a value is its path, whatever it looks like.
      {0, "Sim", K::kDevicePath, ""},
      {0, "my:link", K::kDevicePath, ""},
      {0, "none", K::kNone,
       "ports 1, 5 and 9 are bound to none (KESTREL_COM1=none): "
       "no receiver is behind them"},
      {3, "none", K::kNone,
       "ports 4, 8 and 12 are bound to none (KESTREL_COM4=none): "
       "no receiver is behind them"},
      {1, "sim2", K::kMistake, "KESTREL_COM2=sim2" + nothing + " (did you mean sim?); " + kForms},
      {0, "SIM", K::kMistake, "KESTREL_COM1=SIM" + nothing + " (did you mean sim?); " + kForms},
      {0, "None", K::kMistake, "KESTREL_COM1=None" + nothing + " (did you mean none?); " + kForms},
      {0, "HAMLIB:1:/dev/null", K::kMistake,
       "KESTREL_COM1=HAMLIB:1:/dev/null" + nothing + " (did you mean hamlib:1:/dev/null?); " +
           kForms},
      {0, "hamblib:1:/dev/null", K::kMistake,
       "KESTREL_COM1=hamblib:1:/dev/null" + nothing + " (did you mean hamlib:1:/dev/null?); " +
           kForms},
      {0, "rigctl:127.0.0.1:4571", K::kMistake,
       "KESTREL_COM1=rigctl:127.0.0.1:4571" + nothing +
           " (did you mean rigctld:127.0.0.1:4571?); " + kForms},
      {0, "RigCtld:shack", K::kMistake,
       "KESTREL_COM1=RigCtld:shack" + nothing + " (did you mean rigctld:shack?); " + kForms},
      {0, "rigtcld:shack", K::kMistake,
       "KESTREL_COM1=rigtcld:shack" + nothing + " (did you mean rigctld:shack?); " + kForms},
      {0, "tcp", K::kMistake,
       "KESTREL_COM1=tcp" + nothing + " (did you mean tcp:HOST:PORT?); " + kForms},
      {0, "hamlib", K::kMistake,
       "KESTREL_COM1=hamlib" + nothing + " (did you mean hamlib:MODEL:DEVICE[:SPEED]?); " + kForms},
      {0, "TCP:shack:3001", K::kMistake,
       "KESTREL_COM1=TCP:shack:3001" + nothing + " (did you mean tcp:shack:3001?); " + kForms},
      {0, "udp:shack:3001", K::kMistake, "KESTREL_COM1=udp:shack:3001" + nothing + "; " + kForms},
      {0, "shack:3001", K::kMistake, "KESTREL_COM1=shack:3001" + nothing + "; " + kForms},
      {0, "/dev/serial/by-path/pci-0:1.0-port0", K::kMistake,
       "KESTREL_COM1=/dev/serial/by-path/pci-0:1.0-port0" + nothing + "; " + kForms},
      {2, "", K::kMistake, std::string("KESTREL_COM3 is empty; ") + kForms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const PortBinding binding = ReadPortBinding(c.card, c.value, something_at);
    EXPECT_EQ(binding.kind, c.kind);
    EXPECT_EQ(binding.reason, c.reason);
  }
}

TEST(PortBinding, SomethingAtPathSeesDevicesAndLinksButNotMissingNames) {
  kestrel_test::TemporaryDirectory scratch{"kestrel-binding"};
  ASSERT_FALSE(scratch.path().empty());
  // A link whose device is gone (an adapter unplugged) is still something.
  const std::string link = scratch.PathOf("ttyRadio");
  ASSERT_EQ(symlink("/nonexistent-kestrel-path/ttyUSB0", link.c_str()), 0);
  EXPECT_TRUE(SomethingAtPath(link));
  EXPECT_TRUE(SomethingAtPath("/dev/null"));
  EXPECT_TRUE(SomethingAtPath("/"));
  EXPECT_FALSE(SomethingAtPath("/dev/null/below-a-device"));
  EXPECT_FALSE(SomethingAtPath("/nonexistent-kestrel-path/ttyS0"));
}

}  // namespace
}  // namespace platform

// The radio commands' options: which rig (--rig over $KESTREL_RIG over the
// default), the values --rig, --mode and --bandwidth take, and the codes
// the names stand for, which are the program's mode and bandwidth codes.
#include "tools/kestrel_stm/rig_options.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel_stm {
namespace {

constexpr OptionSpec kRigOption{OptionId::kRig, "--rig", "BINDING", "", NotARigBinding};
constexpr OptionSpec kModeOption{OptionId::kMode, "--mode", "MODE", "", NotARigMode};

TEST(RigOptions, TheRigIsTheLastRigOptionElseTheVariableElseTheDefault) {
  Invocation none;
  none.options = {{&kModeOption, "usb"}};
  Invocation one;
  one.options = {{&kRigOption, "rigctld:radio.local"}};
  Invocation two;
  two.options = {{&kRigOption, "rigctld:one"}, {&kModeOption, "am"}, {&kRigOption, "hamlib:1:x"}};
  const struct {
    const Invocation* invocation;
    const char* variable;
    const char* binding;
  } cases[] = {
      {&none, nullptr, "rigctld:localhost:4532"},
      {&none, "", "rigctld:localhost:4532"},
      {&none, "hamlib:3073:/dev/ttyUSB0:19200", "hamlib:3073:/dev/ttyUSB0:19200"},
      {&one, nullptr, "rigctld:radio.local"},
      {&one, "hamlib:1:/dev/null", "rigctld:radio.local"},
      {&two, "rigctld:elsewhere", "hamlib:1:x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binding);
    EXPECT_EQ(ChosenRigBinding(*c.invocation, c.variable), c.binding);
  }
}

TEST(RigOptions, TheValuesEachOptionTakes) {
  const std::string not_a_binding = " is not rigctld:HOST[:PORT] or hamlib:MODEL:DEVICE[:SPEED]";
  const struct {
    std::string (*check)(std::string_view);
    const char* value;
    std::string why;  // "" when it is a value of the option
  } cases[] = {
      {NotARigBinding, "rigctld:localhost", ""},
      {NotARigBinding, "rigctld:127.0.0.1:4532", ""},
      {NotARigBinding, "rigctld:[::1]:4533", ""},
      {NotARigBinding, "hamlib:3073:/dev/ttyUSB0:19200", ""},
      {NotARigBinding, "hamlib:1:/dev/null", ""},
      {NotARigBinding, "rigctld:", "\"rigctld:\"" + not_a_binding},
      {NotARigBinding, "rigctld:host:70000", "\"rigctld:host:70000\"" + not_a_binding},
      {NotARigBinding, "hamlib:x:/dev/ttyS0", "\"hamlib:x:/dev/ttyS0\"" + not_a_binding},
      {NotARigBinding, "localhost:4532", "\"localhost:4532\"" + not_a_binding},
      {NotARigBinding, "sim", "\"sim\"" + not_a_binding},
      {NotARigMode, "USB", ""},
      {NotARigMode, "am", ""},
      {NotARigMode, "Fax", ""},
      {NotARigMode, "SAM", "\"SAM\" is not AM, USB, LSB, CW, FM, RTTY or FAX"},
      {NotARigMode, "", "\"\" is not AM, USB, LSB, CW, FM, RTTY or FAX"},
      {NotABandwidth, "wide", ""},
      {NotABandwidth, "INTER", ""},
      {NotABandwidth, "Narr", ""},
      {NotABandwidth, "aux", "\"aux\" is not wide, inter or narr"},
      {NotABandwidth, "narrow", "\"narrow\" is not wide, inter or narr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.check(c.value), c.why);
  }
}

TEST(RigOptions, NamesStandForTheProgramsModeAndBandwidthCodes) {
  const char* modes[] = {"rtty", "cw", "usb", "lsb", "am", "fm", "fax"};
  for (int code = 0; code < 7; ++code) EXPECT_EQ(ModeCodeOf(modes[code]), code) << modes[code];
  EXPECT_EQ(ModeCodeOf("WFM"), -1);
  const char* bandwidths[] = {"wide", "inter", "narr"};
  for (int code = 0; code < 3; ++code) {
    EXPECT_EQ(BandwidthCodeOf(bandwidths[code]), code) << bandwidths[code];
  }
  EXPECT_EQ(BandwidthCodeOf("Aux"), -1);
}

}  // namespace
}  // namespace kestrel_stm

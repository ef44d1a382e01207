// The two descriptions a Hamlib client reads of the receiver, in full, as
// rigctld gives them: they are made from the receiver's record, and a client
// that has read them once must read the same again.
#include <gtest/gtest.h>

#include <string>

#include "receiver/rigctl_protocol.h"

namespace {

using receiver::rigctl::Answer;
using receiver::rigctl::Command;
using receiver::rigctl::ParseRequestLine;
using receiver::rigctl::SignalMeter;

std::string Described(const std::string& line, const SignalMeter& meter) {
  std::string text;
  for (const Command& command : ParseRequestLine(line)) text += Answer(command, {}, meter);
  return text;
}

const std::string kDumpState =
    "1\n"
    "2\n"
    "0\n"
    "90000.000000 456000000.000000 0x803f -1 -1 0x1 0x1\n"
    "0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0\n"
    "0x803f 10\n"
    "0 0\n"
    "0x803f 2400\n"
    "0x803f 6000\n"
    "0x803f 500\n"
    "0x803f 250\n"
    "0 0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "\n"
    "20 \n"
    "0x0\n"
    "0x0\n"
    "0x20002\n"
    "0x20002\n"
    "0x0\n"
    "0x0\n"
    "vfo_ops=0x0\n"
    "ptt_type=0x0\n"
    "targetable_vfo=0x0\n"
    "has_set_vfo=1\n"
    "has_get_vfo=1\n"
    "has_set_freq=1\n"
    "has_get_freq=1\n"
    "has_set_conf=0\n"
    "has_get_conf=0\n"
    "has_power2mW=0\n"
    "has_mW2power=0\n"
    "timeout=5000\n"
    "rig_model=2\n"
    "rigctld_version=Kestrel\n"
    "agc_levels=0=OFF 2=FAST 3=SLOW\n"
    "done\n";

const std::string kDumpCaps =
    "Caps dump for model: 2\n"
    "Model name:\tKestrel\n"
    "Mfg name:\tKestrel\n"
    "Backend version:\t1.0\n"
    "Backend copyright:\tKestrel\n"
    "Backend status:\tStable\n"
    "Rig type:\tReceiver\n"
    "PTT type:\tNone\n"
    "DCD type:\tNone\n"
    "Port type:\tNetwork link\n"
    "Has targetable VFO: N\n"
    "Has async data support: N\n"
    "Announce: 0x0\n"
    "Max RIT: -0.0kHz/+0.0kHz\n"
    "Max XIT: -0.0kHz/+0.0kHz\n"
    "Max IF-SHIFT: -0.0kHz/+0.0kHz\n"
    "Preamp: None\n"
    "Attenuator: 20dB\n"
    "AGC levels: 0=OFF 2=FAST 3=SLOW\n"
    "Get level: ATT(0..0/0) AGC(0..0/0) \n"
    "Set level: ATT(0..0/0) AGC(0..0/0) \n"
    "Mode list: AM CW USB LSB RTTY FM FAX \n"
    "VFO list: VFOA \n"
    "Number of banks:\t0\n"
    "Memory name desc size:\t0\n"
    "TX ranges #1 for Kestrel:\n"
    "RX ranges #1 for Kestrel:\n"
    "\t90000 Hz - 456000000 Hz\n"
    "\t\tVFO list: VFOA \n"
    "\t\tMode list: AM CW USB LSB RTTY FM FAX \n"
    "Tuning steps:\n"
    "\t10 Hz:   \tAM CW USB LSB RTTY FM FAX \n"
    "Bandwidths:\n"
    "\tAM\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tCW\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tUSB\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tLSB\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tRTTY\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tFM\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "\tFAX\tNormal: 2.4000 kHz,\tNarrow: 500.0 Hz,\tWide: 6.0000 kHz\n"
    "Can set Frequency:\tY\n"
    "Can get Frequency:\tY\n"
    "Can set Mode:\tY\n"
    "Can get Mode:\tY\n"
    "Can set VFO:\tY\n"
    "Can get VFO:\tY\n"
    "Can set PTT:\tN\n"
    "Can get PTT:\tY\n"
    "Can get DCD:\tN\n"
    "Can set Split VFO:\tN\n"
    "Can get Split VFO:\tY\n"
    "Can set Power Stat:\tN\n"
    "Can get Power Stat:\tY\n"
    "Can set Level:\tY\n"
    "Can get Level:\tY\n"
    "Can set Mem:\tY\n"
    "Can get Mem:\tY\n"
    "\n"
    "Overall backend warnings: 0\n";

TEST(RigctlDescriptionsTest, DumpStateAndDumpCapsAreWhatTheyWere) {
  const SignalMeter none;
  const SignalMeter read{SignalMeter::State::kRead, -12};
  EXPECT_EQ(Described("\\dump_state", none), kDumpState);
  // rigctld ends the capabilities with a report of success.
  EXPECT_EQ(Described("\\dump_caps", none), kDumpCaps + "RPRT 0\n");
  std::string state_with_meter = kDumpState;
  state_with_meter.replace(state_with_meter.find("\n0x20002\n0x20002\n"), 17,
                           "\n0x40020002\n0x20002\n");
  EXPECT_EQ(Described("\\dump_state", read), state_with_meter);
  std::string caps_with_meter = kDumpCaps;
  caps_with_meter.replace(caps_with_meter.find("AGC(0..0/0) \nSet"), 12,
                          "AGC(0..0/0) STRENGTH(0..0/0) ");
  EXPECT_EQ(Described("\\dump_caps", read), caps_with_meter + "RPRT 0\n");
}

}  // namespace

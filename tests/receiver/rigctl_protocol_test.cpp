// The rigctl protocol in tables: request lines and the exact text of their
// answers (the layouts rigctld prints), what a set asks for, the mode and
// passband mapping, the lines that are refused, and the S-meter of a radio
// that has one.
#include "receiver/rigctl_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using receiver::Settings;
using receiver::rigctl::Answer;
using receiver::rigctl::Command;
using receiver::rigctl::Op;
using receiver::rigctl::ParseRequestLine;
using receiver::rigctl::SignalMeter;

// The receiver on 7120.00 kHz in USB with the Inter bandwidth, the fast
// AGC, no attenuation, on memory channel 17.
Settings Believed() {
  Settings s{};
  s.frequency = 7120.0;
  s.mode = 2;
  s.bandwidth = 1;
  s.gain = 1;
  s.channel = 17;
  return s;
}

// Every answer of a line, joined.
std::string Answers(const std::string& line, const Settings& believed = Believed(),
                    const SignalMeter& meter = {}) {
  std::string text;
  for (const Command& command : ParseRequestLine(line)) text += Answer(command, believed, meter);
  return text;
}

// The one command of a line that holds a set that can be carried out.
Command OneSet(const std::string& line, Op op) {
  const std::vector<Command> commands = ParseRequestLine(line);
  EXPECT_EQ(commands.size(), 1u) << line;
  if (commands.empty()) return Command{};
  EXPECT_EQ(commands[0].op, op) << line;
  EXPECT_EQ(commands[0].status, 0) << line;
  return commands[0];
}

TEST(RigctlProtocolTest, AnswersHaveTheLayoutsOfRigctld) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      // The default protocol: values alone, one a line; a set is its code.
      {"f", "7120000\n"},
      {"\\get_freq", "7120000\n"},
      {"m", "USB\n2400\n"},
      {"\\get_mode", "USB\n2400\n"},
      {"v", "VFOA\n"},
      {"s", "0\nVFOA\n"},
      {"t", "0\n"},
      {"\\chk_vfo", "0\n"},
      {"\\get_powerstat", "1\n"},
      {"\\get_lock_mode", "0\nRPRT 0\n"},
      {"F 9410000", "RPRT 0\n"},
      {"\\set_freq 9410000", "RPRT 0\n"},
      {"F 9410000.000000", "RPRT 0\n"},
      {"M AM 6000", "RPRT 0\n"},
      {"\\set_mode LSB 0", "RPRT 0\n"},
      {"V VFOA", "RPRT 0\n"},
      {"T 0", "RPRT 0\n"},
      {"q", "RPRT 0\n"},
      {"M ?", "AM CW USB LSB RTTY FM FAX \nRPRT 0\n"},
      // Levels: the value alone, Hamlib's AGC level or the attenuation in dB.
      {"l AGC", "2\n"},
      {"\\get_level AGC", "2\n"},
      {"l agc", "2\n"},
      {"l ATT", "0\n"},
      {"L AGC 3", "RPRT 0\n"},
      {"\\set_level ATT 20", "RPRT 0\n"},
      {"L ATT 0", "RPRT 0\n"},
      // The memory channel.
      {"e", "17\n"},
      {"\\get_mem", "17\n"},
      {"E 5", "RPRT 0\n"},
      {"\\set_mem 199", "RPRT 0\n"},
      // An optional VFO argument, with or without.
      {"F VFOA 9410000", "RPRT 0\n"},
      {"F currVFO 9410000", "RPRT 0\n"},
      {"f VFOA", "7120000\n"},
      {"m currVFO", "USB\n2400\n"},
      {"M VFOA CW 500", "RPRT 0\n"},
      {"l VFOA AGC", "2\n"},
      {"L currVFO AGC 0", "RPRT 0\n"},
      {"e VFOA", "17\n"},
      {"E VFOA 5", "RPRT 0\n"},
      // Hamlib's other names of the one VFO a receiver has.
      {"f Main", "7120000\n"},
      {"f MainA", "7120000\n"},
      {"f RX", "7120000\n"},
      {"f VFO", "7120000\n"},
      {"F Main 9410000", "RPRT 0\n"},
      {"m MainA", "USB\n2400\n"},
      {"l RX ATT", "0\n"},
      {"E VFO 5", "RPRT 0\n"},
      {"V Main", "RPRT 0\n"},
      {"V MainA", "RPRT 0\n"},
      {"V RX", "RPRT 0\n"},
      {"V VFO", "RPRT 0\n"},
      {"+f MainA", "get_freq: MainA\nFrequency: 7120000\nRPRT 0\n"},
      // Several commands on one line.
      {"f m v", "7120000\nUSB\n2400\nVFOA\n"},
      {"F 7000000 f", "RPRT 0\n7120000\n"},
      {"l AGC l ATT e", "2\n0\n17\n"},
      {"  f \t m\r", "7120000\nUSB\n2400\n"},
      // The extended reply: "+" separates records by line ends, other marks
      // put the whole reply on one line.
      {"+f", "get_freq:\nFrequency: 7120000\nRPRT 0\n"},
      {"+\\get_freq", "get_freq:\nFrequency: 7120000\nRPRT 0\n"},
      {"+m", "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n"},
      {";m", "get_mode:;Mode: USB;Passband: 2400;RPRT 0\n"},
      {"|m", "get_mode:|Mode: USB|Passband: 2400|RPRT 0\n"},
      {",f", "get_freq:,Frequency: 7120000,RPRT 0\n"},
      {"+F 7100000", "set_freq: 7100000\nRPRT 0\n"},
      {"+F VFOA 7100000", "set_freq: VFOA 7100000\nRPRT 0\n"},
      {";M USB 2400", "set_mode: USB 2400;RPRT 0\n"},
      {"+v", "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
      {"+s", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n"},
      {"+t", "get_ptt:\nPTT: 0\nRPRT 0\n"},
      {"+\\get_powerstat", "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
      {"+\\get_lock_mode", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
      {"+\\chk_vfo", "ChkVFO: 0\n"},
      {"+l AGC", "get_level: AGC\n2\nRPRT 0\n"},
      {";l ATT", "get_level: ATT;0;RPRT 0\n"},
      {"+L AGC 3", "set_level: AGC 3\nRPRT 0\n"},
      {"+e", "get_mem:\nMemory#: 17\nRPRT 0\n"},
      {"+E 5", "set_mem: 5\nRPRT 0\n"},
      {"+f m", "get_freq:\nFrequency: 7120000\nRPRT 0\nUSB\n2400\n"},
      {"f +m", "7120000\nget_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n"},
      {"+ f", "get_freq:\nFrequency: 7120000\nRPRT 0\n"},
      // The lists go under the name of the set they are written as.
      {"+M ?", "set_mode: ?\nAM CW USB LSB RTTY FM FAX \nRPRT 0\n"},
      {";\\set_mode ?", "set_mode: ?;AM CW USB LSB RTTY FM FAX \nRPRT 0\n"},
      {"+V ?", "set_vfo: ?\nVFOA \nRPRT 0\n"},
      {"+\\set_vfo ?", "set_vfo: ?\nVFOA \nRPRT 0\n"},
      // Nothing asked, nothing answered.
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Answers(c.line), c.answer) << "line: " << c.line;
}

TEST(RigctlProtocolTest, WhatTheReceiverCannotDoOrTheLineCannotSayIsRefused) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      // Not served: RPRT -11, and the unknown command takes the rest of its line.
      {"X", "RPRT -11\n"},
      {"U NB 1 f", "RPRT -11\n"},
      {"\\set_func NB 1", "RPRT -11\n"},
      {"f \\foo f", "7120000\nRPRT -11\n"},
      {"_", "RPRT -11\n"},
      {"#f", "RPRT -11\n"},
      {"\\get_freq2", "RPRT -11\n"},
      // A receiver never transmits and has one VFO.
      {"T 1", "RPRT -11\n"},
      {"+T 1", "set_ptt: 1\nRPRT -11\n"},
      {"V VFOB", "RPRT -11\n"},
      {"f VFOB", "RPRT -11\n"},
      {"F VFOB 7000000", "RPRT -11\n"},
      {"M WFM 0", "RPRT -11\n"},
      {"M DSB 0", "RPRT -11\n"},
      {"e VFOB", "RPRT -11\n"},
      // Levels it lacks, and AGC levels other than slow, fast and off.
      {"l AF", "RPRT -11\n"},
      {"l STRENGTH", "RPRT -11\n"},
      {"L AF 0.5", "RPRT -11\n"},
      {"\\set_level RF 0.5", "RPRT -11\n"},
      {"L AGC 1", "RPRT -11\n"},
      {"L AGC 6", "RPRT -11\n"},
      {"L AGC 9", "RPRT -11\n"},
      // Bad arguments: RPRT -1.
      {"F abc", "RPRT -1\n"},
      {"+F abc", "set_freq: abc\nRPRT -1\n"},
      {"F", "RPRT -1\n"},
      {"F nan", "RPRT -1\n"},
      {"F inf", "RPRT -1\n"},
      {"F 7000000x", "RPRT -1\n"},
      {"F 89990", "RPRT -1\n"},
      {"F 456000010", "RPRT -1\n"},
      {"F -5", "RPRT -1\n"},
      {"M FOO 0", "RPRT -1\n"},
      {"M USB", "RPRT -1\n"},
      {"M USB x", "RPRT -1\n"},
      {"M USB -2", "RPRT -1\n"},
      {"V Left", "RPRT -1\n"},
      {"T 5", "RPRT -1\n"},
      {"l", "RPRT -1\n"},
      {"L AGC", "RPRT -1\n"},
      {"L AGC x", "RPRT -1\n"},
      {"L AGC 2.5", "RPRT -1\n"},
      {"L AGC 10", "RPRT -1\n"},
      {"L AGC -1", "RPRT -1\n"},
      {"L AGC nan", "RPRT -1\n"},
      {"L ATT 10", "RPRT -1\n"},
      {"L ATT -20", "RPRT -1\n"},
      {"+L ATT 10", "set_level: ATT 10\nRPRT -1\n"},
      {"E", "RPRT -1\n"},
      {"E 200", "RPRT -1\n"},
      {"E -1", "RPRT -1\n"},
      {"E 1.5", "RPRT -1\n"},
      {"E x", "RPRT -1\n"},
      // Control bytes, a NUL, bytes beyond ASCII: the whole line is dropped.
      {"f\x01", "RPRT -1\n"},
      {"\x7F", "RPRT -1\n"},
      {"f m \xC3\xA9", "RPRT -1\n"},
      {"\x1B[A", "RPRT -1\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Answers(c.line), c.answer) << "line: " << c.line;
  EXPECT_EQ(Answers(std::string("f\0m", 3)), "RPRT -1\n");
}

TEST(RigctlProtocolTest, SetFrequencyIsReadInTenHertzSteps) {
  const struct {
    const char* line;
    double khz;
  } cases[] = {
      {"F 9410000", 9410.0},     {"F 9410000.000000", 9410.0}, {"F 7.1e6", 7100.0},
      {"F 7100005", 7100.01},    {"F 7100004.9", 7100.0},      {"F 90000", 90.0},
      {"F 456000000", 456000.0}, {"F 15770010", 15770.01},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneSet(c.line, Op::kSetFreq).frequency_khz, c.khz) << c.line;
  }
}

TEST(RigctlProtocolTest, ModesAndPassbandsMapByTheTable) {
  const struct {
    const char* line;
    int mode;
    int bandwidth;  // -1: kept
  } cases[] = {
      // 0: the normal passband, Inter in every mode.
      {"M RTTY 0", 0, 1},   {"M CW 0", 1, 1},     {"M USB 0", 2, 1},    {"M LSB 0", 3, 1},
      {"M AM 0", 4, 1},     {"M FM 0", 5, 1},     {"M FAX 0", 6, 1},    {"M RTTYR 0", 0, 1},
      {"M CWR 0", 1, 1},    {"M PKTUSB 0", 2, 1}, {"M PKTLSB 0", 3, 1}, {"M ECSSUSB 0", 2, 1},
      {"M SAM 0", 4, 1},    {"M AMS 0", 4, 1},    {"M SAH 0", 4, 1},    {"M PKTFM 0", 5, 1},
      {"M usb 0", 2, 1},    {"M AM -1", 4, -1},   {"M AM 6000", 4, 0},  {"M AM 9000", 4, 0},
      {"M AM 4200", 4, 0},  {"M AM 4100", 4, 1},  {"M USB 2400", 2, 1}, {"M USB 2700", 2, 1},
      {"M USB 1450", 2, 1}, {"M USB 1449", 2, 2}, {"M CW 500", 1, 2},   {"M CW 375", 1, 2},
      {"M CW 374", 1, 3},   {"M CW 250", 1, 3},   {"M CW 1", 1, 3},     {"M USB 2400.5", 2, 1},
  };
  for (const auto& c : cases) {
    const Command command = OneSet(c.line, Op::kSetMode);
    EXPECT_EQ(command.mode, c.mode) << c.line;
    EXPECT_EQ(command.bandwidth, c.bandwidth) << c.line;
  }
}

TEST(RigctlProtocolTest, LevelsAndChannelsMapByTheTable) {
  const struct {
    const char* line;
    receiver::rigctl::Level level;
    int value;  // the gain or attenuator asked for
  } cases[] = {
      {"L AGC 3", receiver::rigctl::Level::kGain, 0},
      {"L AGC 2", receiver::rigctl::Level::kGain, 1},
      {"L AGC 0", receiver::rigctl::Level::kGain, 2},
      {"L AGC 3.0", receiver::rigctl::Level::kGain, 0},
      {"L ATT 0", receiver::rigctl::Level::kAttenuator, 0},
      {"L ATT 20", receiver::rigctl::Level::kAttenuator, 1},
  };
  for (const auto& c : cases) {
    const Command command = OneSet(c.line, Op::kSetLevel);
    EXPECT_EQ(command.level, c.level) << c.line;
    const int value = c.level == receiver::rigctl::Level::kGain ? command.gain : command.attenuator;
    EXPECT_EQ(value, c.value) << c.line;
  }
  for (int channel : {0, 7, 199}) {
    EXPECT_EQ(OneSet("E " + std::to_string(channel), Op::kSetMem).channel, channel);
  }
  // Read back: each gain as its AGC level, the attenuator as 0 or its step,
  // and a value the receiver reported that has no name is not passed off as one.
  const char* const agc[] = {"3\n", "2\n", "0\n"};
  for (std::uint8_t gain = 0; gain < 3; ++gain) {
    Settings s = Believed();
    s.gain = gain;
    EXPECT_EQ(Answers("l AGC", s), agc[gain]);
  }
  Settings s = Believed();
  s.attenuator = 1;
  EXPECT_EQ(Answers("l ATT", s), "20\n");
  s.gain = 9;
  s.attenuator = 9;
  EXPECT_EQ(Answers("l AGC l ATT", s), "RPRT -8\nRPRT -8\n");
  s.channel = 0;
  EXPECT_EQ(Answers("e", s), "0\n");
}

TEST(RigctlProtocolTest, GetModeNamesEveryModeAndPassband) {
  const char* const names[] = {"RTTY", "CW", "USB", "LSB", "AM", "FM", "FAX"};
  const char* const passbands[] = {"6000", "2400", "500", "250"};
  for (std::uint8_t mode = 0; mode < 7; ++mode) {
    for (std::uint8_t bandwidth = 0; bandwidth < 4; ++bandwidth) {
      Settings s = Believed();
      s.mode = mode;
      s.bandwidth = bandwidth;
      EXPECT_EQ(Answers("m", s), std::string(names[mode]) + "\n" + passbands[bandwidth] + "\n");
    }
  }
  // A value the receiver reported that has no name is not passed off as one.
  Settings odd = Believed();
  odd.mode = 8;
  EXPECT_EQ(Answers("m", odd), "RPRT -8\n");
  odd = Believed();
  odd.bandwidth = 9;
  EXPECT_EQ(Answers("+m", odd), "get_mode:\nRPRT -8\n");
}

TEST(RigctlProtocolTest, GetFrequencyIsWholeHertzAndZeroBeforeAnyTuning) {
  const struct {
    double khz;
    const char* answer;
  } cases[] = {{7120.0, "7120000\n"}, {15770.01, "15770010\n"},
               {90.0, "90000\n"},     {456000.0, "456000000\n"},
               {0.0, "0\n"},          {receiver::EmptyReal, "0\n"},
               {-12.5, "0\n"}};
  for (const auto& c : cases) {
    Settings s = Believed();
    s.frequency = c.khz;
    EXPECT_EQ(Answers("f", s), c.answer) << c.khz;
  }
}

// What Hamlib's network rig reads when it opens: protocol version 1, the
// lists ending in zeros, the key=value lines and "done".
TEST(RigctlProtocolTest, DumpStateDescribesAReceiveOnlyRig) {
  const std::string state = Answers("\\dump_state");
  ASSERT_GE(state.size(), 6u);
  EXPECT_EQ(state.substr(0, 2), "1\n");
  EXPECT_EQ(state.substr(state.size() - 5), "done\n");
  EXPECT_NE(state.find("\n90000.000000 456000000.000000 0x803f -1 -1 0x1 0x1\n0 0 0 0 0 0 0\n"
                       "0 0 0 0 0 0 0\n"),
            std::string::npos)
      << "one receive range, no transmit range";
  EXPECT_NE(state.find("\nptt_type=0x0\n"), std::string::npos);
  EXPECT_NE(state.find("\nhas_set_freq=1\n"), std::string::npos);
  EXPECT_NE(state.find("\n0x803f 2400\n0x803f 6000\n0x803f 500\n0x803f 250\n0 0\n"),
            std::string::npos)
      << "every mode's passbands, the normal one (Inter) first";
  EXPECT_NE(state.find("\n\n20 \n0x0\n0x0\n0x20002\n0x20002\n"), std::string::npos)
      << "no preamplifier, the attenuator's one step, AGC and ATT read and set";
  const std::string extended = Answers("+\\dump_state");
  EXPECT_EQ(extended, "dump_state:\n" + state + "RPRT 0\n");
  const std::string caps = Answers("\\dump_caps");
  EXPECT_NE(caps.find("Mode list: AM CW USB LSB RTTY FM FAX \n"), std::string::npos);
  EXPECT_NE(caps.find("Can set PTT:\tN\n"), std::string::npos);
  EXPECT_EQ(caps.substr(caps.size() - 7), "RPRT 0\n");
}

// The S-meter where the far end has one: read, not read yet, or none (the
// receiver's own family); the levels listed and described with it.
TEST(RigctlProtocolTest, TheSMeterIsAnsweredWhereTheFarEndHasOne) {
  const SignalMeter none;
  const SignalMeter not_read{SignalMeter::State::kNotRead, 0};
  const SignalMeter s7{SignalMeter::State::kRead, -12};
  const SignalMeter over{SignalMeter::State::kRead, 20};
  const struct {
    std::string line;
    SignalMeter meter;
    std::string answer;
  } cases[] = {
      {"l STRENGTH", s7, "-12\n"},
      {"\\get_level STRENGTH", over, "20\n"},
      {"l VFOA strength", s7, "-12\n"},
      {"+l STRENGTH", s7, "get_level: STRENGTH\n-12\nRPRT 0\n"},
      {"l STRENGTH", not_read, "RPRT -9\n"},
      {"l STRENGTH", none, "RPRT -11\n"},
      {"+l STRENGTH", none, "get_level: STRENGTH\nRPRT -11\n"},
      {"L STRENGTH 0", s7, "RPRT -11\n"},
      {"l ?", s7, "ATT AGC STRENGTH \n"},
      {"l ?", not_read, "ATT AGC STRENGTH \n"},
      {"l ?", none, "ATT AGC \n"},
      {"+l ?", s7, "get_level: ?\nATT AGC STRENGTH \nRPRT 0\n"},
      {"L ?", s7, "ATT AGC \nRPRT 0\n"},
      {"l STRENGTH l AGC", s7, "-12\n2\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Answers(c.line, Believed(), c.meter), c.answer) << c.line;
  }

  const std::string read_and_set = "\n\n20 \n0x0\n0x0\n0x20002\n0x20002\n";
  const std::string strength_read = "\n\n20 \n0x0\n0x0\n0x40020002\n0x20002\n";
  EXPECT_NE(Answers("\\dump_state", Believed(), none).find(read_and_set), std::string::npos);
  for (const SignalMeter& meter : {not_read, s7}) {
    const std::string state = Answers("\\dump_state", Believed(), meter);
    EXPECT_NE(state.find(strength_read), std::string::npos) << "STRENGTH read, not set";
    EXPECT_EQ(state.size(), Answers("\\dump_state").size() + 3);
    EXPECT_NE(Answers("\\dump_caps", Believed(), meter)
                  .find("\nGet level: ATT(0..0/0) AGC(0..0/0) STRENGTH(0..0/0) \n"
                        "Set level: ATT(0..0/0) AGC(0..0/0) \n"),
              std::string::npos);
  }
  EXPECT_NE(Answers("\\dump_caps").find("\nGet level: ATT(0..0/0) AGC(0..0/0) \n"),
            std::string::npos);
}

}  // namespace

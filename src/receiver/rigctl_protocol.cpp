#include "receiver/rigctl_protocol.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/letters.h"
#include "receiver/capabilities.h"
#include "receiver/receiver_facts.h"

namespace receiver::rigctl {

namespace {

// ---- The commands served ----

struct CommandForm {
  char letter;  // 0: only the long name
  std::string_view name;
  Op op;
  bool takes_vfo;  // an optional VFO argument may come first
  int arguments;
};

constexpr CommandForm kCommands[] = {
    {'f', "get_freq", Op::kGetFreq, true, 0},
    {'F', "set_freq", Op::kSetFreq, true, 1},
    {'m', "get_mode", Op::kGetMode, true, 0},
    {'M', "set_mode", Op::kSetMode, true, 2},
    {'l', "get_level", Op::kGetLevel, true, 1},
    {'L', "set_level", Op::kSetLevel, true, 2},
    {'e', "get_mem", Op::kGetMem, true, 0},
    {'E', "set_mem", Op::kSetMem, true, 1},
    {'v', "get_vfo", Op::kGetVfo, false, 0},
    {'V', "set_vfo", Op::kSetVfo, false, 1},
    {'s', "get_split_vfo", Op::kGetSplitVfo, true, 0},
    {'t', "get_ptt", Op::kGetPtt, true, 0},
    {'T', "set_ptt", Op::kSetPtt, true, 1},
    {0, "chk_vfo", Op::kCheckVfo, false, 0},
    {0, "dump_state", Op::kDumpState, false, 0},
    {0, "get_powerstat", Op::kGetPowerStat, false, 0},
    {0, "get_lock_mode", Op::kGetLockMode, false, 0},
    {'1', "dump_caps", Op::kDumpCaps, false, 0},
    {'q', "quit", Op::kQuit, false, 0},
    {'Q', "quit", Op::kQuit, false, 0},
};

const CommandForm* FindCommand(std::string_view token) {
  for (const CommandForm& form : kCommands) {
    if (token.size() == 1 && token[0] == form.letter) return &form;
    if (token.size() == form.name.size() + 1 && token[0] == '\\' && token.substr(1) == form.name) {
      return &form;
    }
  }
  return nullptr;
}

// ---- Modes ----

constexpr std::uint8_t kNoMode = 0xFF;  // a Hamlib mode this receiver does not have

struct ModeName {
  std::string_view name;
  std::uint8_t mode;
};

// The receiver's own seven first, in the order of its mode numbers.
constexpr ModeName kModes[] = {
    {"RTTY", 0},         {"CW", 1},         {"USB", 2},
    {"LSB", 3},          {"AM", 4},         {"FM", 5},
    {"FAX", 6},          {"RTTYR", 0},      {"CWR", 1},
    {"CWN", 1},          {"PKTUSB", 2},     {"ECSSUSB", 2},
    {"ISBUSB", 2},       {"PKTLSB", 3},     {"ECSSLSB", 3},
    {"ISBLSB", 3},       {"AMS", 4},        {"SAM", 4},
    {"SAL", 4},          {"SAH", 4},        {"AMN", 4},
    {"PKTAM", 4},        {"FMN", 5},        {"PKTFM", 5},
    {"PKTFMN", 5},       {"WFM", kNoMode},  {"DSB", kNoMode},
    {"PSK", kNoMode},    {"PSKR", kNoMode}, {"P25", kNoMode},
    {"D-STAR", kNoMode}, {"DPMR", kNoMode}, {"NXDN-VN", kNoMode},
    {"NXDN-N", kNoMode}, {"DCR", kNoMode},  {"DD", kNoMode},
    {"C4FM", kNoMode},   {"SPEC", kNoMode}, {"IQ", kNoMode},
};

// A receiver mode's Hamlib name.
std::string_view HamlibModeName(std::uint8_t mode) {
  return mode < kModeCount ? kModes[mode].name : std::string_view();
}

// Hamlib's names of the receiver's own modes are the receiver's labels.
constexpr bool ModesAsLabelled() {
  for (std::size_t mode = 0; mode < kModeCount; ++mode) {
    if (kModes[mode].name != kFacts.modes[mode].label || kModes[mode].mode != mode) return false;
  }
  return true;
}
static_assert(ModesAsLabelled());

// A bandwidth's passband in Hz.
constexpr int PassbandHz(std::uint8_t bandwidth) {
  return kFacts.bandwidths[bandwidth].meaning;
}
// The normal bandwidth of every mode.
constexpr std::uint8_t kNormalBandwidth = 1;

// The bandwidth whose passband is nearest to `hertz` (more than 0).
std::uint8_t NearestBandwidth(long hertz) {
  std::uint8_t nearest = 0;
  for (std::uint8_t b = 1; b < kBandwidthCount; ++b) {
    if (std::labs(hertz - PassbandHz(b)) < std::labs(hertz - PassbandHz(nearest))) nearest = b;
  }
  return nearest;
}

const ModeName* FindMode(std::string_view token) {
  for (const ModeName& m : kModes) {
    if (platform::SameIgnoringCase(token, m.name)) return &m;
  }
  return nullptr;
}

// ---- Levels ----

// Hamlib's AGC level (its enum agc_level_e) of a gain.
constexpr int AgcOfGain(std::uint8_t gain) {
  return kFacts.gains[gain].meaning;
}
// Hamlib's AGC levels run from 0 (off) to this one.
constexpr int kHighestAgcLevel = 9;
// The attenuation of the attenuator, in dB, as the one step Hamlib is told of.
constexpr int kAttenuatorDb = kFacts.attenuators[1].meaning;
static_assert(kAttenuatorCount == 2 && kFacts.attenuators[0].meaning == 0);

// ---- VFOs ----

// The names by which a client means the receiver's one VFO.
constexpr std::string_view kOurVfos[] = {"VFOA", "currVFO", "VFO", "Main", "MainA", "RX"};
// Hamlib's other VFO names: understood, but this receiver has none of them.
constexpr std::string_view kOtherVfos[] = {"VFOB",  "VFOC", "MEM",  "Sub",  "TX",  "MainB",
                                           "MainC", "SubA", "SubB", "SubC", "None"};

bool IsOurVfo(std::string_view token) {
  for (std::string_view name : kOurVfos) {
    if (platform::SameIgnoringCase(token, name)) return true;
  }
  return false;
}

bool IsOtherVfo(std::string_view token) {
  for (std::string_view name : kOtherVfos) {
    if (platform::SameIgnoringCase(token, name)) return true;
  }
  return false;
}

// ---- Reading a line ----

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Only printable ASCII and blanks belong in a request line.
bool PlainText(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsBlank(c) && (byte < 0x20 || byte > 0x7E)) return false;
  }
  return true;
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The separator a leading punctuation mark asks for, or 0 when the token
// does not start with one. "\" starts a long name; "?", "_" and "#" mean
// other things to rigctl and start no extended reply.
char ExtendedSeparator(std::string_view token) {
  if (token.empty()) return 0;
  const char c = token[0];
  const bool punctuation = (c >= '!' && c <= '/') || (c >= ':' && c <= '@') ||
                           (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
  if (!punctuation || c == '\\' || c == '?' || c == '_' || c == '#') return 0;
  return c == '+' ? '\n' : c;
}

// A whole token as a finite number.
bool ReadNumber(std::string_view token, double& value) {
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  return error == std::errc() && stop == end && std::isfinite(value);
}

void ReadFrequency(std::string_view token, Command& command) {
  double hertz = 0;
  if (!ReadNumber(token, hertz)) {
    command.status = kInvalid;
    return;
  }
  // The receiver tunes in steps of kFacts.tuning_step_hz; the frequency is
  // kept in hundredths of a kHz.
  static_assert(kFacts.tuning_step_hz == 10, "a step is a hundredth of a kHz");
  const double tens = std::round(hertz / kFacts.tuning_step_hz);
  if (tens < kCapabilities.lowest_sent_khz * 100.0 || tens > kCapabilities.highest_khz * 100.0) {
    command.status = kInvalid;
    return;
  }
  command.frequency_khz = tens / 100.0;
}

void ReadMode(std::string_view mode_token, std::string_view passband_token, Command& command) {
  const ModeName* mode = FindMode(mode_token);
  double passband = 0;
  if (mode == nullptr || !ReadNumber(passband_token, passband) || passband < -1.0 ||
      passband > 1e9) {
    command.status = kInvalid;
    return;
  }
  if (mode->mode == kNoMode) {
    command.status = kNotAvailable;
    return;
  }
  command.mode = mode->mode;
  const long hertz = static_cast<long>(passband);
  if (hertz == -1) {
    command.bandwidth = Command::kKeepBandwidth;
  } else if (hertz == 0) {
    command.bandwidth = kNormalBandwidth;
  } else {
    command.bandwidth = NearestBandwidth(hertz);
  }
}

// A whole token as a whole number.
bool ReadWholeNumber(std::string_view token, double& value) {
  return ReadNumber(token, value) && value == std::floor(value);
}

void ReadLevelName(std::string_view token, Command& command) {
  if (platform::SameIgnoringCase(token, "AGC")) {
    command.level = Level::kGain;
  } else if (platform::SameIgnoringCase(token, "ATT")) {
    command.level = Level::kAttenuator;
  } else if (platform::SameIgnoringCase(token, "STRENGTH")) {
    command.level = Level::kStrength;
  } else {
    command.status = kNotAvailable;
  }
}

void ReadLevelValue(std::string_view token, Command& command) {
  double value = 0;
  if (!ReadWholeNumber(token, value)) {
    command.status = kInvalid;
    return;
  }
  if (command.level == Level::kAttenuator) {
    if (value == 0 || value == kAttenuatorDb) {
      command.attenuator = value == 0 ? 0 : 1;
    } else {
      command.status = kInvalid;  // the one step is all there is
    }
    return;
  }
  for (std::uint8_t gain = 0; gain < kGainCount; ++gain) {
    if (value == AgcOfGain(gain)) {
      command.gain = gain;
      return;
    }
  }
  command.status = value >= 0 && value <= kHighestAgcLevel ? kNotAvailable : kInvalid;
}

void ReadChannel(std::string_view token, Command& command) {
  double channel = 0;
  if (!ReadWholeNumber(token, channel) || channel < 0 || channel >= kCapabilities.channel_count) {
    command.status = kInvalid;
    return;
  }
  command.channel = static_cast<std::uint8_t>(channel);
}

void ReadPtt(std::string_view token, Command& command) {
  double ptt = 0;
  if (!ReadNumber(token, ptt) || (ptt != 0 && ptt != 1 && ptt != 2 && ptt != 3)) {
    command.status = kInvalid;
  } else if (ptt != 0) {
    command.status = kNotAvailable;  // a receiver never transmits
  }
}

void ReadVfo(std::string_view token, Command& command) {
  if (token == "?") {
    command.op = Op::kListVfos;
  } else if (IsOtherVfo(token)) {
    command.status = kNotAvailable;
  } else if (!IsOurVfo(token)) {
    command.status = kInvalid;
  }
}

void Append(std::string& echo, std::string_view token) {
  if (!echo.empty()) echo += ' ';
  echo += token;
}

}  // namespace

std::vector<Command> ParseRequestLine(std::string_view line) {
  std::vector<Command> commands;
  if (!PlainText(line)) {
    Command bad;
    bad.op = Op::kBadLine;
    bad.status = kInvalid;
    commands.push_back(bad);
    return commands;
  }
  const std::vector<std::string_view> tokens = Tokens(line);
  std::size_t next = 0;
  while (next < tokens.size()) {
    std::string_view token = tokens[next++];
    Command command;
    command.separator = ExtendedSeparator(token);
    if (command.separator != 0) {
      token.remove_prefix(1);
      // "+ f": the mark stands alone before its command.
      if (token.empty()) {
        if (next == tokens.size()) break;
        token = tokens[next++];
      }
    }
    const CommandForm* form = FindCommand(token);
    if (form == nullptr) {
      // Its arguments cannot be told from commands: the rest of the line goes with it.
      command.op = Op::kUnknown;
      command.status = kNotAvailable;
      commands.push_back(command);
      break;
    }
    command.op = form->op;
    command.name = form->name;
    if (form->takes_vfo && next < tokens.size() &&
        (IsOurVfo(tokens[next]) || IsOtherVfo(tokens[next]))) {
      if (!IsOurVfo(tokens[next])) command.status = kNotAvailable;
      Append(command.echo, tokens[next++]);
    }
    std::string_view arguments[2];
    int given = 0;
    // "M ?" asks for the modes and has no passband; "l ?" and "L ?" ask for
    // the levels.
    const bool query =
        (form->op == Op::kSetMode || form->op == Op::kGetLevel || form->op == Op::kSetLevel) &&
        next < tokens.size() && tokens[next] == "?";
    const int wanted = query ? 1 : form->arguments;
    while (given < wanted && next < tokens.size()) {
      arguments[given] = tokens[next++];
      Append(command.echo, arguments[given]);
      ++given;
    }
    if (given < wanted) {
      command.status = kInvalid;  // an argument is missing
    } else if (command.status == kOk) {
      switch (form->op) {
        case Op::kSetFreq:
          ReadFrequency(arguments[0], command);
          break;
        case Op::kSetMode:
          if (query) {
            command.op = Op::kListModes;
          } else {
            ReadMode(arguments[0], arguments[1], command);
          }
          break;
        case Op::kGetLevel:
          if (query) {
            command.op = Op::kListGetLevels;
          } else {
            ReadLevelName(arguments[0], command);
          }
          break;
        case Op::kSetLevel:
          if (query) {
            command.op = Op::kListSetLevels;
            break;
          }
          ReadLevelName(arguments[0], command);
          // The S-meter is read, never set.
          if (command.status == kOk && command.level == Level::kStrength) {
            command.status = kNotAvailable;
          }
          if (command.status == kOk) ReadLevelValue(arguments[1], command);
          break;
        case Op::kSetMem:
          ReadChannel(arguments[0], command);
          break;
        case Op::kSetVfo:
          ReadVfo(arguments[0], command);
          break;
        case Op::kSetPtt:
          ReadPtt(arguments[0], command);
          break;
        default:
          break;
      }
    }
    commands.push_back(command);
  }
  return commands;
}

// ---- Answers ----

namespace {

// How long a client is told to wait for an answer, in ms (Hamlib's network
// rig waits this and 500 ms more, and keeps it for every rig it opens after).
// The longest normal wait is a read after the client's own set: it waits for
// the tuning under way, for one that a key of the user's makes next, and for
// its own, a channel and then the rest. A tuning is a switch to the store's
// channel (in memory-store mode, where a client sets no channel), the wait
// for the receiver's reply and the command's bytes on the line; a second of
// margin on top.
constexpr unsigned kLongestTuningMs =
    kCapabilities.channel_switch_ms + kCapabilities.reply_wait_ms + 200;
constexpr unsigned kChannelAndRestMs = 2 * (kCapabilities.reply_wait_ms + 200);
constexpr unsigned kAnswerTimeoutMs = 5000;
static_assert(kAnswerTimeoutMs >= 2 * kLongestTuningMs + kChannelAndRestMs + 1000);

// Hamlib's modes (its rmode_t bits) of the receiver's own, in Hamlib's order.
struct HamlibMode {
  std::string_view name;
  std::uint64_t bit;
};
constexpr HamlibMode kHamlibModes[] = {{"AM", 0x1},    {"CW", 0x2},  {"USB", 0x4},   {"LSB", 0x8},
                                       {"RTTY", 0x10}, {"FM", 0x20}, {"FAX", 0x8000}};

constexpr bool EveryModeHasItsBit() {
  if (std::size(kHamlibModes) != kModeCount) return false;
  for (const SettingValue& mode : kFacts.modes) {
    bool found = false;
    for (const HamlibMode& hamlib : kHamlibModes) found = found || hamlib.name == mode.label;
    if (!found) return false;
  }
  return true;
}
static_assert(EveryModeHasItsBit());

// Hamlib's names of its AGC levels (enum agc_level_e), 0 to kHighestAgcLevel.
constexpr std::string_view kAgcNames[kHighestAgcLevel + 1] = {
    "OFF", "SUPERFAST", "FAST", "SLOW", "USER", "MEDIUM", "AUTO", "LONG", "ON", "NONE"};

constexpr bool EveryGainHasAnAgcLevel() {
  for (const SettingValue& gain : kFacts.gains) {
    if (gain.meaning < 0 || gain.meaning > kHighestAgcLevel) return false;
  }
  return true;
}
static_assert(EveryGainHasAnAgcLevel());

std::string Hex(std::uint64_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(n));
  return text;
}

std::uint64_t ModeBits() {
  std::uint64_t bits = 0;
  for (const HamlibMode& mode : kHamlibModes) bits |= mode.bit;
  return bits;
}

// "AM CW USB LSB RTTY FM FAX ": the modes in Hamlib's order, each with a space.
std::string ModeList() {
  std::string list;
  for (const HamlibMode& mode : kHamlibModes) {
    list += mode.name;
    list += ' ';
  }
  return list;
}

// "0=OFF 2=FAST 3=SLOW": the gains' AGC levels, lowest first, with Hamlib's names.
std::string AgcLevels() {
  std::string list;
  for (int level = 0; level <= kHighestAgcLevel; ++level) {
    for (const SettingValue& gain : kFacts.gains) {
      if (gain.meaning != level) continue;
      if (!list.empty()) list += ' ';
      list.append(std::to_string(level)).append("=").append(kAgcNames[level]);
    }
  }
  return list;
}

// The receiver's passbands, the normal one first and the others in the
// order of the bandwidths.
std::vector<int> PassbandsNormalFirst() {
  std::vector<int> passbands{PassbandHz(kNormalBandwidth)};
  for (std::uint8_t b = 0; b < kBandwidthCount; ++b) {
    if (b != kNormalBandwidth) passbands.push_back(PassbandHz(b));
  }
  return passbands;
}

// A passband as Hamlib writes it: "500.0 Hz", "2.4000 kHz".
std::string PassbandText(int hertz) {
  char text[32];
  if (hertz < 1000) {
    std::snprintf(text, sizeof text, "%.1f Hz", static_cast<double>(hertz));
  } else {
    std::snprintf(text, sizeof text, "%.4f kHz", hertz / 1000.0);
  }
  return text;
}

// Hamlib's wide and narrow passbands of a mode: the nearest wider and the
// nearest narrower than the normal one.
int WidePassband() {
  int wide = 0;
  for (int hertz : PassbandsNormalFirst()) {
    if (hertz > PassbandHz(kNormalBandwidth) && (wide == 0 || hertz < wide)) wide = hertz;
  }
  return wide;
}
int NarrowPassband() {
  int narrow = 0;
  for (int hertz : PassbandsNormalFirst()) {
    if (hertz < PassbandHz(kNormalBandwidth) && hertz > narrow) narrow = hertz;
  }
  return narrow;
}

std::string Hertz(double khz) {
  return std::to_string(std::llround(khz * 1000.0));
}

// The levels read and set: AGC and ATT (Hamlib's bits 0x20000 and 0x2), and
// the S-meter (STRENGTH, bit 30) read where there is one.
constexpr std::uint64_t kLevelBits = 0x20002;
constexpr std::uint64_t kMeterBit = 0x40000000;
constexpr std::string_view kLevelsDescribed = "ATT(0..0/0) AGC(0..0/0) ";
constexpr std::string_view kMeterLevel = "STRENGTH(0..0/0) ";
constexpr std::string_view kLevelList = "ATT AGC ";
constexpr std::string_view kMeterInList = "STRENGTH ";

bool HasMeter(const SignalMeter& meter) {
  return meter.state != SignalMeter::State::kNone;
}

// The description of the receiver that Hamlib's network rig reads when it
// opens (protocol version 1): one receive range in the receiver's modes on
// VFOA, no transmit range, the tuning step, the passbands of every mode with
// the normal one first (Hamlib takes a mode's first passband as its normal
// one and the first wider and narrower ones after it as its wide and narrow
// ones), no RIT, XIT, IF shift or preamplifier, the attenuator's one step,
// no functions or parameters, the levels read and set, then the settings as
// key=value lines, the AGC levels among them, and "done".
std::string DumpState(const SignalMeter& meter) {
  const std::string modes = Hex(ModeBits());
  std::string text = "1\n2\n0\n";
  text += Hertz(kCapabilities.lowest_sent_khz) + ".000000 " + Hertz(kCapabilities.highest_khz) +
          ".000000 " + modes + " -1 -1 0x1 0x1\n";
  text += "0 0 0 0 0 0 0\n0 0 0 0 0 0 0\n";
  text += modes + " " + std::to_string(kFacts.tuning_step_hz) + "\n0 0\n";
  for (int hertz : PassbandsNormalFirst()) text += modes + " " + std::to_string(hertz) + "\n";
  text += "0 0\n0\n0\n0\n0\n\n";
  text += std::to_string(kAttenuatorDb) + " \n";
  text += "0x0\n0x0\n";
  text += Hex(kLevelBits | (HasMeter(meter) ? kMeterBit : 0)) + "\n" + Hex(kLevelBits) + "\n";
  text +=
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
      "has_mW2power=0\n";
  text += "timeout=" + std::to_string(kAnswerTimeoutMs) + "\n";
  text +=
      "rig_model=2\n"
      "rigctld_version=Kestrel\n";
  text += "agc_levels=" + AgcLevels() + "\n";
  text += "done\n";
  return text;
}

// What a logger reads of the capabilities: the names, the kind of rig, the
// modes and VFOs, the attenuator and the levels, the range, the tuning step,
// the passbands and which calls it can make.
std::string DumpCaps(const SignalMeter& meter) {
  const std::string modes = ModeList();
  std::string text =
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
      "Preamp: None\n";
  text += "Attenuator: " + std::to_string(kAttenuatorDb) + "dB\n";
  text += "AGC levels: " + AgcLevels() + "\n";
  text += "Get level: " + std::string(kLevelsDescribed) +
          std::string(HasMeter(meter) ? kMeterLevel : "") + "\n";
  text += "Set level: " + std::string(kLevelsDescribed) + "\n";
  text += "Mode list: " + modes + "\n";
  text +=
      "VFO list: VFOA \n"
      "Number of banks:\t0\n"
      "Memory name desc size:\t0\n"
      "TX ranges #1 for Kestrel:\n"
      "RX ranges #1 for Kestrel:\n";
  text.append("\t")
      .append(Hertz(kCapabilities.lowest_sent_khz))
      .append(" Hz - ")
      .append(Hertz(kCapabilities.highest_khz))
      .append(" Hz\n");
  text += "\t\tVFO list: VFOA \n";
  text += "\t\tMode list: " + modes + "\n";
  text += "Tuning steps:\n\t" + std::to_string(kFacts.tuning_step_hz) + " Hz:   \t" + modes + "\n";
  text += "Bandwidths:\n";
  const std::string widths = "Normal: " + PassbandText(PassbandHz(kNormalBandwidth)) +
                             ",\tNarrow: " + PassbandText(NarrowPassband()) +
                             ",\tWide: " + PassbandText(WidePassband()) + "\n";
  for (const HamlibMode& mode : kHamlibModes)
    text.append("\t").append(mode.name).append("\t").append(widths);
  text +=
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
  return text;
}

// The receiver's frequency in whole Hz, 0 while it has none.
std::int64_t HertzOf(double khz) {
  if (!std::isfinite(khz) || khz < 0.0 || khz > 1e9) return 0;
  return std::llround(khz * 1000.0);
}

// Builds one command's reply in the default or the extended form.
class ReplyText {
 public:
  explicit ReplyText(const Command& command) : separator_(command.separator) {
    if (Extended()) {
      text_ += command.name;
      text_ += ':';
      if (!command.echo.empty()) {
        text_ += ' ';
        text_ += command.echo;
      }
      text_ += separator_;
    }
  }
  bool Extended() const { return separator_ != 0; }
  // A value of a get: alone on its line, or after its name (if it has one).
  void Value(std::string_view name, std::string_view value) {
    if (Extended()) {
      if (!name.empty()) {
        text_ += name;
        text_ += ": ";
      }
      text_ += value;
      text_ += separator_;
    } else {
      text_ += value;
      text_ += '\n';
    }
  }
  // Text that goes out as it stands in both forms.
  void Raw(std::string_view text) { text_ += text; }
  // The end of a get: the extended form reports the code.
  std::string Done() {
    if (Extended()) text_ += ReportLine(kOk);
    return std::move(text_);
  }
  // A set's end, or a get that failed: the code in both forms.
  std::string Report(int status) {
    text_ += ReportLine(status);
    return std::move(text_);
  }

 private:
  char separator_;
  std::string text_;
};

}  // namespace

std::string ReportLine(int status) {
  return "RPRT " + std::to_string(status) + "\n";
}

bool ReadsTheMeter(const Command& command) {
  return command.op == Op::kGetLevel && command.level == Level::kStrength && command.status == kOk;
}

bool TellsOfTheMeter(const Command& command) {
  return ReadsTheMeter(command) || command.op == Op::kDumpState || command.op == Op::kDumpCaps ||
         command.op == Op::kListGetLevels;
}

std::string Answer(const Command& command, const Settings& believed, const SignalMeter& meter) {
  if (command.op == Op::kBadLine) return ReportLine(kInvalid);
  if (command.op == Op::kUnknown) return ReportLine(kNotAvailable);
  // The few whose form rigctld keeps in both protocols.
  if (command.op == Op::kCheckVfo) return command.separator != 0 ? "ChkVFO: 0\n" : "0\n";
  if (command.op == Op::kQuit) return ReportLine(kOk);

  ReplyText reply(command);
  if (command.status != kOk) return reply.Report(command.status);
  switch (command.op) {
    case Op::kGetFreq:
      reply.Value("Frequency", std::to_string(HertzOf(believed.frequency)));
      return reply.Done();
    case Op::kGetMode:
      if (believed.mode >= kModeCount || believed.bandwidth >= kBandwidthCount) {
        return reply.Report(kProtocolError);
      }
      reply.Value("Mode", HamlibModeName(believed.mode));
      reply.Value("Passband", std::to_string(PassbandHz(believed.bandwidth)));
      return reply.Done();
    case Op::kGetLevel: {
      // rigctld names a level's value by the level alone, in the first record.
      int value = 0;
      if (command.level == Level::kStrength) {
        if (meter.state == SignalMeter::State::kNone) return reply.Report(kNotAvailable);
        if (meter.state == SignalMeter::State::kNotRead) return reply.Report(kRejected);
        value = meter.db;
      } else if (command.level == Level::kGain) {
        if (believed.gain >= kGainCount) return reply.Report(kProtocolError);
        value = AgcOfGain(believed.gain);
      } else {
        if (believed.attenuator >= kAttenuatorCount) return reply.Report(kProtocolError);
        value = believed.attenuator == 0 ? 0 : kAttenuatorDb;
      }
      reply.Value("", std::to_string(value));
      return reply.Done();
    }
    case Op::kGetMem:
      reply.Value("Memory#", std::to_string(believed.channel));
      return reply.Done();
    case Op::kGetVfo:
      reply.Value("VFO", "VFOA");
      return reply.Done();
    case Op::kGetSplitVfo:
      reply.Value("Split", "0");
      reply.Value("TX VFO", "VFOA");
      return reply.Done();
    case Op::kGetPtt:
      reply.Value("PTT", "0");
      return reply.Done();
    case Op::kGetPowerStat:
      reply.Value("Power Status", "1");
      return reply.Done();
    case Op::kGetLockMode:
      reply.Value("Locked", "0");
      return reply.Report(kOk);
    case Op::kListModes:
      reply.Raw(ModeList());
      reply.Raw("\n");
      return reply.Report(kOk);
    case Op::kListVfos:
      reply.Raw("VFOA \n");
      return reply.Report(kOk);
    case Op::kListGetLevels:
      // As rigctld lists them: the default form ends with the list.
      reply.Raw(kLevelList);
      if (HasMeter(meter)) reply.Raw(kMeterInList);
      reply.Raw("\n");
      return reply.Done();
    case Op::kListSetLevels:
      reply.Raw(kLevelList);
      reply.Raw("\n");
      return reply.Report(kOk);
    case Op::kDumpState:
      reply.Raw(DumpState(meter));
      return reply.Done();
    case Op::kDumpCaps:
      reply.Raw(DumpCaps(meter));
      return reply.Report(kOk);
    default:  // the sets
      return reply.Report(kOk);
  }
}

}  // namespace receiver::rigctl

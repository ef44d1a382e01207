// The rigctl text protocol (what Hamlib's rigctld serves and its network
// rig, model 2, speaks) as this receiver answers it: request lines read into
// commands, and the reply text of each command made from the settings the
// program believes the receiver has. Pure functions, no I/O.
//
// A line holds one or more commands, each a letter ("f") or a backslash and
// a long name ("\get_freq") with its arguments, separated by blanks. A
// command may start with "+" (or another punctuation mark) to ask for the
// extended reply: the command's long name and its arguments first, every
// value with its name, and "RPRT 0" last, the records separated by a line
// end (or by that mark, with one line end at the end).
//
// The receiver has one VFO, VFOA, and never transmits. Commands that take a
// VFO accept an optional VFO argument ("F VFOA 9410000", "f currVFO").
//
// Modes and passbands, both ways:
//
//   Hamlib mode                                   receiver mode
//   RTTY, RTTYR                                   RTTY
//   CW, CWR, CWN                                  CW
//   USB, PKTUSB, ECSSUSB, ISBUSB                  USB
//   LSB, PKTLSB, ECSSLSB, ISBLSB                  LSB
//   AM, AMS, SAM, SAL, SAH, AMN, PKTAM            AM
//   FM, FMN, PKTFM, PKTFMN                        FM
//   FAX                                           FAX
//   WFM, DSB, PSK, PSKR, the digital voice modes  none: RPRT -11
//   anything else                                 RPRT -1
//
//   bandwidth  passband
//   Inter      2400 Hz     the normal one of every mode
//   Wide       6000 Hz     the wide one
//   Narr        500 Hz     the narrow one
//   Aux         250 Hz     the auxiliary narrow filter, listed last
//
// "m" answers the receiver mode's own name and its bandwidth's passband. A
// passband in "M" picks the nearest bandwidth (the wider one of two equally
// near); 0 picks the normal one, Inter, and -1 keeps the bandwidth. The
// passbands are described to Hamlib in that order (Inter first, then Wide,
// Narr, Aux), so that its normal, wide and narrow passbands of every mode
// are Inter, Wide and Narr.
//
// Levels and the memory channel: "l AGC" is the gain as Hamlib's AGC level
// (Slow 3, Fast 2, Off 0), "l ATT" the attenuator in dB (Off 0, On
// 20), "e" the memory channel; "L AGC", "L ATT" and "E" set them.
// Hamlib's other AGC levels, and other levels, are not available
// (RPRT -11); another attenuation is a bad argument (RPRT -1).
//
// The S-meter: "l STRENGTH" is the latest reading of the radio's S-meter,
// in dB relative to S9, where the far end of the line has one (a radio
// driven through Hamlib that has the level); the receiver itself has none
// (RPRT -11). A meter not read yet (its first reading failed) is refused
// for now (RPRT -9). "L STRENGTH" is not available. The description
// ("\dump_state", "\dump_caps") and "l ?" list STRENGTH among the levels
// read where there is a meter; "L ?" lists the levels set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receiver/settings.h"

namespace receiver::rigctl {

// Hamlib's return codes, as "RPRT" reports them.
inline constexpr int kOk = 0;
inline constexpr int kInvalid = -1;        // a bad argument or a bad line
inline constexpr int kProtocolError = -8;  // the receiver reported a value with no name
inline constexpr int kRejected = -9;       // refused in the state the program is in
inline constexpr int kNotAvailable = -11;  // not something this receiver has or does

enum class Op {
  kGetFreq,
  kSetFreq,
  kGetMode,
  kSetMode,
  kListModes,  // "M ?"
  kGetVfo,
  kSetVfo,
  kListVfos,  // "V ?"
  kGetLevel,  // AGC, ATT or STRENGTH
  kSetLevel,
  kListGetLevels,  // "l ?"
  kListSetLevels,  // "L ?"
  kGetMem,
  kSetMem,
  kGetSplitVfo,
  kGetPtt,
  kSetPtt,
  kCheckVfo,
  kDumpState,
  kGetPowerStat,
  kGetLockMode,
  kDumpCaps,
  kQuit,
  kUnknown,  // a command this receiver does not serve: the rest of its line is dropped
  kBadLine,  // a line with control or non-ASCII bytes, or too long: dropped whole
};

// The levels the receiver has: its gain (AGC) and its attenuator (ATT);
// and the S-meter (STRENGTH) of a radio that has one.
enum class Level { kGain, kAttenuator, kStrength };

// The S-meter at the far end of the line as the program knows it: none,
// one not read yet, or its latest reading.
struct SignalMeter {
  enum class State { kNone, kNotRead, kRead };
  State state = State::kNone;
  int db = 0;  // kRead: dB relative to S9, Hamlib's STRENGTH level
};

struct Command {
  static constexpr int kKeepBandwidth = -1;

  Op op = Op::kUnknown;
  // The command's long name ("set_mode"), which the extended reply opens
  // with; it stays the name the client used when "M ?" becomes kListModes.
  std::string_view name;
  // 0 for the default reply; for the extended one, the records' separator.
  char separator = 0;
  // The arguments as the client wrote them, the VFO included, for the
  // extended reply's first record.
  std::string echo;
  // Whether the command can be carried out; a set that cannot be answers
  // this code and changes nothing.
  int status = kOk;
  // What a set that can be carried out asks for.
  double frequency_khz = 0;        // kSetFreq: 10 Hz steps, 90 kHz to 456 MHz
  std::uint8_t mode = 0;           // kSetMode: the receiver mode
  int bandwidth = kKeepBandwidth;  // kSetMode: 0 to 3, or kKeepBandwidth
  Level level = Level::kGain;      // kGetLevel, kSetLevel
  std::uint8_t gain = 0;           // kSetLevel of the gain: 0 Slow, 1 Fast, 2 Off
  std::uint8_t attenuator = 0;     // kSetLevel of the attenuator: 0 Off, 1 On
  std::uint8_t channel = 0;        // kSetMem: 0 to 199
};

// The commands of one request line, in order. A line that is not plain
// ASCII text gives one kBadLine; an unknown command ends the line.
std::vector<Command> ParseRequestLine(std::string_view line);

// The reply to `command` when the program believes the receiver is set to
// `believed`, with `meter` the S-meter at the far end of the line; sets
// are answered by their status alone. Always ends with "\n".
std::string Answer(const Command& command, const Settings& believed, const SignalMeter& meter = {});

// Whether the reply to `command` tells of the S-meter: whether there is one
// (the descriptions, the list of levels), or its reading too.
bool TellsOfTheMeter(const Command& command);
bool ReadsTheMeter(const Command& command);

// "RPRT " and the code, and a line end: the answer to a line that was dropped.
std::string ReportLine(int status);

}  // namespace receiver::rigctl

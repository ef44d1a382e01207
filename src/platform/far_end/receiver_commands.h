// The receiver's side of the command set, shared by every far end that
// plays a receiver (the simulated receiver, a rig driven through Hamlib):
// reading the bytes the program sends into commands, finding where a burst
// of them ends, and writing the status line a receiver answers with. It is
// the receiver's own reading of the protocol, independent of the program's
// encoder and decoder.
//
// A command is a letter and its digits: "H" and one digit (RemoteOn false
// or true), "C" and three (a memory channel), "F" and eight or more (a frequency
// in 10 Hz units; it takes digits until the next non-digit or the end of the
// burst), "D", "B", "G", "A" and one (mode, bandwidth, gain, attenuator),
// "E" and one ("E1" stores into the selected channel). A command cut short
// by another byte is dropped, and the byte may start the next one; values a
// receiver cannot take (a mode 7, a channel 200, "E0") come out as no command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial_device.h"
#include "platform/time.h"

namespace platform {

inline constexpr int kReceiverChannels = 200;
// The highest frequency the eight digits of the status line can report, in
// 10 Hz units.
inline constexpr std::uint32_t kHighestReportedFrequency = 99999999;

struct ReceiverCommand {
  char letter;  // H, C, F, D, B, G, A or E
  std::uint32_t value;
  bool operator==(const ReceiverCommand&) const = default;
};

class CommandDecoder {
 public:
  // Takes the next byte; a command it completes is added to `done`.
  void Feed(std::uint8_t byte, std::vector<ReceiverCommand>& done);
  // The end of a burst: a frequency still taking digits is complete; any
  // other command cut short is dropped.
  void Finish(std::vector<ReceiverCommand>& done);

 private:
  void EndCommand(std::vector<ReceiverCommand>& done);
  void Complete(std::vector<ReceiverCommand>& done);

  char command_ = 0;  // the letter being decoded, 0 while none
  int digit_count_ = 0;
  std::uint64_t value_ = 0;
};

// One character on a line with these settings (start, data, parity and stop bits).
Ticks LineCharacterTime(const LineSettings& settings);

// The bytes of one burst: they follow each other with pauses of less than
// `kQuietCharacters` character times. The line quiet that long ends it.
class CommandBurst {
 public:
  static constexpr int kQuietCharacters = 3;

  bool open() const { return open_; }
  // When the open burst is over if no byte follows.
  Ticks End(Ticks character) const { return last_byte_ + kQuietCharacters * character; }
  bool EndedBy(Ticks now, Ticks character) const { return open_ && now >= End(character); }
  // A byte that reached the receiver at `at`; the commands it completes are
  // added to `done`.
  void Feed(std::uint8_t byte, Ticks at, std::vector<ReceiverCommand>& done);
  // Ends the burst; the command it completes (a frequency) is added to `done`.
  void Close(std::vector<ReceiverCommand>& done);

 private:
  CommandDecoder decoder_;
  bool open_ = false;
  Ticks last_byte_ = 0;
};

// What a receiver reports on its status line. A value it cannot tell is
// kUnknown: the line then carries what the program shows as unknown ("???"
// for a channel, "??????.??" for a frequency, the digit 9 for a setting,
// which is outside every label table).
struct ReceiverStatus {
  static constexpr int kUnknown = -1;
  int channel = kUnknown;             // 0 to 999
  std::int64_t frequency = kUnknown;  // 10 Hz units, up to kHighestReportedFrequency
  int mode = kUnknown;                // 0 RTTY .. 6 FAX
  int bandwidth = kUnknown;           // 0 Wide .. 3 Aux
  int gain = kUnknown;                // 0 Slow, 1 Fast, 2 Off
  int attenuator = kUnknown;          // 0 off, 1 on
};

// The status line, e.g. "C000F00712000D2B0G1A0\r\n".
std::string StatusLine(const ReceiverStatus& status);

}  // namespace platform

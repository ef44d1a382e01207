/*
 * Decodes a stream of bytes into receiver commands, each a letter and its digits, and writes a
 * receiver's status as a line of text. CommandBurst passes its bytes on to a CommandDecoder and
 * records when the last one came. Finished commands are appended to the caller's vector in the
 * order they complete; those with a value out of range are dropped without a sign.
 */
#include "platform/far_end/receiver_commands.h"

#include <cstdio>

namespace platform {
namespace {

bool IsDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

bool IsCommandLetter(std::uint8_t byte) {
  switch (byte) {
    case 'H':
    case 'C':
    case 'F':
    case 'D':
    case 'B':
    case 'G':
    case 'A':
    case 'E':
      return true;
    default:
      return false;
  }
}

// Digits that complete a command; the frequency takes as many as come.
int FixedDigits(char command) {
  return command == 'C' ? 3 : 1;
}
constexpr int kFrequencyDigits = 8;

// Whether a receiver takes the command with this value.
bool Takes(char command, std::uint64_t value) {
  switch (command) {
    case 'H':
      return value <= 1;
    case 'C':
      return value < kReceiverChannels;
    case 'F':
      return value <= kHighestReportedFrequency;
    case 'D':
      return value <= 6;
    case 'B':
      return value <= 3;
    case 'G':
      return value <= 2;
    case 'A':
      return value <= 1;
    case 'E':
      return value == 1;
    default:
      return false;
  }
}

}  // namespace

// Most commands complete on their last digit, but a frequency has to wait for a non-digit or for
// Finish. In "C015D2" the third digit completes C with 15, then D opens and 2 completes it. Bytes
// outside a command that are no command letter are skipped.
void CommandDecoder::Feed(std::uint8_t byte, std::vector<ReceiverCommand>& done) {
  if (command_ != 0) {
    if (IsDigit(byte)) {
      ++digit_count_;
      // Past the highest frequency more digits change nothing but the count.
      if (value_ <= kHighestReportedFrequency) value_ = value_ * 10 + (byte - '0');
      if (command_ != 'F' && digit_count_ == FixedDigits(command_)) {
        Complete(done);
        command_ = 0;
      }
      return;
    }
    // A non-digit ends the command and may start the next one.
    EndCommand(done);
  }
  if (IsCommandLetter(byte)) {
    command_ = static_cast<char>(byte);
    digit_count_ = 0;
    value_ = 0;
  }
}

void CommandDecoder::Finish(std::vector<ReceiverCommand>& done) {
  EndCommand(done);
}

// Only a frequency can still be valid here; any other open command is short of digits and is
// dropped. "F1414000" has seven digits and is dropped too, while "F01414000" gives 1414000.
void CommandDecoder::EndCommand(std::vector<ReceiverCommand>& done) {
  if (command_ == 'F' && digit_count_ >= kFrequencyDigits) Complete(done);
  command_ = 0;
}

void CommandDecoder::Complete(std::vector<ReceiverCommand>& done) {
  if (Takes(command_, value_)) done.push_back({command_, static_cast<std::uint32_t>(value_)});
}

// Counts the start bit, the data bits, a parity bit if there is one, and the stop bits: 8N1 is 10
// bits, about 1.04 ms at 9600 baud. A baud of 0 counts as 1, to avoid dividing by zero.
Ticks LineCharacterTime(const LineSettings& settings) {
  const int bits = 1 + settings.data_bits + (settings.parity == 'N' ? 0 : 1) + settings.stop_bits;
  const unsigned baud = settings.baud ? settings.baud : 1;
  return static_cast<Ticks>(bits) * kSecond / baud;
}

void CommandBurst::Feed(std::uint8_t byte, Ticks at, std::vector<ReceiverCommand>& done) {
  open_ = true;
  last_byte_ = at;
  decoder_.Feed(byte, done);
}

// A frequency at the end of a burst has no byte after it to end it, so it is completed here.
void CommandBurst::Close(std::vector<ReceiverCommand>& done) {
  open_ = false;
  decoder_.Finish(done);
}

// Values out of range are written as question marks, or as 9 for the four settings, which print
// only 0 to 8 as themselves. Mode 2, bandwidth 1, gain 0 and attenuator -1 end the line with
// "D2B1G0A9".
std::string StatusLine(const ReceiverStatus& status) {
  std::string line;
  char field[16];
  if (status.channel >= 0 && status.channel <= 999) {
    std::snprintf(field, sizeof field, "C%03d", status.channel);
    line += field;
  } else {
    line += "C???";
  }
  if (status.frequency >= 0 && status.frequency <= kHighestReportedFrequency) {
    std::snprintf(field, sizeof field, "F%08lld", static_cast<long long>(status.frequency));
    line += field;
  } else {
    line += "F????????";
  }
  const struct {
    char letter;
    int value;
  } settings[] = {{'D', status.mode},
                  {'B', status.bandwidth},
                  {'G', status.gain},
                  {'A', status.attenuator}};
  for (const auto& setting : settings) {
    line += setting.letter;
    line += setting.value >= 0 && setting.value <= 8 ? static_cast<char>('0' + setting.value) : '9';
  }
  return line + "\r\n";
}

}  // namespace platform

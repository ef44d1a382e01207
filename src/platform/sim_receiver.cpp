/*
 * Simulates a receiver that carries out commands as their bytes arrive and answers each burst of
 * bytes with one status line. Transmit feeds Decode, and once the line has been quiet long enough
 * EndBurst queues the reply with an arrival time for each character, which Receive then hands out.
 * No timer runs: the burst is closed by the first Transmit or Receive call at or after its end,
 * and NextArrival tells the caller when to look.
 */
#include "platform/sim_receiver.h"

#include <algorithm>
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

}  // namespace

Ticks SimulatedReceiver::CharacterTime() const {
  // Start bit, data, optional parity and stop bits: 8N1 is 10 bits, or 1/120 second at 1200 baud.
  // A baud of 0 counts as 1 to avoid dividing by zero.
  const int bits = 1 + line_.data_bits + (line_.parity == 'N' ? 0 : 1) + line_.stop_bits;
  const unsigned baud = line_.baud ? line_.baud : 1;
  return static_cast<Ticks>(bits) * kSecond / baud;
}

std::string SimulatedReceiver::StatusLine() const {
  char text[40];
  // Zero padding keeps the fields in fixed columns: channel 7 at frequency 7100000 begins
  // "C007F07100000".
  std::snprintf(text, sizeof text, "C%03uF%08luD%uB%uG%uA%u\r\n", unsigned{state_.channel},
                static_cast<unsigned long>(state_.frequency), unsigned{state_.mode},
                unsigned{state_.bandwidth}, unsigned{state_.gain}, unsigned{state_.attenuator});
  return text;
}

void SimulatedReceiver::Transmit(std::uint8_t byte, Ticks now) {
  // A burst that has run out is answered before this byte is decoded, so its status line does not
  // show the effect of a later command.
  if (in_burst_ && now >= BurstEnd()) EndBurst();
  received_.push_back(static_cast<char>(byte));
  in_burst_ = true;
  last_byte_ = now;
  Decode(byte);
}

Ticks SimulatedReceiver::ReplyStart() const {
  // A reply also waits until the previous one has left the line. This keeps arriving_ in time
  // order, so Receive need only look at its front.
  return std::max(BurstEnd() + kReplyDelay, line_free_);
}

void SimulatedReceiver::EndBurst() {
  in_burst_ = false;
  // A frequency still taking digits is complete now; any other command cut
  // short is dropped.
  EndCommand();
  const Ticks character = CharacterTime();
  Ticks at = ReplyStart();
  for (char c : StatusLine()) {
    arriving_.emplace_back(at, static_cast<std::uint8_t>(c));
    at += character;
  }
  line_free_ = at;
  ++replies_;
}

bool SimulatedReceiver::Receive(Ticks now, std::uint8_t& byte) {
  if (in_burst_ && now >= BurstEnd()) EndBurst();
  if (arriving_.empty() || arriving_.front().first > now) return false;
  byte = arriving_.front().second;
  arriving_.pop_front();
  return true;
}

Ticks SimulatedReceiver::NextArrival(Ticks now) const {
  (void)now;
  Ticks next = arriving_.empty() ? kNever : arriving_.front().first;
  // The answer to a burst still open starts once the line has been quiet.
  if (in_burst_) next = std::min(next, ReplyStart());
  return next;
}

// In "F07100000D1" the "D" ends and executes the frequency, then "1" completes the mode at once.
// In "C12D3" the channel is one digit short and is dropped, but D3 still takes effect.
void SimulatedReceiver::Decode(std::uint8_t byte) {
  if (command_ != 0) {
    if (IsDigit(byte)) {
      ++digit_count_;
      // Past the highest frequency more digits change nothing but the count.
      if (value_ <= kHighestFrequency) value_ = value_ * 10 + (byte - '0');
      if (command_ != 'F' && digit_count_ == FixedDigits(command_)) {
        Execute();
        command_ = 0;
      }
      return;
    }
    // A non-digit ends the command and may start the next one.
    EndCommand();
  }
  if (IsCommandLetter(byte)) {
    command_ = static_cast<char>(byte);
    digit_count_ = 0;
    value_ = 0;
  }
}

void SimulatedReceiver::EndCommand() {
  // Commands of fixed length execute in Decode, so one still open here is incomplete. A frequency
  // needs at least eight digits, leading zeros included: "F7100000" has seven and is dropped.
  if (command_ == 'F' && digit_count_ >= kFrequencyDigits) Execute();
  command_ = 0;
}

void SimulatedReceiver::Execute() {
  // A value out of range leaves the state as it was, and the burst is still answered.
  switch (command_) {
    case 'H':
      if (value_ <= 1) state_.remote = value_ == 1;
      break;
    case 'C':
      // This limit also keeps the index into memories_ in range. Selecting an empty memory changes
      // the channel alone and keeps the current frequency and settings.
      if (value_ < kChannels) {
        state_.channel = static_cast<std::uint8_t>(value_);
        const Memory& m = memories_[state_.channel];
        if (m.stored) {
          state_.frequency = m.frequency;
          state_.mode = m.mode;
          state_.bandwidth = m.bandwidth;
          state_.gain = m.gain;
          state_.attenuator = m.attenuator;
        }
      }
      break;
    case 'F':
      if (value_ <= kHighestFrequency) state_.frequency = static_cast<std::uint32_t>(value_);
      break;
    case 'D':
      if (value_ <= 6) state_.mode = static_cast<std::uint8_t>(value_);
      break;
    case 'B':
      if (value_ <= 3) state_.bandwidth = static_cast<std::uint8_t>(value_);
      break;
    case 'G':
      if (value_ <= 2) state_.gain = static_cast<std::uint8_t>(value_);
      break;
    case 'A':
      if (value_ <= 1) state_.attenuator = static_cast<std::uint8_t>(value_);
      break;
    case 'E':
      // E1 overwrites the memory of the current channel with the present settings, so a later C
      // command for that channel brings them back; E0 does nothing.
      if (value_ == 1) {
        memories_[state_.channel] = Memory{
            true, state_.frequency, state_.mode, state_.bandwidth, state_.gain, state_.attenuator};
      }
      break;
  }
}

}  // namespace platform

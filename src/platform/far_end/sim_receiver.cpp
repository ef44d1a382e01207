#include "platform/far_end/sim_receiver.h"

#include <algorithm>

namespace platform {

Ticks SimulatedReceiver::CharacterTime() const {
  return LineCharacterTime(line_);
}

std::string SimulatedReceiver::StatusLine() const {
  ReceiverStatus status;
  status.channel = state_.channel;
  status.frequency = state_.frequency;
  status.mode = state_.mode;
  status.bandwidth = state_.bandwidth;
  status.gain = state_.gain;
  status.attenuator = state_.attenuator;
  return platform::StatusLine(status);
}

void SimulatedReceiver::Transmit(std::uint8_t byte, Ticks now) {
  // An overdue burst must end before this byte is fed, or the byte would extend it and two bursts
  // would share one answer.
  if (burst_.EndedBy(now, CharacterTime())) EndBurst();
  received_.push_back(static_cast<char>(byte));
  burst_.Feed(byte, now, commands_);
  ExecuteCompleted();
}

Ticks SimulatedReceiver::ReplyStart() const {
  // At 1 ms a character and a last byte at 100 ms, the answer starts at 108 ms, or later if an
  // earlier answer still occupies the line.
  return std::max(burst_.End(CharacterTime()) + kReplyDelay, line_free_);
}

void SimulatedReceiver::EndBurst() {
  const Ticks character = CharacterTime();
  Ticks at = ReplyStart();
  // A frequency still taking digits is complete now; any other command cut
  // short is dropped.
  burst_.Close(commands_);
  ExecuteCompleted();
  for (char c : StatusLine()) {
    arriving_.emplace_back(at, static_cast<std::uint8_t>(c));
    at += character;
  }
  line_free_ = at;
  ++replies_;
}

bool SimulatedReceiver::Receive(Ticks now, std::uint8_t& byte) {
  if (burst_.EndedBy(now, CharacterTime())) EndBurst();
  if (arriving_.empty() || arriving_.front().first > now) return false;
  byte = arriving_.front().second;
  arriving_.pop_front();
  return true;
}

Ticks SimulatedReceiver::NextArrival(Ticks now) const {
  (void)now;
  Ticks next = arriving_.empty() ? kNever : arriving_.front().first;
  // The answer to a burst still open starts once the line has been quiet.
  if (burst_.open()) next = std::min(next, ReplyStart());
  return next;
}

void SimulatedReceiver::ExecuteCompleted() {
  for (const ReceiverCommand& command : commands_) {
    const auto value = static_cast<std::uint8_t>(command.value);
    switch (command.letter) {
      case 'H':
        state_.remote_on = command.value == 1;
        break;
      case 'C': {
        state_.channel = value;
        const Memory& m = memories_[state_.channel];
        if (m.stored) {
          state_.frequency = m.frequency;
          state_.mode = m.mode;
          state_.bandwidth = m.bandwidth;
          state_.gain = m.gain;
          state_.attenuator = m.attenuator;
        }
        break;
      }
      case 'F':
        state_.frequency = command.value;
        break;
      case 'D':
        state_.mode = value;
        break;
      case 'B':
        state_.bandwidth = value;
        break;
      case 'G':
        state_.gain = value;
        break;
      case 'A':
        state_.attenuator = value;
        break;
      case 'E':
        memories_[state_.channel] = Memory{
            true, state_.frequency, state_.mode, state_.bandwidth, state_.gain, state_.attenuator};
        break;
    }
  }
  commands_.clear();
}

}  // namespace platform

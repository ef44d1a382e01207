/*
 * Plays the far end of a serial line in virtual time: transmitted bytes gather into a burst, a
 * pause of three character times closes it, and the responder's reply is queued one character
 * apart for Receive. Nothing runs by itself, so the caller polls Receive at the time NextArrival
 * gives.
 */
#include "tests/support/scripted_line.h"

#include <algorithm>

namespace kestrel_test {

bool ScriptedLine::Open(std::string& reason) {
  if (absent) {
    reason = absence_reason;
    return false;
  }
  open = true;
  return true;
}

platform::Ticks ScriptedLine::CharacterTime() const {
  // With 8 data bits, no parity and 1 stop bit a character is 1 + 8 + 0 + 1 = 10 bits, so at 1200
  // baud it lasts kSecond / 120. A baud of 0 counts as 1, which keeps the division defined.
  const int bits = 1 + settings.data_bits + (settings.parity == 'N' ? 0 : 1) + settings.stop_bits;
  const unsigned baud = settings.baud ? settings.baud : 1;
  return static_cast<platform::Ticks>(bits) * platform::kSecond / baud;
}

void ScriptedLine::FinishBurst(platform::Ticks now) {
  if (burst_.empty()) return;
  const std::string burst = burst_;
  burst_.clear();
  if (!responder) return;
  const std::string reply = responder(burst);
  platform::Ticks at = now;
  for (char c : reply) {
    arriving_.emplace_back(at, static_cast<std::uint8_t>(c));
    at += CharacterTime();
  }
}

void ScriptedLine::Transmit(std::uint8_t byte, platform::Ticks now) {
  if (!burst_.empty() && now - last_sent_ > 3 * CharacterTime()) FinishBurst(last_sent_);
  sent.push_back(static_cast<char>(byte));
  sent_times.push_back(now);
  burst_.push_back(static_cast<char>(byte));
  last_sent_ = now;
}

void ScriptedLine::Inject(const std::string& bytes, platform::Ticks at) {
  for (char c : bytes) {
    arriving_.emplace_back(at, static_cast<std::uint8_t>(c));
    at += CharacterTime();
  }
}

void ScriptedLine::Flood(std::uint32_t seed, platform::Ticks at) {
  flooding_ = true;
  noise_ = seed;
  next_noise_ = at;
}

bool ScriptedLine::Receive(platform::Ticks now, std::uint8_t& byte) {
  if (!burst_.empty() && now - last_sent_ >= 3 * CharacterTime())
    FinishBurst(last_sent_ + 3 * CharacterTime());
  if (flooding_) {
    if (next_noise_ > now) return false;
    noise_ = noise_ * 1664525u + 1013904223u;  // a linear congruential generator
    byte = static_cast<std::uint8_t>(noise_ >> 24);
    // Counted from now, so a late poll gets one byte and no backlog.
    next_noise_ = now + CharacterTime();
    ++flooded;
    return true;
  }
  if (arriving_.empty() || arriving_.front().first > now) return false;
  byte = arriving_.front().second;
  arriving_.pop_front();
  return true;
}

platform::Ticks ScriptedLine::NextArrival(platform::Ticks now) const {
  if (flooding_) return std::max(now, next_noise_);
  if (!burst_.empty()) {
    // A reply is queued only when its burst closes, so the caller must be woken then to find it.
    const platform::Ticks burst_end = last_sent_ + 3 * CharacterTime();
    if (arriving_.empty() || burst_end < arriving_.front().first) return burst_end;
  }
  return arriving_.empty() ? platform::kNever : arriving_.front().first;
}

}  // namespace kestrel_test

// The built-in simulated receiver: the firmware of a communications receiver
// on the far end of a virtual UART's cable. It decodes the command strings the
// program sends, keeps the receiver's state with its 200 memory channels, and
// answers every burst of commands with a status line sent back at the line's
// real pace.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/far_end/receiver_commands.h"
#include "platform/serial_device.h"
#include "platform/time.h"

namespace platform {

class SimulatedReceiver : public SerialDevice {
 public:
  static constexpr int kChannels = kReceiverChannels;
  // The firmware's pause between noticing the end of a burst and the first
  // character of its answer.
  static constexpr Ticks kReplyDelay = 5 * kMillisecond;

  struct State {
    std::uint32_t frequency = 1000000;  // 10 Hz units: 10000.00 kHz
    std::uint8_t mode = 4;              // 0 RTTY .. 6 FAX; 4 is AM
    std::uint8_t bandwidth = 0;         // 0 to 3
    std::uint8_t gain = 1;              // 0 to 2
    std::uint8_t attenuator = 0;        // 0 to 1
    std::uint8_t channel = 0;           // 0 to 199
    bool remote_on = false;
  };
  struct Memory {
    bool stored = false;
    std::uint32_t frequency = 0;
    std::uint8_t mode = 0, bandwidth = 0, gain = 0, attenuator = 0;
  };

  void Configure(const LineSettings& settings) override { line_ = settings; }
  void Transmit(std::uint8_t byte, Ticks now) override;
  bool Receive(Ticks now, std::uint8_t& byte) override;
  Ticks NextArrival(Ticks now) const override;

  // The receiver's state, for tests to read or to set up.
  State& state() { return state_; }
  const State& state() const { return state_; }
  Memory& memory(int channel) { return memories_.at(channel); }
  const Memory& memory(int channel) const { return memories_.at(channel); }

  // Every byte that has reached the receiver.
  const std::string& received() const { return received_; }
  // How many status lines have been queued for sending.
  int replies() const { return replies_; }

  // The status line for the present state, e.g. "C000F00712000D2B0G1A0\r\n".
  std::string StatusLine() const;
  // One character on the line at the configured speed and framing.
  Ticks CharacterTime() const;

 private:
  Ticks ReplyStart() const;
  void EndBurst();
  // Carries out the commands completed so far.
  void ExecuteCompleted();

  State state_;
  std::array<Memory, kChannels> memories_{};
  LineSettings line_;

  std::string received_;
  int replies_ = 0;

  CommandBurst burst_;
  std::vector<ReceiverCommand> commands_;  // completed, not yet carried out

  std::deque<std::pair<Ticks, std::uint8_t>> arriving_;
  Ticks line_free_ = 0;  // the earliest time the next reply character can arrive
};

}  // namespace platform

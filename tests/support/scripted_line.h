// A test's receiver on the far end of a virtual UART: it records every byte
// the program sends, with its time, and answers each burst of commands the
// way the test says, at the line's real pace.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace kestrel_test {

class ScriptedLine : public platform::SerialDevice {
 public:
  // Called with the bytes of a burst (the bytes sent with no pause of three
  // character times between them); what it returns is sent back.
  using Responder = std::function<std::string(const std::string& burst)>;

  bool Open(std::string& reason) override;
  void Close() override { open = false; }
  void Configure(const platform::LineSettings& s) override {
    settings = s;
    ++configured;
  }
  void SetModemLines(bool d, bool r) override {
    dtr = d;
    rts = r;
  }
  void Transmit(std::uint8_t byte, platform::Ticks now) override;
  bool ReadyToTransmit() override { return !refusing; }
  bool Receive(platform::Ticks now, std::uint8_t& byte) override;
  platform::Ticks NextArrival(platform::Ticks now) const override;

  // Bytes that arrive on the line from `at` on, one per character time.
  void Inject(const std::string& bytes, platform::Ticks at);
  // From `at` on, random bytes (the same ones for the same `seed`) arrive as
  // fast as the line carries them, for as long as the run lasts, instead of
  // the responder's answers; made as they are taken, so the flood costs the
  // test no memory.
  void Flood(std::uint32_t seed, platform::Ticks at);
  std::size_t flooded = 0;  // bytes of the flood taken so far

  // The far end's signal meter, for a test's radio that has one; each ask counted.
  bool HasSignalMeter() const override { return has_signal_meter; }
  platform::SignalLevel ReadSignalLevel() override {
    ++signal_level_asks;
    return signal_level;
  }
  bool has_signal_meter = false;
  platform::SignalLevel signal_level;
  int signal_level_asks = 0;

  Responder responder;
  bool absent = false;    // the device cannot be claimed
  bool refusing = false;  // the far end takes no characters: the UART is held
  std::string absence_reason = "/dev/ttyTEST: No such file or directory";

  std::string sent;                         // every byte the program sent
  std::vector<platform::Ticks> sent_times;  // when each left the UART
  platform::LineSettings settings;
  int configured = 0;
  bool dtr = false, rts = false, open = false;

 private:
  platform::Ticks CharacterTime() const;
  void FinishBurst(platform::Ticks now);

  std::string burst_;
  platform::Ticks last_sent_ = 0;
  std::deque<std::pair<platform::Ticks, std::uint8_t>> arriving_;
  bool flooding_ = false;
  std::uint32_t noise_ = 0;
  platform::Ticks next_noise_ = 0;
};

}  // namespace kestrel_test

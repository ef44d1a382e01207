// One 8250 UART as a program sees it through its eight I/O ports, with the
// character timing of a real line: a byte written to the transmit holding
// register moves into the shift register, is handed to the device at that
// moment, and leaves the UART one character time later; arriving characters are taken into the
// receive buffer no faster than the line carries them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/serial_device.h"
#include "platform/time.h"

namespace platform {

class Uart8250 {
 public:
  Uart8250(std::uint16_t base, std::unique_ptr<SerialDevice> device);

  std::uint16_t base() const { return base_; }
  // The card answers only when its device could be claimed; the first access
  // to one of its ports claims it.
  bool Present();
  const std::string& absence_reason() const { return absence_reason_; }

  std::uint8_t Read(int offset, Ticks now);
  void Write(int offset, std::uint8_t value, Ticks now);

  // Moves the line on to `now`: finishes characters being sent and takes in
  // arrived ones. A device that takes no more characters holds the
  // transmitter: the byte waits in the holding register until it does.
  void Advance(Ticks now);
  // The earliest time Advance has something to do.
  Ticks NextEvent(Ticks now) const;
  // The UART's interrupt output as it reaches the bus: a cause is pending and
  // OUT2 of the modem control register is on.
  bool InterruptLine() const;
  bool TransmitterEmpty() const { return thr_empty_ && !shifting_; }
  SerialDevice* device() { return device_.get(); }
  // The device's signal meter, once the card has been claimed: a card never
  // touched or without hardware has none.
  bool HasSignalMeter() const { return claim_ == Claim::kPresent && device_->HasSignalMeter(); }
  SignalLevel ReadSignalLevel() {
    return claim_ == Claim::kPresent ? device_->ReadSignalLevel() : SignalLevel{};
  }
  void Release();  // gives the device back at the end of the program

  Ticks CharacterTime() const;

 private:
  enum Cause { kNone, kLineStatus, kReceived, kTransmitEmpty, kModemStatus };
  Cause PendingCause() const;
  void UpdateDevice();
  void StartShifting(Ticks now);
  void Deliver(std::uint8_t byte);

  std::uint16_t base_;
  std::unique_ptr<SerialDevice> device_;
  enum class Claim { kUntried, kPresent, kAbsent } claim_ = Claim::kUntried;
  std::string absence_reason_;

  std::uint8_t rbr_ = 0, thr_ = 0, tsr_ = 0;
  std::uint8_t ier_ = 0, lcr_ = 0, mcr_ = 0, scr_ = 0;
  std::uint8_t lsr_errors_ = 0;
  std::uint16_t divisor_ = 12;  // 9600 baud until the program sets one
  bool data_ready_ = false;
  bool thr_empty_ = true;
  bool shifting_ = false;
  bool looped_ = false;          // the byte being shifted returns to the receiver
  bool thre_interrupt_ = false;  // holding-register-empty cause latched
  Ticks shift_done_ = 0;
  Ticks receive_ready_ = 0;  // the line can carry the next character from then
};

}  // namespace platform

// What every host line shares (a tty, a TCP connection, a Hamlib rig): a
// bounded queue of bytes arrived from the far end and not yet taken by the
// UART, a bounded queue of bytes given by the UART and not yet taken by the
// far end, and the steps around them. A character the UART transmits joins
// the output queue and is handed on at once (Flush); one the UART asks for
// comes from the input queue, which is refilled from the far end when it
// runs empty (ReadAvailable); after each wait of the event loop the line
// hands on what waits and takes in what came. A line that is not carrying
// (closed, or lost: unplugged, hung up, disconnected) takes every byte and
// loses it, and waits for nothing. A full output queue holds the UART's
// transmitter, so the driver's ring and its bounded wait decide what is
// dropped.
//
// Each device says whether it is carrying, how its bytes leave and arrive,
// and what a hang-up reported by poll() means for it. Every step is given
// the time of the UART's clock, never the host's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/serial_device.h"
#include "platform/time.h"

namespace platform {

class QueuedLine : public SerialDevice {
 public:
  // Bytes a line holds: arrived from the far end and not yet taken by the
  // UART, and given by the UART and not yet taken by the far end. The second
  // is about half a second of the line at 1200 baud, so that a far end that
  // stops taking bytes soon holds the UART's transmitter.
  static constexpr std::size_t kInputLimit = 4096;
  static constexpr std::size_t kOutputLimit = 64;

  void Transmit(std::uint8_t byte, Ticks now) override;
  bool Receive(Ticks now, std::uint8_t& byte) override;
  Ticks NextArrival(Ticks now) const override;
  bool ReadyToTransmit() override;
  // Arriving bytes while the input queue has room for a chunk of them, room
  // in the host's queue while bytes wait to go out.
  short WaitEvents() const override;
  // Hands on what waits, takes in what came if the wait reported any, then
  // lets the device act on a hang-up or an error the wait reported.
  void MoveBytes(short revents, Ticks now) override;

  // Bytes held by the line: arrived and not yet taken by the UART, and given
  // by the UART and not yet taken by the far end.
  std::size_t QueuedInput() const { return input_.size(); }
  std::size_t QueuedOutput() const { return output_.size(); }

 protected:
  // The line is there to move bytes.
  virtual bool Carrying() const = 0;
  // Whether a byte the UART transmits at `now` is queued (default: while
  // carrying); a device may make its line ready here (a new connection).
  virtual bool Accepts(Ticks now) {
    (void)now;
    return Carrying();
  }
  // Hands on what waits in the output queue, without blocking.
  virtual void Flush() = 0;
  // Takes in what has arrived, up to the input limit, without blocking.
  virtual void ReadAvailable() = 0;
  // After a wait that reported POLLHUP, POLLERR or POLLNVAL; what came before
  // has been read.
  virtual void HungUp(short revents) { (void)revents; }

  void ClearQueues() {
    input_.clear();
    output_.clear();
  }

  std::deque<std::uint8_t> input_;
  std::deque<std::uint8_t> output_;
};

}  // namespace platform

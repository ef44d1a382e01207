// What is at the far end of a virtual UART's cable: a host tty, a TCP serial
// server, a rig driven through Hamlib, the built-in simulated receiver, or a
// test's scripted receiver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/line_format.h"
#include "platform/time.h"

namespace platform {

struct LineSettings {
  unsigned baud = kReceiverLine.baud;
  int data_bits = static_cast<int>(kReceiverLine.data_bits);
  char parity = kReceiverLine.parity;  // N, E, O, S (space), M (mark)
  int stop_bits = static_cast<int>(kReceiverLine.stop_bits);
  bool break_on = false;
};

// The latest reading of a far end's signal meter (a receiver's S-meter).
struct SignalLevel {
  bool read = false;  // a reading is there
  int db = 0;         // dB relative to S9, as Hamlib's STRENGTH level (S0 is -54)
};

class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  // Claims the device when the program first touches the UART. False (with a
  // reason such as "/dev/ttyUSB0: Permission denied") leaves the UART absent.
  virtual bool Open(std::string& reason) {
    (void)reason;
    return true;
  }
  virtual void Close() {}
  virtual void Configure(const LineSettings& settings) { (void)settings; }
  virtual void SetModemLines(bool dtr, bool rts) {
    (void)dtr;
    (void)rts;
  }
  // A character has entered the UART's transmit shift register; it will have
  // left the UART at `leaves`, one character time later. A host tty sends it
  // on at once; a modelled far end takes it as arriving at `leaves`.
  virtual void Transmit(std::uint8_t byte, Ticks leaves) = 0;
  // The next character that has arrived on the line by `now`, if any.
  virtual bool Receive(Ticks now, std::uint8_t& byte) = 0;
  // When Receive may next have a character (kNever when only a descriptor
  // becoming readable can tell).
  virtual Ticks NextArrival(Ticks now) const {
    (void)now;
    return kNever;
  }
  // A host descriptor the host's event loop waits on for this line, or -1.
  // A device with one says which poll() events to wait for, and moves its
  // bytes (sends what waits, takes in what came, without blocking) after
  // each wait, given the events that wait reported and the time on the
  // machine's clock, the one the UART passes to every other call.
  virtual int WaitDescriptor() const { return -1; }
  virtual short WaitEvents() const { return 0; }
  virtual void MoveBytes(short revents, Ticks now) {
    (void)revents;
    (void)now;
  }
  // True once every character handed to Transmit has left the host.
  virtual bool Drained() { return true; }
  // Whether the far end can take another character now. A device that has
  // stopped taking them (a pty nobody reads) holds the UART's transmitter, as
  // a line held by its far end would, so the driver's full ring and its
  // bounded wait decide what is dropped, not a queue in the device.
  virtual bool ReadyToTransmit() { return true; }
  // What the device found its far end unable to do, for the user, one
  // sentence each (a rig without an attenuator).
  virtual std::vector<std::string> Notes() const { return {}; }
  // Whether the far end has a signal meter the device reads (a radio driven
  // through Hamlib that has the level); a receiver on a line has none.
  virtual bool HasSignalMeter() const { return false; }
  // The meter's latest reading, at once: the device never waits for its far
  // end here. Asking tells a device that reads the meter on its own that
  // someone follows it, so it keeps the reading fresh for a while.
  virtual SignalLevel ReadSignalLevel() { return {}; }
};

}  // namespace platform

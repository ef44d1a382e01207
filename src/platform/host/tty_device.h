// A host serial tty (a serial port, a USB adapter, a pty) at the far end of a
// virtual UART's cable. It is claimed exclusively and put into raw mode when
// the program first touches the UART, follows the UART's line settings and
// modem lines, and gets its own settings and modem lines back when it is
// released (or, from the crash path, when the program dies).
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/serial_device.h"

namespace platform {

class TtySerialDevice : public SerialDevice {
 public:
  explicit TtySerialDevice(std::string path) : path_(std::move(path)) {}
  TtySerialDevice(const TtySerialDevice&) = delete;
  TtySerialDevice& operator=(const TtySerialDevice&) = delete;
  ~TtySerialDevice() override { Close(); }

  bool Open(std::string& reason) override;
  void Close() override;
  void Configure(const LineSettings& settings) override;
  void SetModemLines(bool dtr, bool rts) override;
  void Transmit(std::uint8_t byte, Ticks now) override;
  // False while the host refuses bytes (a pty nobody reads, an adapter that
  // does not drain) and the few already waiting fill the device's queue; a
  // line that went away takes every byte and loses it.
  bool ReadyToTransmit() override;
  bool Receive(Ticks now, std::uint8_t& byte) override;
  Ticks NextArrival(Ticks now) const override;
  int WaitDescriptor() const override { return hung_up_ ? -1 : fd_; }
  bool Drained() override;

  const std::string& path() const { return path_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Bytes held by the device: arrived and not yet taken by the UART, and
  // given by the UART and not yet taken by the host.
  std::size_t QueuedInput() const { return input_.size(); }
  std::size_t QueuedOutput() const { return output_.size(); }
  static constexpr std::size_t kInputLimit = 4096;
  // About half a second of the line at 1200 baud.
  static constexpr std::size_t kOutputLimit = 64;

  // The poll() events this device waits for: arriving bytes while there is
  // room for them, and room in the host's queue while bytes wait to go out.
  short WaitEvents() const override;
  // After a wait that reported `revents` on the descriptor: reads what has
  // arrived and sends what is waiting, without blocking; a hang-up silences
  // the line for good.
  void MoveBytes(short revents) override;

  // Puts every open tty's saved settings and modem lines back. Only async-signal-safe calls:
  // for the crash path.
  static void RestoreAllFromSignal();

  // The termios speed nearest to `baud` (1200 gives B1200).
  static speed_t NearestSpeed(unsigned baud);
  // Sets the speed, data bits, parity and stop bits of `settings` in `t`.
  static void ApplyFraming(const LineSettings& settings, termios& t);

 private:
  std::string Reason(int error) const;
  void Flush();
  void ReadAvailable();
  void LineLost();
  bool HostQueueEmpty() const;

  std::string path_;
  int fd_ = -1;
  int slot_ = -1;  // in the table of open ttys
  termios saved_{};
  int saved_lines_ = -1;  // DTR and RTS before the open; -1 without modem lines
  bool hung_up_ = false;  // the line went away (a pty's master closed, an adapter unplugged)
  bool sent_ = false;     // a byte has been written since the device was opened
  std::deque<std::uint8_t> input_;
  std::deque<std::uint8_t> output_;

  bool configured_ = false;
  LineSettings applied_;
  int modem_lines_ = -1;  // TIOCM bits last set, -1 before the first
};

}  // namespace platform

// A host serial tty (a serial port, a USB adapter, a pty) at the far end of a
// virtual UART's cable. It is claimed exclusively and put into raw mode when
// the program first touches the UART, follows the UART's line settings and
// modem lines, and gets its own settings and modem lines back when it is
// released (or, from the crash path, when the program dies).
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/host/queued_line.h"

namespace platform {

class TtySerialDevice : public QueuedLine {
 public:
  explicit TtySerialDevice(std::string path) : path_(std::move(path)) {}
  TtySerialDevice(const TtySerialDevice&) = delete;
  TtySerialDevice& operator=(const TtySerialDevice&) = delete;
  ~TtySerialDevice() override { Close(); }

  bool Open(std::string& reason) override;
  void Close() override;
  void Configure(const LineSettings& settings) override;
  void SetModemLines(bool dtr, bool rts) override;
  // Transmitting is held while the host refuses bytes (a pty nobody reads,
  // an adapter that does not drain) and the few already waiting fill the
  // device's queue; a hang-up reported by a wait silences the line for good.
  int WaitDescriptor() const override { return hung_up_ ? -1 : fd_; }
  bool Drained() override;

  const std::string& path() const { return path_; }
  bool IsOpen() const { return fd_ >= 0; }

  // Puts every open tty's saved settings and modem lines back. Only async-signal-safe calls:
  // for the crash path.
  static void RestoreAllFromSignal();

  // The termios speed nearest to `baud` (1200 gives B1200).
  static speed_t NearestSpeed(unsigned baud);
  // Sets the speed, data bits, parity and stop bits of `settings` in `t`.
  static void ApplyFraming(const LineSettings& settings, termios& t);

 private:
  bool Carrying() const override { return fd_ >= 0 && !hung_up_; }
  void Flush() override;
  void ReadAvailable() override;
  void HungUp(short revents) override;

  std::string Reason(int error) const;
  void LineLost();
  bool HostQueueEmpty() const;

  std::string path_;
  int fd_ = -1;
  int slot_ = -1;  // in the table of open ttys
  termios saved_{};
  int saved_lines_ = -1;  // DTR and RTS before the open; -1 without modem lines
  bool hung_up_ = false;  // the line went away (a pty's master closed, an adapter unplugged)
  bool sent_ = false;     // a byte has been written since the device was opened

  bool configured_ = false;
  LineSettings applied_;
  int modem_lines_ = -1;  // TIOCM bits last set, -1 before the first
};

}  // namespace platform

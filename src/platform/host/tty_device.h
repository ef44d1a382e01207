// A host serial tty (a serial port, a USB adapter, a pty) at the far end of a
// virtual UART's cable. It is claimed exclusively and put into raw mode when
// the program first touches the UART, follows the UART's line settings and
// modem lines, and gets its own settings and modem lines back when it is
// released (or, from the crash path, when the program dies).
//
// A device that goes away while the program runs (an adapter unplugged, a
// radio with its own USB port switched off) silences the line. The next
// transmission claims the path again, as the first open did, and gives the
// new device the line settings and modem lines the UART has; after an
// attempt that failed no other is made within a `kRetryPause` on the UART's
// clock, and the bytes sent while the device is missing are lost. A device that comes back under the same name
// (the adapter plugged in again) so carries the next command.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/host/queued_line.h"

namespace platform {

class TtySerialDevice : public QueuedLine {
 public:
  // After a failed attempt to claim a lost device again, transmissions
  // within this pause make no new one.
  static constexpr Ticks kRetryPause = 1 * kSecond;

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
  // device's queue; a hang-up reported by a wait silences the line until a
  // transmission claims the device again.
  int WaitDescriptor() const override { return fd_; }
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
  bool Carrying() const override { return fd_ >= 0; }
  // A transmission on a lost line claims the device again, at most once a pause.
  bool Accepts(Ticks now) override;
  void Flush() override;
  void ReadAvailable() override;
  void HungUp(short revents) override;

  std::string Reason(int error) const;
  // Opens the path, locks it, makes it exclusive and raw; the settings it had
  // are kept for the release.
  bool Claim(std::string& reason);
  // Unlocks and closes the device, without waiting for it or setting it back.
  void Drop();
  // Claims the lost device's path again with the UART's settings and lines.
  void Reclaim();
  void LineLost();
  bool HostQueueEmpty() const;

  std::string path_;
  int fd_ = -1;    // -1 while closed, and once the device has gone away
  int slot_ = -1;  // in the table of open ttys
  termios saved_{};
  int saved_lines_ = -1;  // DTR and RTS before the open; -1 without modem lines
  bool sent_ = false;     // a byte has been written since the device was opened
  bool claimed_ = false;  // opened by the program and not yet closed: lost or not
  Ticks retry_after_ = 0;

  bool configured_ = false;
  LineSettings applied_;
  int modem_lines_ = -1;  // TIOCM bits last set, -1 before the first
};

}  // namespace platform

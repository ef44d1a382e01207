// A receiver behind a raw TCP serial server (ser2net in raw mode, a terminal
// server's raw port) at the far end of a virtual UART's cable: the bytes go
// both ways over one TCP connection, and the line's speed, framing and modem
// lines are the server's to set, so the UART's settings change nothing here.
//
// The server's address is looked up once, when the program first touches the
// UART; a server that cannot be reached then leaves the port without
// hardware, as a missing adapter does (that first attempt waits for the
// server, at most `kConnectBound`). A connection lost later (the server
// restarted, the network gone) silences the line like an unplugged adapter;
// the next transmission starts one new connection attempt without waiting
// for it (at most one a `kRetryPause`), and the bytes sent meanwhile go out
// once it is made or are dropped when it fails or takes longer than
// `kConnectBound`. Both bounds are read on the UART's clock. A server that
// stops taking bytes holds the UART's transmitter, as a tty that stops
// reading does.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/host/queued_line.h"

namespace platform {

class TcpSerialDevice : public QueuedLine {
 public:
  static constexpr Ticks kConnectBound = 3 * kSecond;
  // After a failed attempt, transmissions within this pause start no new one.
  static constexpr Ticks kRetryPause = 1 * kSecond;

  // `address` is "HOST:PORT" or "[IPv6]:PORT", as in KESTREL_COMn=tcp:HOST:PORT.
  explicit TcpSerialDevice(std::string address) : address_(std::move(address)) {}
  TcpSerialDevice(const TcpSerialDevice&) = delete;
  TcpSerialDevice& operator=(const TcpSerialDevice&) = delete;
  ~TcpSerialDevice() override { Close(); }

  // Splits "HOST:PORT" or "[HOST]:PORT"; false when either part is missing.
  static bool SplitAddress(const std::string& address, std::string& host, std::string& port);

  bool Open(std::string& reason) override;
  void Close() override;
  // Also wakes the program at the bound of a connection attempt.
  Ticks NextArrival(Ticks now) const override;
  int WaitDescriptor() const override { return fd_; }
  bool Drained() override;

  bool Connected() const { return fd_ >= 0 && !connecting_; }
  bool Connecting() const { return fd_ >= 0 && connecting_; }

  // While a connection is being made: its being made. Then as every line.
  short WaitEvents() const override;
  // After a wait that reported `revents`: finishes a connection attempt (or
  // gives it up at its bound), then sends what waits and reads what came.
  void MoveBytes(short revents, Ticks now) override;

 private:
  // The socket's send buffer is kept small, as the line's output queue is,
  // so that a stalled server holds the UART's transmitter instead of hiding
  // minutes of commands in queues.
  static constexpr int kSendBuffer = 4096;

  bool Carrying() const override { return fd_ >= 0; }
  // A transmission on a lost line starts a new connection attempt.
  bool Accepts(Ticks now) override;
  void Flush() override;
  void ReadAvailable() override;
  void HungUp(short revents) override;

  std::string Reason(int error) const;
  bool StartConnecting(Ticks now, int& error);
  // Sees, without waiting, whether the connection being made is made or
  // has failed.
  void FinishConnecting();
  void LineLost();

  std::string address_;
  sockaddr_storage peer_{};
  socklen_t peer_length_ = 0;
  bool resolved_ = false;
  int fd_ = -1;
  bool connecting_ = false;
  Ticks connect_deadline_ = 0;
  int connect_error_ = 0;  // why the last attempt failed
  Ticks retry_after_ = 0;
};

}  // namespace platform

// Driving a host line the way the UART and the event loop do, for the host
// platform's tests: bytes transmitted, waits on the line's descriptor with
// its bytes moved after each, and what arrived taken.
#pragma once

#include <poll.h>

#include <cstdint>
#include <string>

#include "platform/serial_device.h"
#include "platform/time.h"

namespace kestrel_test {

// Waits on the line's descriptor and lets it move its bytes, until `done`
// or a generous limit; whether `done` came.
template <typename Done>
bool PumpUntil(platform::SerialDevice& line, Done done, platform::Ticks now = 0) {
  for (int i = 0; i < 500 && !done(); ++i) {
    pollfd entry{line.WaitDescriptor(), line.WaitEvents(), 0};
    if (entry.fd < 0) return done();
    poll(&entry, 1, 10);
    line.MoveBytes(entry.revents, now);
  }
  return done();
}

inline void Send(platform::SerialDevice& line, const std::string& bytes, platform::Ticks now = 0) {
  for (char c : bytes) line.Transmit(static_cast<std::uint8_t>(c), now);
}

// Every byte the line has for the UART now.
inline std::string Received(platform::SerialDevice& line, platform::Ticks now = 0) {
  std::string got;
  std::uint8_t byte;
  while (line.Receive(now, byte)) got += static_cast<char>(byte);
  return got;
}

}  // namespace kestrel_test

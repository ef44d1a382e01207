// The format of the serial line to the receiver: its speed, data bits,
// parity and stop bits. The receiver's record (receiver/receiver_facts.h)
// holds it; it lives here because the UART's driver and its doubles start
// in it too, and they sit below the receiver.
#pragma once

namespace platform {

struct LineFormat {
  unsigned baud;
  unsigned data_bits;
  char parity;  // N, E or O
  unsigned stop_bits;
};

inline constexpr LineFormat kReceiverLine{
    .baud = 1200, .data_bits = 8, .parity = 'N', .stop_bits = 1};

}  // namespace platform

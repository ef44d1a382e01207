// The serial port driver: interrupt-driven access to one 8250-family UART,
// with a 128-byte receive ring and a 16-byte transmit ring.
#pragma once

#include <cstdint>
#include <string_view>

namespace serial {

// Results of com_install.
inline constexpr std::uint16_t kInstalled = 0;
inline constexpr std::uint16_t kInvalidPort = 1;
inline constexpr std::uint16_t kNoUart = 2;
inline constexpr std::uint16_t kAlreadyInstalled = 3;

struct PortEntry {
  std::uint16_t base;
  std::uint8_t vector;
  std::uint8_t irq;
};
// Indexed by port number 1 to 12; row 0 is unused. The usage screen lists
// the same table.
// clang-format off
inline constexpr PortEntry com_ports[13] = {
    {0, 0, 0},
    {0x3F8, 0x0C, 4}, {0x2F8, 0x0B, 3}, {0x3E8, 0x0C, 4}, {0x2E8, 0x0B, 3},
    {0x3F8, 0x0A, 2}, {0x2F8, 0x0A, 2}, {0x3E8, 0x0A, 2}, {0x2E8, 0x0A, 2},
    {0x3F8, 0x0D, 5}, {0x2F8, 0x0D, 5}, {0x3E8, 0x0D, 5}, {0x2E8, 0x0D, 5},
};
// clang-format on
inline constexpr int kHighestPort = 12;
static_assert(sizeof com_ports / sizeof com_ports[0] == kHighestPort + 1);

void com_install(std::uint16_t port, std::uint16_t& result);
void com_deinstall();
void com_set_speed(std::uint16_t rate);
void com_set_parity(std::uint8_t parity, std::uint8_t stop_bits);
void com_raise_dtr();
void com_tx(std::uint8_t byte);
void com_tx_string(std::string_view text);
std::uint8_t com_rx();
bool com_rx_empty();
bool com_tx_ready();
void com_flush_rx();
void com_flush_tx();

// Starts the driver afresh (not installed, both rings empty) and puts
// com_exit_handler at the head of the program's exit chain; done once when
// the program starts, before anything else of the program runs.
void com_register_exit_handler();

// What com_tx does while it waits for room in the transmit ring (the
// program answers its remote clients' reads); none at start.
using WaitRoutine = void (*)();
void com_set_wait_routine(WaitRoutine routine);

// Waits, a bounded time, until every queued byte has left the UART.
void com_wait_tx_empty(unsigned most_milliseconds);

bool com_is_installed();

// The signal meter at the far end of the installed port's line (a radio
// driven through Hamlib that has an S-meter); none while no port is
// installed.
bool com_has_signal_meter();
// Its latest reading in dB relative to S9 (S0 is -54 dB); false while none
// was had. Never waits for the far end.
bool com_signal_level(int& db);

}  // namespace serial

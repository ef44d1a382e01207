#include "serial/com.h"

#include "platform/exit_chain.h"
#include "platform/line_format.h"
#include "platform/pc.h"

namespace serial {

namespace {

constexpr std::uint16_t kPicCommand = 0x20;
constexpr std::uint16_t kPicMask = 0x21;
constexpr std::uint8_t kEndOfInterrupt = 0x20;

// The UART's divisor latch divides this clock down to the line speed.
constexpr std::uint32_t kUartClock = 115200;

constexpr std::uint16_t kRxSlots = 128;
constexpr std::uint16_t kTxSlots = 16;

// The driver's state, one record for the one port it serves at a time:
// com_register_exit_handler gives every run of the program a new one.
struct Driver {
  bool com_installed = false;
  // The UART's registers, from the port's base address.
  std::uint16_t uart_data = 0, uart_ier = 0, uart_iir = 0, uart_lcr = 0, uart_mcr = 0, uart_lsr = 0,
                uart_msr = 0;
  std::uint8_t com_vector = 0;
  std::uint8_t com_mask_bit = 0;
  // What com_install found, for com_deinstall to put back.
  std::uint8_t saved_ier = 0, saved_mcr = 0, saved_pic_mask = 0;
  platform::InterruptHandler saved_vector = nullptr;
  platform::ExitRoutine saved_exit_routine = nullptr;
  std::uint16_t com_divisor = kUartClock / platform::kReceiverLine.baud;
  bool tx_stalled = false;            // a wait for room timed out and the ring has not moved since
  void (*while_waiting)() = nullptr;  // what com_tx does while it waits for room

  // Receive ring, slots 1 to 128.
  std::uint8_t com_rx_ring[kRxSlots + 1] = {};
  // The head is the next slot to fill and the tail the next to empty. They are equal both when the
  // ring is empty and when it is full, so only the count tells the two apart.
  volatile std::uint16_t rx_head = 1, rx_tail = 1, rx_count = 0;
  // Transmit ring, slots 1 to 16; its count is read as signed.
  std::uint8_t com_tx_ring[kTxSlots + 1] = {};
  volatile std::uint16_t tx_head = 1, tx_tail = 1;
  volatile std::int16_t tx_count = 0;
};
Driver driver;

// Serves causes until the UART reports none pending. The PC's interrupt controller reacts to the
// edge of the line, so leaving with a cause still pending could mean that no further interrupt
// arrives.
void com_interrupt() {
  while (true) {
    const std::uint8_t iir = platform::PortIn(driver.uart_iir);
    if (iir & 0x01) break;  // nothing pending
    switch ((iir >> 1) & 0x03) {
      case 2: {  // received data
        // Read even when the ring is full, because the read is what clears this cause. With 128
        // bytes queued the new one is dropped and the older ones are kept.
        const std::uint8_t byte = platform::PortIn(driver.uart_data);
        if (driver.rx_count < kRxSlots) {
          driver.com_rx_ring[driver.rx_head] = byte;
          driver.rx_head = driver.rx_head == kRxSlots ? 1 : driver.rx_head + 1;
          driver.rx_count = driver.rx_count + 1;
        }
        break;
      }
      case 1:  // transmit holding register empty
        if (driver.tx_count <= 0) {
          // Nothing left to send, so the transmit interrupt is switched off; com_tx switches it on
          // again with the next byte.
          platform::PortOut(driver.uart_ier, platform::PortIn(driver.uart_ier) & ~0x02);
        } else if (platform::PortIn(driver.uart_lsr) & 0x20) {
          platform::PortOut(driver.uart_data, driver.com_tx_ring[driver.tx_tail]);
          driver.tx_tail = driver.tx_tail == kTxSlots ? 1 : driver.tx_tail + 1;
          driver.tx_count = static_cast<std::int16_t>(driver.tx_count - 1);
        }
        break;
      case 0:
        // The value is not used: reading the register clears the cause, as with the line status
        // below. Without the read the loop would find it pending again.
        platform::PortIn(driver.uart_msr);
        break;
      case 3:
        platform::PortIn(driver.uart_lsr);
        break;
    }
  }
  // Until this is sent, the controller holds back further interrupts of this line and of those
  // with lower priority.
  platform::PortOut(kPicCommand, kEndOfInterrupt);
}

void com_exit_handler() {
  com_deinstall();
  // Puts the earlier routine back so that the exit chain goes on with it. The saved pointer is
  // still there because com_deinstall does not reset the record.
  platform::SetExitRoutine(driver.saved_exit_routine);
}

// How long a byte may wait for room in the transmit ring: twice the time a
// full ring takes on the line, and a little more. A port whose interrupt never
// comes would otherwise hang the program.
platform::Ticks TxWaitBound() {
  const platform::Ticks character =
      10 * platform::kSecond * (driver.com_divisor ? driver.com_divisor : 1) / kUartClock;
  return 2 * kTxSlots * character + 100 * platform::kMillisecond;
}

}  // namespace

bool com_is_installed() {
  return driver.com_installed;
}

namespace {

platform::Uart8250* InstalledUart() {
  return driver.com_installed ? platform::TheMachine().UartAt(driver.uart_data) : nullptr;
}

}  // namespace

bool com_has_signal_meter() {
  const platform::Uart8250* uart = InstalledUart();
  return uart != nullptr && uart->HasSignalMeter();
}

bool com_signal_level(int& db) {
  platform::Uart8250* uart = InstalledUart();
  if (uart == nullptr) return false;
  const platform::SignalLevel level = uart->ReadSignalLevel();
  if (level.read) db = level.db;
  return level.read;
}

void com_set_wait_routine(WaitRoutine routine) {
  driver.while_waiting = routine;
}

void com_register_exit_handler() {
  // Must come before the exit routine is saved, or it would wipe it. On an installed port it would
  // also lose the saved vector and registers that com_deinstall needs.
  driver = Driver{};
  driver.saved_exit_routine = platform::GetExitRoutine();
  platform::SetExitRoutine(com_exit_handler);
}

void com_install(std::uint16_t port, std::uint16_t& result) {
  if (driver.com_installed) {
    result = kAlreadyInstalled;
    return;
  }
  if (port < 1 || port > 12) {
    result = kInvalidPort;
    return;
  }
  const std::uint16_t base = com_ports[port].base;
  driver.com_vector = com_ports[port].vector;
  driver.com_mask_bit = static_cast<std::uint8_t>(1u << com_ports[port].irq);
  driver.uart_data = base;
  driver.uart_ier = base + 1;
  driver.uart_iir = base + 2;
  driver.uart_lcr = base + 3;
  driver.uart_mcr = base + 4;
  driver.uart_lsr = base + 5;
  driver.uart_msr = base + 6;

  driver.saved_ier = platform::PortIn(driver.uart_ier);
  platform::PortOut(driver.uart_ier, 0);
  // A UART returns the zero just written to its interrupt enable register; any other value counts
  // as no UART, and com_installed stays false.
  if (platform::PortIn(driver.uart_ier) != 0) {
    result = kNoUart;
    return;
  }
  result = kInstalled;

  platform::DisableInterrupts();
  driver.saved_pic_mask = platform::PortIn(kPicMask);
  // The line stays masked until the vector, rings and UART are ready; the last step of the
  // installation opens it.
  platform::PortOut(kPicMask, driver.saved_pic_mask | driver.com_mask_bit);
  platform::EnableInterrupts();

  com_flush_tx();
  com_flush_rx();
  driver.tx_stalled = false;

  driver.saved_vector = platform::GetInterruptVector(driver.com_vector);
  platform::SetInterruptVector(driver.com_vector, com_interrupt);
  driver.com_installed = true;

  platform::PortOut(driver.uart_lcr, 0x03);

  platform::DisableInterrupts();
  driver.saved_mcr = platform::PortIn(driver.uart_mcr);
  // Keeps DTR as found and sets RTS and OUT2. On a PC, OUT2 lets the UART's interrupt reach the
  // controller; without it no byte would arrive.
  platform::PortOut(driver.uart_mcr, (driver.saved_mcr & 0x01) | 0x0A);
  platform::EnableInterrupts();

  platform::PortOut(driver.uart_ier, 0x01);

  platform::DisableInterrupts();
  platform::PortOut(kPicMask, platform::PortIn(kPicMask) & ~driver.com_mask_bit);
  platform::EnableInterrupts();
}

// A second call returns at once, so the exit handler may follow an explicit call. The UART's own
// registers go back before the vector does.
void com_deinstall() {
  if (!driver.com_installed) return;
  driver.com_installed = false;
  platform::PortOut(driver.uart_mcr, driver.saved_mcr);
  platform::PortOut(driver.uart_ier, driver.saved_ier);
  platform::DisableInterrupts();
  const std::uint8_t current = platform::PortIn(kPicMask);
  // Only this port's bit comes from the saved mask. For IRQ 4, saved 0xB8 and current 0xA0 give
  // 0xB0: bit 4 is restored, and bit 3, opened by others meanwhile, stays open.
  platform::PortOut(kPicMask,
                    static_cast<std::uint8_t>((driver.saved_pic_mask & driver.com_mask_bit) |
                                              (current & ~driver.com_mask_bit)));
  platform::EnableInterrupts();
  platform::SetInterruptVector(driver.com_vector, driver.saved_vector);
}

void com_set_speed(std::uint16_t rate) {
  if (!driver.com_installed) return;
  if (rate < 2) rate = 2;
  const std::uint32_t divisor = kUartClock / rate;
  driver.com_divisor = static_cast<std::uint16_t>(divisor);
  platform::DisableInterrupts();
  platform::PortOut(driver.uart_lcr, platform::PortIn(driver.uart_lcr) | 0x80);
  platform::PortOutWord(driver.uart_data, static_cast<std::uint16_t>(divisor));
  platform::PortOut(driver.uart_lcr, platform::PortIn(driver.uart_lcr) & 0x7F);
  platform::EnableInterrupts();
}

void com_set_parity(std::uint8_t parity, std::uint8_t stop_bits) {
  static constexpr std::uint8_t kParityBits[5] = {0x03, 0x1A, 0x0A, 0x3A, 0x2A};
  // A parity above 4 falls back to row 0, and a stop_bits other than 2 means one. Parity 0 with 2
  // stop bits gives 0x07.
  std::uint8_t bits = parity <= 4 ? kParityBits[parity] : kParityBits[0];
  if (stop_bits == 2) bits |= 0x04;
  platform::DisableInterrupts();
  platform::PortOut(driver.uart_lcr,
                    static_cast<std::uint8_t>((platform::PortIn(driver.uart_lcr) & 0x40) | bits));
  platform::EnableInterrupts();
}

void com_raise_dtr() {
  if (!driver.com_installed) return;
  platform::DisableInterrupts();
  platform::PortOut(driver.uart_mcr, platform::PortIn(driver.uart_mcr) | 0x01);
  platform::EnableInterrupts();
}

void com_tx(std::uint8_t byte) {
  if (!driver.com_installed) return;
  if (!com_tx_ready()) {
    if (driver.tx_stalled) return;  // the line has not moved since the last wait ran out
    platform::Clock& clock = platform::TheClock();
    const platform::Ticks deadline = clock.Monotonic() + TxWaitBound();
    while (!com_tx_ready()) {
      const platform::Ticks now = clock.Monotonic();
      if (now >= deadline) {
        driver.tx_stalled = true;
        return;  // the byte is dropped
      }
      if (driver.while_waiting != nullptr) driver.while_waiting();
      clock.WaitForLine(deadline - now);
    }
  }
  driver.tx_stalled = false;
  platform::DisableInterrupts();
  driver.com_tx_ring[driver.tx_head] = byte;
  driver.tx_head = driver.tx_head == kTxSlots ? 1 : driver.tx_head + 1;
  driver.tx_count = static_cast<std::int16_t>(driver.tx_count + 1);
  platform::PortOut(driver.uart_ier, platform::PortIn(driver.uart_ier) | 0x02);
  platform::EnableInterrupts();
}

void com_tx_string(std::string_view text) {
  for (char c : text) com_tx(static_cast<std::uint8_t>(c));
}

// Returns 0 when there is nothing to read, just like a received zero byte, so callers check
// com_rx_empty first.
std::uint8_t com_rx() {
  if (!driver.com_installed || driver.rx_count == 0) return 0;
  platform::DisableInterrupts();
  const std::uint8_t byte = driver.com_rx_ring[driver.rx_tail];
  driver.rx_tail = driver.rx_tail == kRxSlots ? 1 : driver.rx_tail + 1;
  driver.rx_count = driver.rx_count - 1;
  platform::EnableInterrupts();
  return byte;
}

bool com_rx_empty() {
  return !driver.com_installed || driver.rx_count == 0;
}
bool com_tx_ready() {
  // True without an installed port, so a loop waiting for room ends; com_tx then discards the
  // byte.
  return !driver.com_installed || driver.tx_count < static_cast<std::int16_t>(kTxSlots);
}

void com_flush_rx() {
  platform::DisableInterrupts();
  driver.rx_count = 0;
  driver.rx_head = 1;
  driver.rx_tail = 1;
  platform::EnableInterrupts();
}

void com_flush_tx() {
  platform::DisableInterrupts();
  driver.tx_count = 0;
  driver.tx_head = 1;
  driver.tx_tail = 1;
  platform::EnableInterrupts();
}

void com_wait_tx_empty(unsigned most_milliseconds) {
  if (!driver.com_installed) return;
  platform::Clock& clock = platform::TheClock();
  const platform::Ticks deadline =
      clock.Monotonic() + static_cast<platform::Ticks>(most_milliseconds) * platform::kMillisecond;
  while (true) {
    // An empty ring is not enough: the last characters may still be in the UART. Status bit 0x40
    // is set once its holding and shift registers are both empty.
    const bool ring_empty = driver.tx_count <= 0;
    const bool uart_empty = (platform::PortIn(driver.uart_lsr) & 0x40) != 0;
    if (ring_empty && uart_empty) return;
    const platform::Ticks now = clock.Monotonic();
    if (now >= deadline) return;
    clock.WaitForLine(deadline - now);
  }
}

}  // namespace serial

// The PC's I/O side as the serial driver sees it: I/O ports, the CPU's
// interrupt flag, the interrupt vector table, the 8259 interrupt controller
// (mask register at port 0x21, end of interrupt at port 0x20) and up to four
// 8250 UART cards. Interrupts reach the installed vector whenever the
// interrupt flag is set: at once when it is set again, after a port write,
// and whenever time passes (a delay, the idle call, a wait for the line).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uart8250.h"

namespace platform {

using InterruptHandler = void (*)();

class Machine {
 public:
  // `now` tells the machine the time; the clock of the platform in use.
  explicit Machine(std::function<Ticks()> now);
  ~Machine();

  // A UART card at `base` whose interrupt line is jumpered to `irq`.
  void AttachUart(std::uint16_t base, int irq, std::unique_ptr<SerialDevice> device);
  Uart8250* UartAt(std::uint16_t base);

  std::uint8_t In(std::uint16_t port);
  void Out(std::uint16_t port, std::uint8_t value);
  // The low byte goes to `port`, the high byte to `port` + 1.
  void OutWord(std::uint16_t port, std::uint16_t value);

  void DisableInterrupts() { interrupts_enabled_ = false; }
  void EnableInterrupts();

  InterruptHandler GetVector(std::uint8_t number) const { return vectors_[number]; }
  void SetVector(std::uint8_t number, InterruptHandler handler) { vectors_[number] = handler; }

  // The time on the machine's clock, the one its UARTs pass to their devices.
  Ticks Now() const { return now_(); }
  // Lets the lines move on to the present and delivers what interrupts are due.
  void Service();
  // When the machine next has something to do on its own.
  Ticks NextEvent();
  // The devices with a host descriptor to wait on now.
  std::vector<SerialDevice*> WaitingLines() const;
  // Every UART has sent all it was given and its device has passed it on.
  bool LinesDrained();

  // The reasons why cards the program touched were absent, for the user.
  std::vector<std::string> AbsenceReasons() const;
  // What the devices found their far ends unable to do, for the user.
  std::vector<std::string> DeviceNotes() const;
  // Gives every claimed device back (restoring a tty's settings).
  void ReleaseDevices();

  std::uint8_t interrupt_mask() const { return imr_; }
  std::uint8_t in_service() const { return isr_; }

 private:
  struct Card {
    std::unique_ptr<Uart8250> uart;
    int irq;
  };
  Card* CardFor(std::uint16_t port);
  void DeliverInterrupts();

  std::function<Ticks()> now_;
  std::vector<Card> cards_;
  InterruptHandler vectors_[256];
  bool interrupts_enabled_ = true;
  bool delivering_ = false;
  std::uint8_t imr_ = 0xB8;  // as the BIOS leaves it: IRQ 3, 4, 5 and 7 masked
  std::uint8_t isr_ = 0;
};

// The standard jumper of the card at `base` when the program is started with
// port number `port_number` (1 to 12): the IRQ of that port, so that every
// port number works with its address's card; other cards keep their usual
// IRQ 4 (0x3F8, 0x3E8) or 3 (0x2F8, 0x2E8).
int JumperedIrq(std::uint16_t base, long port_number);
inline constexpr std::uint16_t kUartBases[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};

}  // namespace platform

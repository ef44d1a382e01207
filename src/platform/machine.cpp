/*
 * Every port access and clock call on the virtual PC ends up here, and interrupts are simulated by
 * calling the installed handler directly on the caller's stack. Out, OutWord, EnableInterrupts and
 * Service each change something that may release a request, then run DeliverInterrupts if the
 * interrupt flag is set. That loop samples the UART lines, applies the mask and the in-service
 * bits, and calls one handler at a time. A level stays in service until an end of interrupt is
 * written to port 0x20, so a handler has to write one before its own or a lower level can be
 * served again.
 */
#include "platform/machine.h"

namespace platform {
namespace {

// Handlers are plain functions without arguments, so the default one finds its machine through
// this pointer. The machine constructed last holds it, and a destructor clears it only when it
// still points to that machine.
Machine* unexpected_owner = nullptr;

// What the BIOS does with an interrupt nobody claimed: mask the line so that
// it cannot come again, and end the interrupt.
void UnexpectedInterrupt() {
  if (!unexpected_owner) return;
  const std::uint8_t isr = unexpected_owner->in_service();
  // The lowest set bit is the highest-priority level in service. With IRQ 4 in service and a mask
  // of 0xA8, the new mask is 0xA8 | 0x10 = 0xB8.
  for (int irq = 0; irq < 8; ++irq) {
    if (isr & (1 << irq)) {
      unexpected_owner->Out(
          0x21, static_cast<std::uint8_t>(unexpected_owner->interrupt_mask() | (1 << irq)));
      break;
    }
  }
  unexpected_owner->Out(0x20, 0x20);
}

}  // namespace

Machine::Machine(std::function<Ticks()> now) : now_(std::move(now)) {
  for (auto& v : vectors_) v = nullptr;
  // IRQ 0 to 7 use vectors 8 to 15, the same offset DeliverInterrupts applies; IRQ 4 is vector 12.
  for (int irq = 0; irq < 8; ++irq) vectors_[8 + irq] = UnexpectedInterrupt;
  unexpected_owner = this;
}

Machine::~Machine() {
  if (unexpected_owner == this) unexpected_owner = nullptr;
}

void Machine::AttachUart(std::uint16_t base, int irq, std::unique_ptr<SerialDevice> device) {
  cards_.push_back(Card{std::make_unique<Uart8250>(base, std::move(device)), irq});
}

Uart8250* Machine::UartAt(std::uint16_t base) {
  for (auto& card : cards_) {
    if (card.uart->base() == base) return card.uart.get();
  }
  return nullptr;
}

// A card answers on eight consecutive ports, 0x3F8 to 0x3FF for base 0x3F8. The first card
// attached wins if ranges overlap.
Machine::Card* Machine::CardFor(std::uint16_t port) {
  for (auto& card : cards_) {
    if (port >= card.uart->base() && port < card.uart->base() + 8) return &card;
  }
  return nullptr;
}

// A read delivers no interrupts itself; a request it brings about waits for the next write,
// Service or EnableInterrupts.
std::uint8_t Machine::In(std::uint16_t port) {
  if (port == 0x21) return imr_;
  if (port == 0x20) return isr_;
  if (Card* card = CardFor(port)) {
    const std::uint8_t value = card->uart->Read(port - card->uart->base(), now_());
    return value;
  }
  return 0xFF;  // nothing answers on the bus
}

void Machine::Out(std::uint16_t port, std::uint8_t value) {
  if (port == 0x21) {
    imr_ = value;
  } else if (port == 0x20) {
    if (value == 0x20) {
      // Non-specific end of interrupt: the highest-priority level in service ends.
      for (int irq = 0; irq < 8; ++irq) {
        if (isr_ & (1 << irq)) {
          isr_ = static_cast<std::uint8_t>(isr_ & ~(1 << irq));
          break;
        }
      }
    }
  } else if (Card* card = CardFor(port)) {
    card->uart->Write(port - card->uart->base(), value, now_());
  }
  // Any write may release a request: a new mask uncovers one, an end of interrupt frees lower
  // levels, and a UART register can raise its line.
  if (interrupts_enabled_) DeliverInterrupts();
}

void Machine::OutWord(std::uint16_t port, std::uint16_t value) {
  const bool enabled = interrupts_enabled_;
  interrupts_enabled_ = false;  // one instruction: nothing comes between the two bytes
  Out(port, static_cast<std::uint8_t>(value & 0xFF));
  Out(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
  // The earlier state is put back rather than set, so a word written inside a handler leaves
  // interrupts off.
  interrupts_enabled_ = enabled;
  if (interrupts_enabled_) DeliverInterrupts();
}

void Machine::EnableInterrupts() {
  interrupts_enabled_ = true;
  DeliverInterrupts();
}

void Machine::DeliverInterrupts() {
  // A handler that enables interrupts or writes a port comes back here. It returns at once, and
  // the outer loop picks up new requests after the handler ends, so handlers do not nest.
  if (delivering_) return;
  delivering_ = true;
  // A handler that ends its interrupt but leaves the line raised would be called again without
  // end; the count gives control back to the caller.
  for (int guard = 0; guard < 10000 && interrupts_enabled_; ++guard) {
    std::uint8_t requests = 0;
    for (auto& card : cards_) {
      if (card.irq >= 0 && card.irq < 8 && card.uart->InterruptLine()) {
        requests = static_cast<std::uint8_t>(requests | (1 << card.irq));
      }
    }
    // Lines are sampled afresh on each pass, so a masked request is not lost while its card keeps
    // the line raised.
    const std::uint8_t pending = static_cast<std::uint8_t>(requests & ~imr_);
    int irq = -1;
    for (int level = 0; level < 8; ++level) {
      // With IRQ 4 in service, a pending IRQ 3 is found before the scan stops, while IRQ 5 has to
      // wait for the end of interrupt.
      if (isr_ & (1 << level)) break;  // this level or a higher one is in service
      if (pending & (1 << level)) {
        irq = level;
        break;
      }
    }
    if (irq < 0) break;
    isr_ = static_cast<std::uint8_t>(isr_ | (1 << irq));
    InterruptHandler handler = vectors_[8 + irq];
    // The CPU clears its interrupt flag on entry and the return restores it.
    interrupts_enabled_ = false;
    if (handler) {
      handler();
    }
    interrupts_enabled_ = true;
  }
  delivering_ = false;
}

void Machine::Service() {
  const Ticks now = now_();
  // All cards advance to the same instant before any handler runs, so simultaneous requests are
  // served by priority and not by card order.
  for (auto& card : cards_) card.uart->Advance(now);
  if (interrupts_enabled_) DeliverInterrupts();
}

Ticks Machine::NextEvent() {
  const Ticks now = now_();
  Ticks next = kNever;
  for (auto& card : cards_) {
    const Ticks t = card.uart->NextEvent(now);
    if (t < next) next = t;
  }
  return next;
}

std::vector<SerialDevice*> Machine::WaitingLines() const {
  std::vector<SerialDevice*> lines;
  for (const auto& card : cards_) {
    if (SerialDevice* device = card.uart->device(); device && device->WaitDescriptor() >= 0) {
      lines.push_back(device);
    }
  }
  return lines;
}

bool Machine::LinesDrained() {
  // Bringing the lines up to date first lets characters that are already due leave; it may also
  // run handlers, which can give a UART more to send.
  Service();
  for (auto& card : cards_) {
    if (!card.uart->TransmitterEmpty()) return false;
    if (SerialDevice* device = card.uart->device(); device && !device->Drained()) return false;
  }
  return true;
}

std::vector<std::string> Machine::AbsenceReasons() const {
  std::vector<std::string> reasons;
  for (const auto& card : cards_) {
    if (!card.uart->absence_reason().empty()) reasons.push_back(card.uart->absence_reason());
  }
  return reasons;
}

std::vector<std::string> Machine::DeviceNotes() const {
  std::vector<std::string> notes;
  for (const auto& card : cards_) {
    if (const SerialDevice* device = card.uart->device()) {
      for (const std::string& note : device->Notes()) notes.push_back(note);
    }
  }
  return notes;
}

void Machine::ReleaseDevices() {
  for (auto& card : cards_) card.uart->Release();
}

int JumperedIrq(std::uint16_t base, long port_number) {
  // Port number to (base, IRQ), the assignment printed on the usage screen.
  static constexpr struct {
    std::uint16_t base;
    int irq;
  } kPorts[12] = {{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}, {0x3F8, 2}, {0x2F8, 2},
                  {0x3E8, 2}, {0x2E8, 2}, {0x3F8, 5}, {0x2F8, 5}, {0x3E8, 5}, {0x2E8, 5}};
  // Port 5 with base 0x3F8 gives IRQ 2, but with base 0x2F8 the table entry does not match and the
  // card falls back to IRQ 3.
  if (port_number >= 1 && port_number <= 12 && kPorts[port_number - 1].base == base) {
    return kPorts[port_number - 1].irq;
  }
  return (base == 0x3F8 || base == 0x3E8) ? 4 : 3;
}

}  // namespace platform

#include "platform/uart8250.h"

namespace platform {
namespace {
constexpr std::uint8_t kDlab = 0x80;
constexpr std::uint8_t kOut2 = 0x08;
constexpr std::uint8_t kLoop = 0x10;
constexpr std::uint8_t kLsrDataReady = 0x01;
constexpr std::uint8_t kLsrOverrun = 0x02;
constexpr std::uint8_t kLsrThre = 0x20;
constexpr std::uint8_t kLsrTemt = 0x40;
}  // namespace

Uart8250::Uart8250(std::uint16_t base, std::unique_ptr<SerialDevice> device)
    : base_(base), device_(std::move(device)) {}

bool Uart8250::Present() {
  if (claim_ == Claim::kUntried) {
    claim_ = Claim::kAbsent;
    if (device_ && device_->Open(absence_reason_)) {
      claim_ = Claim::kPresent;
      UpdateDevice();
    }
  }
  return claim_ == Claim::kPresent;
}

void Uart8250::Release() {
  if (claim_ == Claim::kPresent && device_) device_->Close();
  claim_ = Claim::kUntried;
}

Ticks Uart8250::CharacterTime() const {
  const int data_bits = 5 + (lcr_ & 0x03);
  const int parity_bits = (lcr_ & 0x08) ? 1 : 0;
  const int stop_bits = (lcr_ & 0x04) ? 2 : 1;
  const int bits = 1 + data_bits + parity_bits + stop_bits;
  const unsigned divisor = divisor_ == 0 ? 65536u : divisor_;
  // The 1.8432 MHz clock divided by 16 gives 115200 baud at divisor 1.
  return static_cast<Ticks>(bits) * divisor * kSecond / 115200;
}

void Uart8250::UpdateDevice() {
  if (claim_ != Claim::kPresent || !device_) return;
  LineSettings settings;
  const unsigned divisor = divisor_ == 0 ? 65536u : divisor_;
  settings.baud = 115200 / divisor;
  settings.data_bits = 5 + (lcr_ & 0x03);
  settings.stop_bits = (lcr_ & 0x04) ? 2 : 1;
  if (!(lcr_ & 0x08)) {
    settings.parity = 'N';
  } else if (lcr_ & 0x20) {
    settings.parity = (lcr_ & 0x10) ? 'S' : 'M';
  } else {
    settings.parity = (lcr_ & 0x10) ? 'E' : 'O';
  }
  settings.break_on = (lcr_ & 0x40) != 0;
  device_->Configure(settings);
  device_->SetModemLines(mcr_ & 0x01, mcr_ & 0x02);
}

Uart8250::Cause Uart8250::PendingCause() const {
  if ((ier_ & 0x04) && lsr_errors_) return kLineStatus;
  if ((ier_ & 0x01) && data_ready_) return kReceived;
  if ((ier_ & 0x02) && thre_interrupt_) return kTransmitEmpty;
  return kNone;  // modem status never changes on our lines
}

bool Uart8250::InterruptLine() const {
  return claim_ == Claim::kPresent && (mcr_ & kOut2) && PendingCause() != kNone;
}

std::uint8_t Uart8250::Read(int offset, Ticks now) {
  if (!Present()) return 0xFF;
  Advance(now);
  switch (offset) {
    case 0:
      if (lcr_ & kDlab) return static_cast<std::uint8_t>(divisor_ & 0xFF);
      data_ready_ = false;
      return rbr_;
    case 1:
      if (lcr_ & kDlab) return static_cast<std::uint8_t>(divisor_ >> 8);
      return ier_ & 0x0F;
    case 2: {
      switch (PendingCause()) {
        case kLineStatus:
          return 0x06;
        case kReceived:
          return 0x04;
        case kTransmitEmpty:
          thre_interrupt_ = false;  // reading the cause acknowledges it
          return 0x02;
        default:
          return 0x01;
      }
    }
    case 3:
      return lcr_;
    case 4:
      return mcr_ & 0x1F;
    case 5: {
      std::uint8_t lsr = lsr_errors_;
      if (data_ready_) lsr |= kLsrDataReady;
      if (thr_empty_) lsr |= kLsrThre;
      if (thr_empty_ && !shifting_) lsr |= kLsrTemt;
      lsr_errors_ = 0;
      return lsr;
    }
    case 6: {
      if (mcr_ & kLoop) {
        // In loop-back the modem inputs follow the outputs.
        std::uint8_t msr = 0;
        if (mcr_ & 0x02) msr |= 0x10;
        if (mcr_ & 0x01) msr |= 0x20;
        if (mcr_ & 0x04) msr |= 0x40;
        if (mcr_ & 0x08) msr |= 0x80;
        return msr;
      }
      // The modem status of a line with CTS, DSR and DCD up and nothing changing.
      return 0xB0;
    }
    default:
      return scr_;
  }
}

void Uart8250::Write(int offset, std::uint8_t value, Ticks now) {
  if (!Present()) return;
  Advance(now);
  switch (offset) {
    case 0:
      if (lcr_ & kDlab) {
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
        UpdateDevice();
        return;
      }
      thr_ = value;
      thr_empty_ = false;
      thre_interrupt_ = false;
      if (!shifting_) StartShifting(now);
      return;
    case 1:
      if (lcr_ & kDlab) {
        divisor_ = static_cast<std::uint16_t>((divisor_ & 0x00FF) | (value << 8));
        UpdateDevice();
        return;
      }
      // Switching the holding-register-empty interrupt on while the register
      // is empty raises it at once; that is how a transmission is started.
      if ((value & 0x02) && !(ier_ & 0x02) && thr_empty_) thre_interrupt_ = true;
      if (!(value & 0x02)) thre_interrupt_ = false;
      ier_ = value & 0x0F;
      return;
    case 2:
      return;  // no FIFO control on an 8250
    case 3:
      lcr_ = value;
      UpdateDevice();
      return;
    case 4:
      mcr_ = value & 0x1F;
      UpdateDevice();
      return;
    case 7:
      scr_ = value;
      return;
    default:
      return;
  }
}

void Uart8250::StartShifting(Ticks now) {
  // A far end that takes no more characters keeps the byte in the holding
  // register, and the holding-register-empty interrupt does not come.
  if (!(mcr_ & kLoop) && device_ && !device_->ReadyToTransmit()) return;
  tsr_ = thr_;
  thr_empty_ = true;
  thre_interrupt_ = true;
  shifting_ = true;
  shift_done_ = now + CharacterTime();
  // The far end gets the character as it enters the shift register, so a host
  // tty starts sending it at once instead of after our own character time; the
  // registers still keep the line's pace. In loop-back it comes back to the
  // receiver only once it has been shifted out.
  looped_ = (mcr_ & kLoop) != 0;
  if (!looped_ && device_) device_->Transmit(tsr_, shift_done_);
}

void Uart8250::Deliver(std::uint8_t byte) {
  if (data_ready_) lsr_errors_ |= kLsrOverrun;
  rbr_ = byte;
  data_ready_ = true;
}

void Uart8250::Advance(Ticks now) {
  if (claim_ != Claim::kPresent) return;
  while (shifting_ && shift_done_ <= now) {
    const Ticks done = shift_done_;
    shifting_ = false;
    if (looped_) Deliver(tsr_);
    if (!thr_empty_) StartShifting(done);
  }
  // A held transmitter goes on once its far end takes characters again.
  if (!shifting_ && !thr_empty_) StartShifting(now);
  // Take in arrived characters one at a time, as fast as the line carries
  // them and only once the program has read the previous one.
  if (!(mcr_ & kLoop) && device_ && !data_ready_ && receive_ready_ <= now) {
    std::uint8_t byte;
    if (device_->Receive(now, byte)) {
      Deliver(byte);
      receive_ready_ = now + CharacterTime();
    }
  }
}

Ticks Uart8250::NextEvent(Ticks now) const {
  if (claim_ != Claim::kPresent) return kNever;
  Ticks next = kNever;
  if (shifting_) next = shift_done_;
  if (device_ && !(mcr_ & kLoop) && !data_ready_) {
    Ticks arrival = device_->NextArrival(now);
    if (arrival != kNever) {
      if (arrival < receive_ready_) arrival = receive_ready_;
      if (arrival < next) next = arrival;
    }
  }
  return next;
}

}  // namespace platform

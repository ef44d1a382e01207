#include "platform/host/queued_line.h"

#include <poll.h>

#include "platform/host/line_bytes.h"

namespace platform {

void QueuedLine::Transmit(std::uint8_t byte, Ticks now) {
  if (!Accepts(now)) return;
  // Only a UART that was not held gets here with the queue full (the far end
  // stopped taking bytes while it was shifting one out).
  if (output_.size() >= kOutputLimit) return;
  output_.push_back(byte);
  Flush();
}

bool QueuedLine::Receive(Ticks now, std::uint8_t& byte) {
  (void)now;
  if (input_.empty() && Carrying()) ReadAvailable();
  return TakeQueued(input_, byte);
}

Ticks QueuedLine::NextArrival(Ticks now) const {
  return input_.empty() ? kNever : now;
}

bool QueuedLine::ReadyToTransmit() {
  if (!Carrying()) return true;
  if (output_.size() >= kOutputLimit) Flush();
  return output_.size() < kOutputLimit;
}

short QueuedLine::WaitEvents() const {
  if (!Carrying()) return 0;
  return QueueEvents(input_, kInputLimit, output_);
}

void QueuedLine::MoveBytes(short revents, Ticks now) {
  (void)now;
  if (!Carrying()) return;
  Flush();
  if (Carrying() && ReadDue(revents)) ReadAvailable();
  if (revents & (POLLHUP | POLLERR | POLLNVAL)) HungUp(revents);
}

}  // namespace platform

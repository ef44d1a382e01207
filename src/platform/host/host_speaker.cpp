#include "platform/host/host_speaker.h"

#include <unistd.h>

namespace platform {

void HostSpeaker::Tone(unsigned hertz, unsigned milliseconds) {
  // A terminal has one sound; pitch and length cannot be chosen.
  (void)hertz;
  (void)milliseconds;
  if (terminal_fd_ < 0) return;
  [[maybe_unused]] const ssize_t ignored = write(terminal_fd_, "\a", 1);
}

}  // namespace platform

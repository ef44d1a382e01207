// The PC speaker on a terminal: the terminal's bell. A tone takes no time.
#pragma once

#include "platform/speaker.h"

namespace platform {

class HostSpeaker : public Speaker {
 public:
  // `terminal_fd` is where the bell is rung (-1: nowhere).
  explicit HostSpeaker(int terminal_fd) : terminal_fd_(terminal_fd) {}
  void Tone(unsigned hertz, unsigned milliseconds) override;

 private:
  int terminal_fd_;
};

}  // namespace platform

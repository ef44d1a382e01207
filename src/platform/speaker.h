// The PC speaker.
#pragma once

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Tone(unsigned hertz, unsigned milliseconds) = 0;
};

}  // namespace platform

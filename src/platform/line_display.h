// A few lines of a terminal, redrawn in place under the prompt that ran the
// tool, and the keys that end it: q or Ctrl-C. Lines are UTF-8, already
// cut to the width; a new set of lines replaces the old one where it stands.
#pragma once

#include <string>
#include <vector>

namespace platform {

class LineDisplay {
 public:
  virtual ~LineDisplay() = default;
  // The terminal's size in cells now.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Draws `lines` over the lines drawn before, clearing what is left of them.
  virtual void Show(const std::vector<std::string>& lines) = 0;

  enum class Wait {
    kTimedOut,  // nothing happened
    kQuit,      // q or Ctrl-C was typed
    kStop,      // a request to stop arrived (SIGTERM, SIGHUP, ...): StopSignal() says which
    kResized,   // the terminal's size changed: draw again
  };
  // Waits up to `milliseconds` for a key or a signal, taking no CPU.
  virtual Wait WaitFor(int milliseconds) = 0;
  virtual int StopSignal() const = 0;
};

}  // namespace platform

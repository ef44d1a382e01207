// The host's LineDisplay (line_display.h): the terminal of standard output
// and standard input in raw mode (no echo, Ctrl-C a key), the cursor hidden,
// lines moved over with terminfo's cursor-up and cleared to their end. The
// requests to stop and size changes come through signals.h; a crash puts
// the terminal's settings back from the signal handler, and every other end
// (the object going, a stop) restores the terminal and shows the cursor.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/line_display.h"

namespace platform {

class TerminalLines : public LineDisplay {
 public:
  // The display on the terminal of standard output; null when standard
  // input or output is no terminal, or its type cannot move the cursor up
  // or clear a line.
  static std::unique_ptr<TerminalLines> Open();
  ~TerminalLines() override;

  int Width() const override;
  int Height() const override;
  void Show(const std::vector<std::string>& lines) override;
  Wait WaitFor(int milliseconds) override;
  int StopSignal() const override { return stop_signal_; }

 private:
  TerminalLines() = default;
  void Write(const std::string& bytes);

  termios saved_{};
  std::string up_, clear_line_, hide_cursor_, show_cursor_;
  int drawn_ = 0;  // lines on the terminal now
  int stop_signal_ = 0;
};

}  // namespace platform

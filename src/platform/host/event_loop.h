// The one place the host waits. A pump waits in poll() on the terminal, the
// serial lines' descriptors, the signal pipe and the descriptors of other
// sources (the remote clients' port), never longer than until the
// machine next has something to do (a character leaving a UART) or a held
// ESC must be decided. It then feeds the terminal's bytes to the key decoder
// into the keyboard buffer and the mouse queue, moves the serial lines' bytes,
// lets the machine deliver its interrupts, and acts on signals: a window size
// change redraws the screen, a request to stop ends the program, a request to
// suspend (SIGTSTP) gives the terminal back, stops the program, and takes the
// terminal again and redraws the screen when the program goes on. While the
// terminal is too small to show the page, typed keys and clicks are dropped,
// except Ctrl-C, which ends the program as SIGINT does.
#pragma once

#include <poll.h>

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/host/key_decoder.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/time.h"

namespace platform {

class Machine;
class TerminalDisplay;

// Descriptors the host waits on besides the terminal and the serial lines
// (the remote clients' port): a source adds its entries to every wait and
// handles what the wait reported for them, without blocking, and counts what
// it took in for the program, which ends the idle call.
class HostWaitSource {
 public:
  virtual ~HostWaitSource() = default;
  virtual void AddWaits(std::vector<pollfd>& waits) = 0;
  // `waits` are the entries this source added, with what the wait reported.
  virtual void AfterWait(const pollfd* waits, std::size_t count) = 0;
  // How many times something for the program has come in so far.
  virtual unsigned long Arrivals() const = 0;
  // When the source next has something to do without any descriptor
  // waking it (kNever: nothing); the wait ends then and AfterWait is called.
  virtual Ticks NextDeadline() const { return kNever; }
};

class HostEvents {
 public:
  // The pause after the last byte that makes a held ESC the Esc key.
  static constexpr Ticks kEscapeTimeout = 25 * kMillisecond;
  // Keys kept in the keyboard buffer; more are dropped.
  static constexpr std::size_t kKeyBufferSize = 256;

  // `terminal_fd` is read for keys (-1: none); `display` is told about size
  // changes (null: none).
  HostEvents(int terminal_fd, TerminalDisplay* display)
      : terminal_fd_(terminal_fd), display_(display) {}

  void SetMachine(Machine* machine) { machine_ = machine; }
  // The mouse whose position follows the terminal's reports; its presses are
  // queued while it is present.
  void SetMouse(Mouse* mouse) { mouse_ = mouse; }
  void AddSource(HostWaitSource* source) { sources_.push_back(source); }
  void RemoveSource(HostWaitSource* source) { std::erase(sources_, source); }

  // Waits at most `timeout` (0: only looks; kNever: as long as nothing
  // happens) and handles whatever came meanwhile. A line event that was due
  // when it was called ends it at once.
  void Pump(Ticks timeout);

  // How many times a pump has waited in poll(): an idle program adds one a
  // minute, a line that moves one a character at most.
  unsigned long waits() const { return waits_made_; }
  // How many times bytes came from the terminal (keys, mouse reports).
  unsigned long terminal_reads() const { return terminal_reads_; }
  // How many times the other sources took in something for the program.
  unsigned long source_arrivals() const;

  bool KeyWaiting() const { return !keys_.empty(); }
  KeyCode TakeKey();
  bool MouseEventWaiting() const { return !presses_.empty(); }
  MouseEvent TakeMouseEvent();
  // The next key came before the next mouse press: keys and presses are
  // numbered as the terminal sent them.
  bool KeyAheadOfMouse() const {
    return !keys_.empty() && (presses_.empty() || keys_.front().order < presses_.front().order);
  }

 private:
  Ticks Deadline(Ticks timeout) const;
  void ReadTerminal(short revents);
  void HandleSignals();
  bool ScreenHidden() const;
  void Queue(const std::vector<InputEvent>& events);

  int terminal_fd_;
  TerminalDisplay* display_;
  Machine* machine_ = nullptr;
  Mouse* mouse_ = nullptr;

  KeyDecoder decoder_;
  Ticks last_input_ = 0;  // when the terminal's last bytes came
  bool terminal_lost_ = false;
  template <typename Event>
  struct Arrival {
    Event event;
    unsigned long long order;
  };
  unsigned long long arrivals_ = 0;
  std::deque<Arrival<KeyCode>> keys_;
  std::deque<Arrival<MouseEvent>> presses_;

  int halt_code_ = 0;  // a request to stop came: the exit code to end with
  bool halted_ = false;

  unsigned long waits_made_ = 0;
  unsigned long terminal_reads_ = 0;
  std::vector<pollfd> waits_;
  std::vector<InputEvent> decoded_;
  std::vector<HostWaitSource*> sources_;
  std::vector<std::size_t> source_entries_;  // where each source's entries start in `waits_`
};

}  // namespace platform

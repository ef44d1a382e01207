#include "platform/host/event_loop.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/exit_chain.h"
#include "platform/host/host_clock.h"
#include "platform/host/signals.h"
#include "platform/host/terminal_display.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace platform {
Ticks HostEvents::Deadline(Ticks timeout) const {
  const Ticks now = HostMonotonic();
  Ticks deadline = now;
  if (timeout > 0) deadline = timeout >= kNever - now ? kNever : now + timeout;
  if (machine_ != nullptr) deadline = std::min(deadline, machine_->NextEvent());
  if (decoder_.Pending()) deadline = std::min(deadline, last_input_ + kEscapeTimeout);
  for (const HostWaitSource* source : sources_)
    deadline = std::min(deadline, source->NextDeadline());
  return deadline;
}

void HostEvents::Pump(Ticks timeout) {
  // A line event that fell due before this wait (the program was busy, or
  // not scheduled) has happened now: the wait only looks, as it would have
  // ended at that event.
  bool line_event_was_due = false;
  if (machine_ != nullptr) {
    line_event_was_due = machine_->NextEvent() <= HostMonotonic();
    machine_->Service();
  }
  const Ticks deadline = line_event_was_due ? HostMonotonic() : Deadline(timeout);

  waits_.clear();
  int terminal_index = -1;
  int signal_index = -1;
  if (terminal_fd_ >= 0 && !terminal_lost_) {
    terminal_index = static_cast<int>(waits_.size());
    waits_.push_back({terminal_fd_, POLLIN, 0});
  }
  if (SignalDescriptor() >= 0) {
    signal_index = static_cast<int>(waits_.size());
    waits_.push_back({SignalDescriptor(), POLLIN, 0});
  }
  const std::size_t first_line = waits_.size();
  std::vector<SerialDevice*> lines;
  if (machine_ != nullptr) lines = machine_->WaitingLines();
  for (const SerialDevice* line : lines) {
    waits_.push_back({line->WaitDescriptor(), line->WaitEvents(), 0});
  }
  source_entries_.clear();
  for (HostWaitSource* source : sources_) {
    source_entries_.push_back(waits_.size());
    source->AddWaits(waits_);
  }
  source_entries_.push_back(waits_.size());

  ++waits_made_;
  const int ready = poll(waits_.data(), waits_.size(), PollTimeout(deadline, HostMonotonic()));
  if (ready > 0) {
    if (signal_index >= 0 && waits_[signal_index].revents != 0) HandleSignals();
    if (terminal_index >= 0 && waits_[terminal_index].revents != 0) {
      ReadTerminal(waits_[terminal_index].revents);
    }
  }
  // Every line sends what is waiting and takes in what came, whether or not
  // the wait ended on its account. Each entry was made with nothing
  // reported, and poll() reports nothing for an entry that is not ready.
  if (!lines.empty()) {
    const Ticks now = machine_->Now();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      lines[i]->MoveBytes(waits_[first_line + i].revents, now);
    }
  }
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    sources_[i]->AfterWait(waits_.data() + source_entries_[i],
                           source_entries_[i + 1] - source_entries_[i]);
  }
  if (decoder_.Pending() && HostMonotonic() >= last_input_ + kEscapeTimeout) {
    decoded_.clear();
    decoder_.Timeout(decoded_);
    Queue(decoded_);
  }
  if (machine_ != nullptr) machine_->Service();

  // A request to stop ends the program once; the exit routines that run
  // after it wait here too and must not be cut short by a second request.
  if (halt_code_ != 0 && !halted_) {
    halted_ = true;
    Halt(halt_code_);
  }
}

unsigned long HostEvents::source_arrivals() const {
  unsigned long arrivals = 0;
  for (const HostWaitSource* source : sources_) arrivals += source->Arrivals();
  return arrivals;
}

void HostEvents::ReadTerminal(short revents) {
  std::uint8_t bytes[512];
  const ssize_t got = read(terminal_fd_, bytes, sizeof bytes);
  if (got > 0) {
    ++terminal_reads_;
    decoded_.clear();
    for (ssize_t i = 0; i < got; ++i) decoder_.Feed(bytes[i], decoded_);
    last_input_ = HostMonotonic();
    Queue(decoded_);
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (got == 0 && (revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  // The terminal went away: nobody is left to type, so the program ends as
  // it does when the terminal hangs up.
  terminal_lost_ = true;
  if (halt_code_ == 0) halt_code_ = 128 + SIGHUP;
}

void HostEvents::HandleSignals() {
  while (const int signal_number = TakeSignal()) {
    if (signal_number == SIGWINCH || signal_number == SIGCONT) {
      // A new size, or back from being stopped by someone else: the
      // terminal may show anything now, so the whole page is drawn again.
      if (display_ != nullptr) {
        display_->Resized();
        display_->Present();
      }
    } else if (signal_number == SIGTSTP) {
      // A request to suspend: the terminal is the shell's while the program
      // is stopped, and the program's again when it goes on.
      if (display_ != nullptr) display_->Suspend();
      raise(SIGSTOP);
      if (display_ != nullptr) {
        display_->Resume();
        display_->Present();
      }
    } else if (halt_code_ == 0) {
      halt_code_ = 128 + signal_number;
    }
  }
}

bool HostEvents::ScreenHidden() const {
  return display_ != nullptr && display_->Started() && !display_->Fits();
}

void HostEvents::Queue(const std::vector<InputEvent>& events) {
  // While the terminal is too small the page cannot be seen: keys and clicks
  // would act on screens nobody sees, so they are dropped. Ctrl-C still ends
  // the program, as SIGINT does.
  const bool hidden = ScreenHidden();
  for (const InputEvent& event : events) {
    if (hidden && event.kind == InputEvent::Kind::kKey) {
      if (event.key == key::kCtrlBreak && halt_code_ == 0) halt_code_ = 128 + SIGINT;
      continue;
    }
    switch (event.kind) {
      case InputEvent::Kind::kKey:
        if (keys_.size() < kKeyBufferSize) keys_.push_back({event.key, ++arrivals_});
        break;
      case InputEvent::Kind::kMousePress:
      case InputEvent::Kind::kMouseMove: {
        if (mouse_ == nullptr) break;
        // The cursor stays on the screen, as the mouse driver keeps it.
        MouseEvent where = event.mouse;
        where.row = std::clamp(where.row, 1, kScreenRows);
        where.column = std::clamp(where.column, 1, kScreenColumns);
        mouse_->MoveTo(where.row, where.column);
        if (event.kind == InputEvent::Kind::kMousePress && mouse_->Present() && !hidden &&
            presses_.size() < kKeyBufferSize) {
          presses_.push_back({where, ++arrivals_});
        }
        break;
      }
    }
  }
}

KeyCode HostEvents::TakeKey() {
  if (keys_.empty()) return 0;
  const KeyCode k = keys_.front().event;
  keys_.pop_front();
  return k;
}

MouseEvent HostEvents::TakeMouseEvent() {
  if (presses_.empty()) return MouseEvent{};
  const MouseEvent e = presses_.front().event;
  presses_.pop_front();
  return e;
}

}  // namespace platform

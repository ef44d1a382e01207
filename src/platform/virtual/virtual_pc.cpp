#include "platform/virtual/virtual_pc.h"

#include <algorithm>
#include <ctime>

#include "platform/calendar.h"

namespace platform {

DateTime VirtualClock::LocalNow() {
  // Counts hundredths from midnight of the base date, so the division by 8640000 carries into the
  // date: 23:59:59.50 plus one second is 8640050, one day and 50 hundredths.
  const Ticks elapsed_hundredths =
      (now_ - base_ticks_) / (10 * kMillisecond) + base_.hundredths +
      100 * (base_.second + 60 * (base_.minute + 60 * static_cast<Ticks>(base_.hour)));
  const std::int64_t days =
      DaysFromCivil(base_.year, base_.month, base_.day) + elapsed_hundredths / (100 * 86400);
  Ticks in_day = elapsed_hundredths % (100 * 86400);
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hundredths = static_cast<int>(in_day % 100);
  in_day /= 100;
  t.second = static_cast<int>(in_day % 60);
  t.minute = static_cast<int>((in_day / 60) % 60);
  t.hour = static_cast<int>(in_day / 3600);
  return t;
}

void VirtualClock::SetLocalTime(const DateTime& t) {
  // Only the local time is rebased; the monotonic clock does not jump.
  base_ = t;
  base_ticks_ = now_;
}

void VirtualClock::RunUntil(Ticks until) {
  Machine& machine = *pc_.machine;
  while (true) {
    // Servicing comes first, so that NextEvent is asked after due work is done. An event exactly
    // at `until` is still handled, and max keeps an overdue one from turning time back.
    machine.Service();
    const Ticks next = machine.NextEvent();
    if (next > until) break;
    now_ = std::max(now_, next);
  }
  now_ = std::max(now_, until);
  machine.Service();
}

void VirtualClock::Delay(unsigned milliseconds) {
  RunUntil(now_ + milliseconds * kMillisecond);
}

void VirtualClock::WaitForLine(Ticks most) {
  const Ticks next = pc_.machine->NextEvent();
  RunUntil(std::min(now_ + most, next == kNever ? now_ + most : next));
}

void VirtualClock::Idle() {
  ++idle_calls;
  pc_.machine->Service();
  if (pc_.RunScriptUntilInput()) {
    idle_with_script_done_ = false;
    return;
  }
  // The script is used up: let the program's idle loop run once more (it
  // draws the clock), then end the run when it waits again.
  if (!idle_with_script_done_) {
    idle_with_script_done_ = true;
    return;
  }
  idle_with_script_done_ = false;
  if (pc_.on_script_end) pc_.on_script_end();
  Halt(kScriptEnded);
}

bool VirtualKeyboard::KeyWaiting() {
  return !pc_.script.empty() && std::holds_alternative<KeyCode>(pc_.script.front());
}

KeyCode VirtualKeyboard::ReadKey() {
  while (!KeyWaiting()) pc_.clock.Idle();
  const KeyCode k = std::get<KeyCode>(pc_.script.front());
  pc_.script.pop_front();
  if (k == key::kIns) insert_state_ = !insert_state_;
  return k;
}

bool VirtualMouse::EventWaiting() {
  return present && !pc_.script.empty() && std::holds_alternative<MouseEvent>(pc_.script.front());
}

MouseEvent VirtualMouse::ReadEvent() {
  while (!EventWaiting()) pc_.clock.Idle();
  const MouseEvent e = std::get<MouseEvent>(pc_.script.front());
  pc_.script.pop_front();
  MoveTo(e.row, e.column);
  return e;
}

VirtualPc::VirtualPc() {
  // The machine reads this object's clock, so its lines run on virtual time.
  machine = std::make_unique<Machine>([this] { return clock.Monotonic(); });
  DateTime start;
  start.year = 2026;
  start.month = 12;
  start.day = 23;
  start.hour = 12;
  clock.SetLocalTime(start);
}

VirtualPc::~VirtualPc() {
  // Uninstalls only itself: a platform installed since then has another machine and stays.
  if (ThePc().machine == machine.get()) InstallPc(Pc{});
}

void VirtualPc::Install() {
  Pc pc;
  pc.display = &display;
  pc.keyboard = &keyboard;
  pc.mouse = &mouse;
  pc.clock = &clock;
  pc.speaker = &speaker;
  pc.files = files.get();
  pc.machine = machine.get();
  pc.remote_clients = &remote_clients;
  pc.tuning_log = tuning_log.get();
  InstallPc(pc);
}

void VirtualPc::Type(std::string_view text) {
  for (char c : text) Key(KeyOfChar(static_cast<std::uint8_t>(c)));
}

bool VirtualPc::RunScriptUntilInput() {
  while (!script.empty()) {
    ScriptStep& step = script.front();
    if (std::holds_alternative<KeyCode>(step)) return true;
    if (std::holds_alternative<MouseEvent>(step)) {
      if (mouse.present) return true;
      script.pop_front();  // no mouse: the event never happens
      continue;
    }
    // The value is copied before the pop, which ends the life of `step`. Returning after one wait
    // lets the program act on what arrived before later steps run.
    if (auto* wait = std::get_if<ScriptWait>(&step)) {
      const unsigned ms = wait->milliseconds;
      script.pop_front();
      clock.Delay(ms);
      return true;
    }
    if (auto* wait = std::get_if<ScriptWaitUntil>(&step)) {
      const Ticks at = wait->at;
      script.pop_front();
      clock.RunUntil(at);
      return true;
    }
    // Taken off the queue before it runs, so a check may add steps and UnrunChecks no longer lists
    // it.
    ScriptCheck check = std::move(std::get<ScriptCheck>(step));
    script.pop_front();
    check.run();
  }
  return false;
}

std::vector<CallPlace> VirtualPc::UnrunChecks() const {
  std::vector<CallPlace> unrun;
  for (const ScriptStep& step : script) {
    if (const auto* check = std::get_if<ScriptCheck>(&step)) unrun.push_back(check->where);
  }
  return unrun;
}

}  // namespace platform

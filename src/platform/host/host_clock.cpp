#include "platform/host/host_clock.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "platform/host/event_loop.h"

namespace platform {

Ticks HostMonotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Ticks>(ts.tv_sec) * kSecond + ts.tv_nsec / 1000;
}

int PollTimeout(Ticks deadline, Ticks now) {
  if (deadline == kNever) return -1;
  if (deadline <= now) return 0;
  const Ticks milliseconds = (deadline - now + kMillisecond - 1) / kMillisecond;
  return static_cast<int>(std::min<Ticks>(milliseconds, INT_MAX));
}

namespace {

// The host's date and time now, to the hundredth, in the fields `convert`
// (localtime_r or gmtime_r) gives.
DateTime RealtimeNow(std::tm* (*convert)(const std::time_t*, std::tm*)) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm fields{};
  convert(&ts.tv_sec, &fields);
  DateTime t;
  t.year = fields.tm_year + 1900;
  t.month = fields.tm_mon + 1;
  t.day = fields.tm_mday;
  t.hour = fields.tm_hour;
  t.minute = fields.tm_min;
  t.second = std::min(fields.tm_sec, 59);  // a leap second shows as :59
  t.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return t;
}

}  // namespace

DateTime HostLocalNow() {
  return RealtimeNow(localtime_r);
}

DateTime HostUtcNow() {
  return RealtimeNow(gmtime_r);
}

HostClock::HostClock(HostEvents& events, Display* display) : events_(events), display_(display) {
  events_.AddSource(&minute_timer_);
}

HostClock::~HostClock() {
  events_.RemoveSource(&minute_timer_);
}

Ticks HostClock::UntilNextMinute() {
  timespec at{};
  return UntilNextMinute(at);
}

Ticks HostClock::UntilNextMinute(timespec& at) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  const Ticks left = (60 - local.tm_sec) * kSecond - ts.tv_nsec / 1000;
  // A millisecond more, so that the clock reads the new minute on waking.
  at.tv_sec = ts.tv_sec - local.tm_sec + 60;
  at.tv_nsec = kMillisecond * 1000;
  return std::max<Ticks>(left, 0) + kMillisecond;
}

void HostClock::Show() {
  if (display_ != nullptr) display_->Present();
}

void HostClock::Delay(unsigned milliseconds) {
  Show();
  const Ticks deadline = HostMonotonic() + static_cast<Ticks>(milliseconds) * kMillisecond;
  do {
    events_.Pump(deadline - HostMonotonic());
  } while (HostMonotonic() < deadline);
}

void HostClock::Idle() {
  Show();
  // Input already waiting: only let the lines move on.
  if (events_.KeyWaiting() || events_.MouseEventWaiting()) {
    events_.Pump(0);
    return;
  }
  // The serial lines move on meanwhile, a character at a time, but only the
  // terminal, a remote client's request or the clock's next minute ends the
  // call: a busy line costs one wait a character, not a round of the
  // program's idle loop and a redraw. The minute timer, armed for the
  // wall clock's next minute, ends the wait at that minute after a suspend
  // and at once when the clock is set; the monotonic deadline ends it where
  // there is no such timer, and is its fallback where there is.
  timespec at{};
  const Ticks until = HostMonotonic() + UntilNextMinute(at);
  minute_timer_.ArmAt(at);
  const unsigned long reads = events_.terminal_reads();
  const unsigned long arrivals = events_.source_arrivals();
  do {
    events_.Pump(until - HostMonotonic());
  } while (events_.terminal_reads() == reads && events_.source_arrivals() == arrivals &&
           !events_.KeyWaiting() && HostMonotonic() < until);
  minute_timer_.Disarm();
}

void HostClock::WaitForLine(Ticks most) {
  events_.Pump(most);
}

}  // namespace platform

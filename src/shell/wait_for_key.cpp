#include "shell/wait_for_key.h"

#include <string>

#include "platform/pc.h"
#include "receiver/remote_control.h"
#include "shell/utc_clock.h"
#include "ui/mouse_input.h"

namespace shell {

namespace {
constexpr int kClockRow = 24;
constexpr int kClockColumn = 74;
}  // namespace

void WriteClock() {
  const std::string clock = UtcClockText(platform::LocalNow(), UtcOffsetHours);
  platform::VideoMemory& video = platform::Video();
  // The clock is written at its place whatever window lies there.
  for (int i = 0; i < 5; ++i) {
    video.at(kClockRow, kClockColumn + i).ch = static_cast<std::uint8_t>(clock[i]);
  }
}

platform::KeyCode WaitForKey() {
  // The host's idle call sleeps until the minute changes, so the clock is
  // brought up to date first: a window taken off the screen may have put
  // back an older time.
  WriteClock();
  while (!ui::InputWaiting()) {
    // Programs controlling the receiver through this one are served here,
    // between keys; the idle call waits only when none of them is waiting.
    if (!receiver::ServeRemoteClients()) platform::Idle();
    WriteClock();
  }
  // A key, or the mouse button that came before it.
  return ui::TakeInput();
}

void WaitForInputLeftWaiting() {
  while (!ui::InputWaiting()) {
    if (!receiver::ServeRemoteClients()) platform::Idle();
  }
}

}  // namespace shell

// Feeds arbitrary terminal input to the key decoder. A byte 0xFF stands for
// a pause on the line (a timeout) instead of being fed. Checks that no byte
// completes more than two events, that a timeout leaves nothing held, that
// mouse cells and buttons stay in range, and that a printable character typed
// between sequences always arrives as its own key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/host/key_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEvents(const std::vector<platform::InputEvent>& events, std::size_t from) {
  using Kind = platform::InputEvent::Kind;
  for (std::size_t i = from; i < events.size(); ++i) {
    const platform::InputEvent& e = events[i];
    if (e.kind == Kind::kKey) continue;
    Check(e.kind == Kind::kMousePress || e.kind == Kind::kMouseMove);
    Check(e.mouse.column >= 1 && e.mouse.column <= platform::KeyDecoder::kMaxCell);
    Check(e.mouse.row >= 1 && e.mouse.row <= platform::KeyDecoder::kMaxCell);
    const int buttons = e.mouse.buttons;
    Check(buttons <= platform::MouseEvent::kBoth);
    if (e.kind == Kind::kMousePress) Check(buttons >= platform::MouseEvent::kLeft);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::KeyDecoder decoder;
  std::vector<platform::InputEvent> events;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    const std::size_t before = events.size();
    if (byte == 0xFF) {
      decoder.Timeout(events);
      Check(events.size() - before <= 1);
      Check(!decoder.Pending());
    } else {
      const bool was_pending = decoder.Pending();
      decoder.Feed(byte, events);
      Check(events.size() - before <= 2);
      if (!was_pending && byte >= 0x20 && byte <= 0x7E) {
        Check(events.size() - before == 1);
        Check(events[before].kind == platform::InputEvent::Kind::kKey);
        Check(events[before].key == platform::KeyOfChar(byte));
        Check(!decoder.Pending());
      }
    }
    CheckEvents(events, before);
    // Keep memory flat on long inputs.
    if (events.size() > 4096) events.clear();
  }
  decoder.Timeout(events);
  Check(!decoder.Pending());
  return 0;
}

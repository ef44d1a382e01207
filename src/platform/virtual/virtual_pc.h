// The test platform: a virtual screen, a script of keys, mouse events, waits
// and checks, a virtual clock that moves only when the program waits, a
// recording speaker, and simulated serial lines. Everything is deterministic.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/pc.h"
#include "platform/virtual/memory_append_file.h"
#include "platform/virtual/virtual_remote_clients.h"

namespace platform {

// What the test has the user do, in order. Keys and mouse events wait in the
// keyboard buffer until the program takes them, in one queue as a terminal
// sends them: a key is waiting only when it is next, ahead of any mouse
// event (KeyWaiting, and so KeyWaitingFirst); a wait lets virtual time pass
// while the program idles (for a while, or up to a moment of the virtual
// clock, so that a long run can stop at exact instants whatever the program
// spent meanwhile); a check runs test code at the moment the program
// next waits for input with everything before it handled. A check still in
// the script when the run ended never ran: `where` says which one it was.
// Where a test wrote a call, file and line: as a default argument,
// `CallPlace where = CallPlace::Here()` names the line of the caller, as
// std::source_location would (which clang 14 cannot build with this
// standard library).
struct CallPlace {
  static constexpr CallPlace Here(const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE()) {
    return CallPlace{file, line};
  }
  const char* file_name() const { return file; }
  int line() const { return line_number; }

  const char* file = "";
  int line_number = 0;
};

struct ScriptWait {
  unsigned milliseconds;
};
// Time passes up to `at` on the monotonic clock; a moment already past lets
// none pass.
struct ScriptWaitUntil {
  Ticks at;
};
struct ScriptCheck {
  std::function<void()> run;
  CallPlace where;
};
using ScriptStep = std::variant<KeyCode, MouseEvent, ScriptWait, ScriptWaitUntil, ScriptCheck>;

// The program waited for input after the last step of the script.
inline constexpr int kScriptEnded = -1000;

class VirtualPc;

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(VirtualPc& pc) : pc_(pc) {}
  DateTime LocalNow() override;
  Ticks Monotonic() override { return now_; }
  void Delay(unsigned milliseconds) override;
  void Idle() override;
  void WaitForLine(Ticks most) override;

  void SetLocalTime(const DateTime& t);
  // Moves time on to `until`, letting the lines move and interrupts come on the way.
  void RunUntil(Ticks until);
  unsigned idle_calls = 0;

 private:
  VirtualPc& pc_;
  bool idle_with_script_done_ = false;
  Ticks now_ = 0;
  DateTime base_;  // the local time at tick 0
  Ticks base_ticks_ = 0;
};

class VirtualKeyboard : public Keyboard {
 public:
  explicit VirtualKeyboard(VirtualPc& pc) : pc_(pc) {}
  bool KeyWaiting() override;
  KeyCode ReadKey() override;

 private:
  VirtualPc& pc_;
};

class VirtualMouse : public Mouse {
 public:
  explicit VirtualMouse(VirtualPc& pc) : pc_(pc) {}
  bool Present() const override { return present; }
  bool EventWaiting() override;
  MouseEvent ReadEvent() override;
  bool present = false;

 private:
  VirtualPc& pc_;
};

class VirtualDisplay : public Display {
 public:
  DisplayKind Kind() const override { return kind; }
  void Present() override { ++presents; }
  DisplayKind kind = DisplayKind::kColour;
  unsigned presents = 0;
};

struct ToneRecord {
  unsigned hertz;
  unsigned milliseconds;
  Ticks at;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(VirtualClock& clock) : clock_(clock) {}
  void Tone(unsigned hertz, unsigned milliseconds) override {
    tones.push_back({hertz, milliseconds, clock_.Monotonic()});
  }
  std::vector<ToneRecord> tones;

 private:
  VirtualClock& clock_;
};

class VirtualPc {
 public:
  VirtualPc();
  ~VirtualPc();
  // Makes this the platform the program runs on.
  void Install();

  std::deque<ScriptStep> script;
  void Key(KeyCode k) { script.emplace_back(k); }
  void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) script.emplace_back(k);
  }
  void Type(std::string_view text);  // printable characters with their real scan codes
  void Wait(unsigned milliseconds) { script.emplace_back(ScriptWait{milliseconds}); }
  void WaitUntil(Ticks at) { script.emplace_back(ScriptWaitUntil{at}); }
  void Check(std::function<void()> check, CallPlace where = CallPlace::Here()) {
    script.emplace_back(ScriptCheck{std::move(check), where});
  }
  void Click(MouseEvent event) { script.emplace_back(event); }

  // Runs the script's waits and checks that stand before the next input.
  // Returns false when the script is used up.
  bool RunScriptUntilInput();
  // Where the checks still in the script were queued: none ran.
  std::vector<CallPlace> UnrunChecks() const;
  // Called when the program waits for input after the script's last step,
  // just before the run is ended.
  std::function<void()> on_script_end;

  VirtualClock clock{*this};
  VirtualKeyboard keyboard{*this};
  VirtualMouse mouse{*this};
  VirtualDisplay display;
  RecordingSpeaker speaker{clock};
  std::unique_ptr<FileSystem> files;
  std::unique_ptr<Machine> machine;
  // Programs controlling the receiver through this one, as the test has them.
  VirtualRemoteClients remote_clients{[this] { return clock.Monotonic(); }};
  // The tuning log, when the test has the program keep one.
  std::unique_ptr<MemoryAppendFile> tuning_log;
};

}  // namespace platform

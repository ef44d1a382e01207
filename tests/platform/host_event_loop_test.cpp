#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/exit_chain.h"
#include "platform/host/event_loop.h"
#include "platform/host/host_clock.h"
#include "platform/host/host_keyboard.h"
#include "platform/host/host_mouse.h"
#include "platform/host/signals.h"
#include "platform/host/tty_device.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/platform/fake_terminal.h"
#include "tests/platform/host_pty.h"
#include "ui/mouse_input.h"

namespace platform {
namespace {

using kestrel_test::FakeTerminal;
using kestrel_test::PtyPair;

constexpr std::uint16_t kBase = 0x3F8;
constexpr Ticks kLongWait = 10 * kSecond;

// The exit code of the Halt a pump ends with, or -1 when it returns.
int HaltCodeOfPump(HostEvents& events, Ticks timeout) {
  try {
    events.Pump(timeout);
  } catch (const ProgramEnd& end) {
    return end.exit_code;
  }
  return -1;
}

TEST(HostEvents, TypedBytesBecomeKeysInOrder) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  terminal.Type("m\x1b[A\r");
  events.Pump(kLongWait);
  ASSERT_TRUE(events.KeyWaiting());
  EXPECT_EQ(events.TakeKey(), KeyOfChar('m'));
  EXPECT_EQ(events.TakeKey(), key::kUp);
  EXPECT_EQ(events.TakeKey(), key::kEnter);
  EXPECT_FALSE(events.KeyWaiting());
}

TEST(HostEvents, LoneEscapeBecomesEscWhenTheTerminalGoesQuiet) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  terminal.Type("\x1b");
  const Ticks start = HostMonotonic();
  // The first pump takes the byte, the next one waits out the pause only.
  for (int i = 0; i < 3 && !events.KeyWaiting(); ++i) events.Pump(kLongWait);
  ASSERT_TRUE(events.KeyWaiting());
  EXPECT_EQ(events.TakeKey(), key::kEsc);
  EXPECT_LT(HostMonotonic() - start, kLongWait / 2);
}

TEST(HostEvents, InsKeyTogglesTheInsertStateWhenTaken) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  HostKeyboard keyboard(events, nullptr);
  const bool before = keyboard.InsertState();
  terminal.Type("\x1b[2~");
  events.Pump(kLongWait);
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.InsertState(), before);  // still in the buffer
  EXPECT_EQ(keyboard.ReadKey(), key::kIns);
  EXPECT_EQ(keyboard.InsertState(), !before);
}

TEST(HostEvents, MouseReportsMoveTheCursorAndQueuePresses) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  HostMouse mouse(events, nullptr);
  mouse.SetPresent(true);
  events.SetMouse(&mouse);
  EXPECT_FALSE(mouse.PositionKnown()) << "a terminal says nothing of the pointer before a report";

  terminal.Type("\x1b[<35;20;7M");  // motion, no button
  events.Pump(kLongWait);
  EXPECT_TRUE(mouse.PositionKnown());
  EXPECT_EQ(mouse.row, 7);
  EXPECT_EQ(mouse.column, 20);
  EXPECT_FALSE(mouse.EventWaiting());

  terminal.Type("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<2;200;90M");  // left click, right press far out
  events.Pump(kLongWait);
  ASSERT_TRUE(mouse.EventWaiting());
  MouseEvent e = mouse.ReadEvent();
  EXPECT_EQ(e.buttons, MouseEvent::kLeft);
  EXPECT_EQ(e.row, 5);
  EXPECT_EQ(e.column, 10);
  ASSERT_TRUE(mouse.EventWaiting());
  e = mouse.ReadEvent();
  EXPECT_EQ(e.buttons, MouseEvent::kRight);
  // The cursor stays on the 80 x 25 screen.
  EXPECT_EQ(e.row, 25);
  EXPECT_EQ(e.column, 80);
  EXPECT_EQ(mouse.row, 25);
  EXPECT_FALSE(mouse.EventWaiting());
  EXPECT_FALSE(events.KeyWaiting());
}

// A click and the keys typed after it can come in one read: the keyboard
// says a key is waiting first only when no press came before it.
// A terminal whose mouse reports, with the keyboard and the mouse on it.
struct TerminalWithMouse {
  TerminalWithMouse() {
    mouse.SetPresent(true);
    events.SetMouse(&mouse);
  }
  FakeTerminal terminal;
  HostEvents events{terminal.fd(), nullptr};
  HostMouse mouse{events, nullptr};
  HostKeyboard keyboard{events, nullptr};
};

TEST(HostEvents, KeysAndPressesKeepTheOrderTheyCameIn) {
  TerminalWithMouse host;
  FakeTerminal& terminal = host.terminal;
  HostEvents& events = host.events;
  HostMouse& mouse = host.mouse;
  HostKeyboard& keyboard = host.keyboard;

  terminal.Type("\x1b[<0;10;5M\x1b[<0;10;5m\r1\x1b[<2;3;4Mx");
  events.Pump(kLongWait);
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_FALSE(keyboard.KeyWaitingFirst()) << "the left press came first";
  ASSERT_TRUE(mouse.EventWaiting());
  EXPECT_EQ(mouse.ReadEvent().buttons, MouseEvent::kLeft);
  EXPECT_TRUE(keyboard.KeyWaitingFirst());
  EXPECT_EQ(keyboard.ReadKey(), key::kEnter);
  EXPECT_TRUE(keyboard.KeyWaitingFirst());
  EXPECT_EQ(keyboard.ReadKey(), KeyOfChar('1'));
  EXPECT_FALSE(keyboard.KeyWaitingFirst()) << "the right press came before the x";
  EXPECT_EQ(mouse.ReadEvent().buttons, MouseEvent::kRight);
  EXPECT_TRUE(keyboard.KeyWaitingFirst());
  EXPECT_EQ(keyboard.ReadKey(), KeyOfChar('x'));
  EXPECT_FALSE(keyboard.KeyWaitingFirst());
  EXPECT_FALSE(mouse.EventWaiting());
}

// The toolkit's readers take what came first, whichever it is.
TEST(HostEvents, TheToolkitTakesClicksAndKeysInTheirOrder) {
  TerminalWithMouse host;
  Pc pc;
  pc.keyboard = &host.keyboard;
  pc.mouse = &host.mouse;
  InstallPc(pc);
  ui::ResetMouse();

  const struct {
    const char* typed;
    std::vector<KeyCode> taken;
  } cases[] = {
      {"\x1b[<0;33;6M\x1b[<0;33;6m\r", {key::kMouseLeft, key::kEnter}},
      {"\r\x1b[<0;33;6M\x1b[<0;33;6m", {key::kEnter, key::kMouseLeft}},
      {"a\x1b[<2;1;1M\x1b[<2;1;1mb\x1b[<0;1;1M\x1b[<0;1;1m\x1b[<0;2;1M\x1b[<0;2;1mc",
       {KeyOfChar('a'), key::kMouseRight, KeyOfChar('b'), key::kMouseLeft, key::kMouseLeft,
        KeyOfChar('c')}},
  };
  for (const auto& c : cases) {
    host.terminal.Type(c.typed);
    host.events.Pump(kLongWait);
    std::vector<KeyCode> taken;
    while (ui::InputWaiting()) taken.push_back(ui::TakeInput());
    EXPECT_EQ(taken, c.taken) << c.typed;
  }
  EXPECT_EQ(ui::LastMouseCell().row, 1);
  EXPECT_EQ(ui::LastMouseCell().column, 2);
  InstallPc(Pc{});
}

TEST(HostEvents, NoPressesQueueWithoutAMouse) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  HostMouse mouse(events, nullptr);  // not present: reporting is off
  events.SetMouse(&mouse);
  terminal.Type("\x1b[<0;10;5M");
  events.Pump(kLongWait);
  EXPECT_FALSE(events.MouseEventWaiting());
  EXPECT_FALSE(mouse.EventWaiting());
}

TEST(HostEvents, TerminalHangUpEndsTheProgramOnce) {
  FakeTerminal terminal;
  HostEvents events(terminal.fd(), nullptr);
  terminal.HangUp();
  EXPECT_EQ(HaltCodeOfPump(events, kLongWait), 128 + SIGHUP);
  // The exit routines wait here too: no second end, and no spinning on the
  // dead terminal (the wait runs its full length).
  const Ticks start = HostMonotonic();
  EXPECT_EQ(HaltCodeOfPump(events, 5 * kMillisecond), -1);
  EXPECT_GE(HostMonotonic() - start, 5 * kMillisecond);
}

TEST(HostEvents, StopSignalsEndTheProgramWithTheirCode) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ASSERT_TRUE(InstallSignalHandlers());
    HostEvents events(-1, nullptr);
    raise(signal_number);
    EXPECT_EQ(HaltCodeOfPump(events, kLongWait), 128 + signal_number);
    raise(signal_number);
    EXPECT_EQ(HaltCodeOfPump(events, 0), -1);
    UninstallSignalHandlers();
  }
}

TEST(HostEvents, WindowSizeChangeDoesNotEndTheProgram) {
  ASSERT_TRUE(InstallSignalHandlers());
  HostEvents events(-1, nullptr);
  raise(SIGWINCH);
  EXPECT_EQ(HaltCodeOfPump(events, kLongWait), -1);
  UninstallSignalHandlers();
}

// A machine with one UART card whose cable goes to a pty.
class HostEventsLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    machine.AttachUart(kBase, 4, std::make_unique<TtySerialDevice>(pty.slave_path()));
    events.SetMachine(&machine);
    // The program's first touch claims the port; then 9600 baud 8N1.
    machine.Out(kBase + 3, 0x80);
    machine.Out(kBase + 0, 12);
    machine.Out(kBase + 1, 0);
    machine.Out(kBase + 3, 0x03);
    ASSERT_TRUE(machine.UartAt(kBase)->Present()) << machine.UartAt(kBase)->absence_reason();
  }
  bool DataReady() { return (machine.In(kBase + 5) & 0x01) != 0; }

  PtyPair pty;
  Machine machine{HostMonotonic};
  HostEvents events{-1, nullptr};
};

TEST_F(HostEventsLine, ArrivingByteWakesThePump) {
  std::thread far_end([this] {
    const timespec pause{0, 3 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    pty.WriteMaster("Z");
  });
  const Ticks start = HostMonotonic();
  for (int i = 0; i < 5 && !DataReady(); ++i) events.Pump(kLongWait);
  far_end.join();
  EXPECT_LT(HostMonotonic() - start, kLongWait / 2);
  ASSERT_TRUE(DataReady());
  EXPECT_EQ(machine.In(kBase + 0), 'Z');
}

TEST_F(HostEventsLine, TransmittedByteLeavesAfterItsCharacterTime) {
  machine.Out(kBase + 0, 'H');
  const Ticks start = HostMonotonic();
  // The pump wakes when the UART has shifted the character out (about 1 ms
  // at 9600 baud), not at the end of its timeout.
  events.Pump(kLongWait);
  EXPECT_LT(HostMonotonic() - start, kLongWait / 2);
  EXPECT_EQ(pty.ReadMaster(1), "H");
  EXPECT_TRUE(machine.LinesDrained());
}

TEST_F(HostEventsLine, ByteShiftedOutBeforeThePumpStartsEndsItsWaitAtOnce) {
  machine.Out(kBase + 0, 'H');
  // Longer than the character's 1 ms: the UART is done before the pump is called.
  const timespec pause{0, 20 * 1000 * 1000};
  nanosleep(&pause, nullptr);
  const Ticks start = HostMonotonic();
  events.Pump(kLongWait);
  EXPECT_LT(HostMonotonic() - start, kLongWait / 2);
  EXPECT_TRUE(machine.LinesDrained());
  EXPECT_EQ(pty.ReadMaster(1), "H");
}

TEST_F(HostEventsLine, ClosedFarEndDoesNotKeepThePumpAwake) {
  pty.CloseMaster();
  events.Pump(kLongWait);  // sees the hang-up
  const Ticks start = HostMonotonic();
  events.Pump(5 * kMillisecond);
  EXPECT_GE(HostMonotonic() - start, 5 * kMillisecond);
  EXPECT_TRUE(machine.WaitingLines().empty());
}

}  // namespace
}  // namespace platform

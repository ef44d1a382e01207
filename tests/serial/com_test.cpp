// The serial driver against the virtual machine: an 8259 and 8250 UARTs with
// a scripted line on the far end.
#include "serial/com.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual/virtual_pc.h"
#include "tests/support/scripted_line.h"

namespace {

using kestrel_test::ScriptedLine;

class ComTest : public ::testing::Test {
 protected:
  // A card at 0x2F8 jumpered to IRQ 3 (port 2) unless a test wires it otherwise.
  void SetUpCard(int irq = 3, bool absent = false) {
    auto line = std::make_unique<ScriptedLine>();
    line->absent = absent;
    line_ = line.get();
    pc_.machine->AttachUart(0x2F8, irq, std::move(line));
    pc_.Install();
    serial::com_register_exit_handler();
  }
  void TearDown() override {
    serial::com_deinstall();
    platform::SetExitRoutine(nullptr);
  }
  std::uint16_t Install(std::uint16_t port) {
    std::uint16_t result = 99;
    serial::com_install(port, result);
    return result;
  }
  void StandardSetUp() {
    ASSERT_EQ(Install(2), serial::kInstalled);
    serial::com_raise_dtr();
    serial::com_set_speed(1200);
    serial::com_set_parity(0, 1);
  }
  std::uint16_t Divisor() {
    platform::Machine& m = *pc_.machine;
    const std::uint8_t lcr = m.In(0x2FB);
    m.Out(0x2FB, lcr | 0x80);
    const std::uint16_t divisor = m.In(0x2F8) | (m.In(0x2F9) << 8);
    m.Out(0x2FB, lcr);
    return divisor;
  }

  platform::VirtualPc pc_;
  ScriptedLine* line_ = nullptr;
};

TEST_F(ComTest, InstallResultCodes) {
  SetUpCard();
  EXPECT_EQ(Install(0), serial::kInvalidPort);
  EXPECT_EQ(Install(13), serial::kInvalidPort);
  EXPECT_FALSE(serial::com_is_installed());
  // Port 1 is 0x3F8, where no card sits: the bus reads 0xFF back.
  EXPECT_EQ(Install(1), serial::kNoUart);
  EXPECT_FALSE(serial::com_is_installed());
  EXPECT_EQ(Install(2), serial::kInstalled);
  const std::uint8_t mask = pc_.machine->interrupt_mask();
  EXPECT_EQ(Install(2), serial::kAlreadyInstalled);
  EXPECT_EQ(Install(4), serial::kAlreadyInstalled);
  EXPECT_EQ(pc_.machine->interrupt_mask(), mask);
  EXPECT_TRUE(serial::com_is_installed());
}

TEST_F(ComTest, DeviceThatCannotBeClaimedIsNoUartAndBytesAreDropped) {
  SetUpCard(3, /*absent=*/true);
  EXPECT_EQ(Install(2), serial::kNoUart);
  serial::com_tx_string("H0");
  platform::Delay(100);
  EXPECT_EQ(line_->sent, "");
  EXPECT_TRUE(serial::com_tx_ready());
  EXPECT_TRUE(serial::com_rx_empty());
  EXPECT_EQ(serial::com_rx(), 0);
  ASSERT_EQ(pc_.machine->AbsenceReasons().size(), 1u);
}

TEST_F(ComTest, StartUpSettingsGiveTwelveHundredEightNoneOneWithModemLines) {
  SetUpCard();
  StandardSetUp();
  EXPECT_EQ(line_->settings.baud, 1200u);
  EXPECT_EQ(line_->settings.data_bits, 8);
  EXPECT_EQ(line_->settings.parity, 'N');
  EXPECT_EQ(line_->settings.stop_bits, 1);
  EXPECT_TRUE(line_->dtr);
  EXPECT_TRUE(line_->rts);
  platform::Machine& m = *pc_.machine;
  EXPECT_EQ(m.In(0x2FC) & 0x0B, 0x0B);      // DTR, RTS, OUT2
  EXPECT_EQ(m.In(0x2F9), 0x01);             // received-data interrupt only
  EXPECT_EQ(m.interrupt_mask() & 0x08, 0);  // IRQ 3 unmasked
  EXPECT_NE(m.GetVector(0x0B), nullptr);
}

TEST_F(ComTest, SpeedDivisors) {
  SetUpCard();
  ASSERT_EQ(Install(2), serial::kInstalled);
  const struct {
    std::uint16_t rate;
    std::uint16_t divisor;
  } cases[] = {{0, 57600}, {1, 57600}, {2, 57600}, {1200, 96}, {9600, 12}, {115200 / 2, 2}};
  for (const auto& c : cases) {
    serial::com_set_speed(c.rate);
    EXPECT_EQ(Divisor(), c.divisor) << "rate " << c.rate;
  }
  EXPECT_EQ(pc_.machine->In(0x2FB) & 0x80, 0) << "DLAB left on";
}

TEST_F(ComTest, ParityBitsKeepBreak) {
  SetUpCard();
  ASSERT_EQ(Install(2), serial::kInstalled);
  const struct {
    std::uint8_t parity, stop;
    bool start_with_break;
    std::uint8_t lcr;
  } cases[] = {
      {0, 1, false, 0x03}, {2, 2, false, 0x0E}, {1, 1, false, 0x1A}, {3, 1, false, 0x3A},
      {4, 1, false, 0x2A}, {0, 1, true, 0x43},  {2, 2, true, 0x4E},
  };
  for (const auto& c : cases) {
    pc_.machine->Out(0x2FB, c.start_with_break ? 0xC3 : 0x83);  // DLAB on too: it must go
    serial::com_set_parity(c.parity, c.stop);
    EXPECT_EQ(pc_.machine->In(0x2FB), c.lcr) << int(c.parity) << "," << int(c.stop);
  }
}

TEST_F(ComTest, ReceiveRingHoldsOneHundredTwentyEightAndDiscardsTheRest) {
  SetUpCard();
  StandardSetUp();
  std::string bytes;
  for (int i = 0; i < 130; ++i) bytes.push_back(static_cast<char>('A' + i % 50));
  line_->Inject(bytes, pc_.clock.Monotonic());
  platform::Delay(2000);
  for (int i = 0; i < 128; ++i) {
    ASSERT_FALSE(serial::com_rx_empty()) << i;
    ASSERT_EQ(serial::com_rx(), static_cast<std::uint8_t>(bytes[i])) << i;
  }
  EXPECT_TRUE(serial::com_rx_empty());
  EXPECT_EQ(serial::com_rx(), 0);
}

TEST_F(ComTest, RingsWrapWithoutLosingOrRepeatingBytes) {
  SetUpCard();
  StandardSetUp();
  std::string expected_rx;
  for (int round = 0; round < 3; ++round) {
    std::string chunk;
    for (int i = 0; i < 100; ++i) chunk.push_back(static_cast<char>(i + round));
    line_->Inject(chunk, pc_.clock.Monotonic());
    platform::Delay(1000);
    std::string got;
    while (!serial::com_rx_empty()) got.push_back(static_cast<char>(serial::com_rx()));
    EXPECT_EQ(got, chunk) << "round " << round;
  }
  std::string out;
  for (int i = 0; i < 45; ++i) out.push_back(static_cast<char>('a' + i % 26));
  serial::com_tx_string(out);
  platform::Delay(1000);
  EXPECT_EQ(line_->sent, out);
}

TEST_F(ComTest, SeventeenthByteWaitsForTheInterruptRoutine) {
  SetUpCard();
  StandardSetUp();
  const platform::Ticks start = pc_.clock.Monotonic();
  // The shift register and the holding register take two bytes, the ring 16.
  serial::com_tx_string("0123456789ABCDEFGH");
  EXPECT_EQ(pc_.clock.Monotonic(), start);
  EXPECT_FALSE(serial::com_tx_ready());
  serial::com_tx_string("IJ");
  const platform::Ticks waited = pc_.clock.Monotonic() - start;
  // Two bytes must have left the line before the 20th found room: about 17 ms at 1200 baud.
  EXPECT_GT(waited, 15 * platform::kMillisecond);
  EXPECT_LT(waited, 25 * platform::kMillisecond);
  platform::Delay(500);
  EXPECT_EQ(line_->sent, "0123456789ABCDEFGHIJ");
}

// While a byte waits for room the program's wait routine runs (it answers
// the remote clients), again as the wait goes on; a byte that finds room
// never runs it.
int wait_routine_runs = 0;
void CountWaitRoutine() {
  ++wait_routine_runs;
}

TEST_F(ComTest, TheWaitRoutineRunsWhileAByteWaitsForRoom) {
  SetUpCard();
  StandardSetUp();
  wait_routine_runs = 0;
  serial::com_set_wait_routine(CountWaitRoutine);
  serial::com_tx_string("0123456789ABCDEFGH");
  EXPECT_EQ(wait_routine_runs, 0) << "every byte found room";
  serial::com_tx_string("IJ");
  EXPECT_GE(wait_routine_runs, 2);
  serial::com_set_wait_routine(nullptr);
  platform::Delay(500);
  EXPECT_EQ(line_->sent, "0123456789ABCDEFGHIJ");
}

TEST_F(ComTest, EmptyRingSwitchesTransmitInterruptOffAndNextByteOn) {
  SetUpCard();
  StandardSetUp();
  serial::com_tx('X');
  platform::Delay(50);
  EXPECT_EQ(line_->sent, "X");
  EXPECT_EQ(pc_.machine->In(0x2F9) & 0x02, 0);
  serial::com_tx('Y');
  platform::Delay(50);
  EXPECT_EQ(line_->sent, "XY");
  EXPECT_EQ(pc_.machine->In(0x2F9) & 0x02, 0);
}

TEST_F(ComTest, TransmitWaitIsBoundedWhenTheInterruptNeverComes) {
  // The card answers at 0x2F8 but its interrupt is wired to IRQ 7, which the
  // driver for port 2 never unmasks.
  SetUpCard(7);
  StandardSetUp();
  const platform::Ticks start = pc_.clock.Monotonic();
  serial::com_tx_string(std::string(40, 'Z'));
  const platform::Ticks spent = pc_.clock.Monotonic() - start;
  EXPECT_LT(spent, 2 * platform::kSecond);
  EXPECT_FALSE(serial::com_tx_ready());
}

TEST_F(ComTest, LineThatTakesNothingCostsOneBoundedWaitThenBytesAreDropped) {
  SetUpCard();
  StandardSetUp();
  line_->refusing = true;
  // The holding register and the ring keep 17 bytes; the 18th waits for room
  // twice the time a full ring takes on the line and 100 ms more, then it
  // and the rest are dropped.
  const platform::Ticks character = 10 * platform::kSecond / 1200;
  const platform::Ticks bound = 2 * 16 * character + 100 * platform::kMillisecond;
  const std::string first = "H1F00712000D2B0G1A0E1";
  platform::Ticks start = pc_.clock.Monotonic();
  serial::com_tx_string(first);
  EXPECT_GE(pc_.clock.Monotonic() - start, bound);
  EXPECT_LE(pc_.clock.Monotonic() - start, bound + character);
  // While the line stays held, later commands are dropped without waiting.
  start = pc_.clock.Monotonic();
  serial::com_tx_string("H0");
  EXPECT_EQ(pc_.clock.Monotonic(), start);
  EXPECT_EQ(line_->sent, "");

  // The far end takes characters again: the kept ones go, in order, then
  // new commands as usual.
  line_->refusing = false;
  platform::Delay(500);
  EXPECT_EQ(line_->sent, first.substr(0, 17));
  serial::com_tx_string("H0");
  platform::Delay(100);
  EXPECT_EQ(line_->sent, first.substr(0, 17) + "H0");
}

TEST_F(ComTest, DeinstallRestoresOnlyItsOwnMaskBit) {
  SetUpCard();
  pc_.machine->Out(0x21, 0xB8);
  StandardSetUp();
  EXPECT_EQ(pc_.machine->interrupt_mask(), 0xB0);
  pc_.machine->Out(0x21, 0xB0 & ~0x20);  // someone unmasks IRQ 5 meanwhile
  serial::com_deinstall();
  EXPECT_EQ(pc_.machine->interrupt_mask(), (0xB8 & ~0x20));
  EXPECT_FALSE(serial::com_is_installed());
  EXPECT_EQ(pc_.machine->In(0x2F9), 0x00);  // the interrupt enable register it found
}

TEST_F(ComTest, DeinstallDoesNotSendQueuedBytes) {
  SetUpCard();
  StandardSetUp();
  serial::com_tx_string("H0ABCDEFGH");
  serial::com_deinstall();
  platform::Delay(500);
  EXPECT_LT(line_->sent.size(), 3u);
}

TEST_F(ComTest, WaitForTransmitEmptyLetsShutdownBytesReachTheLine) {
  SetUpCard();
  StandardSetUp();
  serial::com_tx_string("H0");
  serial::com_wait_tx_empty(100);
  serial::com_deinstall();
  EXPECT_EQ(line_->sent, "H0");
}

TEST_F(ComTest, ExitHandlerRemovesTheDriverAndHandsOn) {
  static bool earlier_ran;
  earlier_ran = false;
  platform::SetExitRoutine([] { earlier_ran = true; });
  SetUpCard();
  StandardSetUp();
  platform::RunExitChain();
  EXPECT_FALSE(serial::com_is_installed());
  EXPECT_TRUE(earlier_ran);
  EXPECT_EQ(pc_.machine->interrupt_mask() & 0x08, 0x08);
}

}  // namespace

#include "platform/uart8250.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/machine.h"

namespace platform {
namespace {

constexpr std::uint16_t kBase = 0x3F8;
constexpr std::uint8_t kLsrThre = 0x20, kLsrTemt = 0x40;

// A far end that notes when each byte reached it, by the machine's clock,
// and when the UART said the byte would have left.
struct HandOff {
  std::uint8_t byte;
  Ticks handed;
  Ticks leaves;
};

class RecordingDevice : public SerialDevice {
 public:
  RecordingDevice(const Ticks& clock, std::vector<HandOff>& log) : clock_(clock), log_(log) {}
  void Transmit(std::uint8_t byte, Ticks leaves) override {
    log_.push_back({byte, clock_, leaves});
  }
  bool Receive(Ticks, std::uint8_t&) override { return false; }

 private:
  const Ticks& clock_;
  std::vector<HandOff>& log_;
};

class UartHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.AttachUart(kBase, 4, std::make_unique<RecordingDevice>(now, log));
    // 1200 baud, 8N1: a character takes 10 bits of 1/1200 s.
    machine.Out(kBase + 3, 0x80);
    machine.OutWord(kBase + 0, 96);
    machine.Out(kBase + 3, 0x03);
    character = machine.UartAt(kBase)->CharacterTime();
    ASSERT_EQ(character, 10 * kSecond / 1200);
  }
  std::uint8_t LineStatus() { return machine.In(kBase + 5); }

  Ticks now = 1000 * kMillisecond;
  std::vector<HandOff> log;
  Machine machine{[this] { return now; }};
  Ticks character = 0;
};

TEST_F(UartHandOff, DeviceGetsTheByteWhenItEntersTheShiftRegister) {
  const Ticks written = now;
  machine.Out(kBase + 0, 'F');
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].byte, 'F');
  EXPECT_EQ(log[0].handed, written);
  EXPECT_EQ(log[0].leaves, written + character);
  // The program still sees the character being shifted out for its whole time.
  EXPECT_EQ(LineStatus() & (kLsrThre | kLsrTemt), kLsrThre);
  now = written + character - 1;
  EXPECT_EQ(LineStatus() & kLsrTemt, 0);
  now = written + character;
  EXPECT_EQ(LineStatus() & kLsrTemt, kLsrTemt);
}

TEST_F(UartHandOff, ByteWaitingInTheHoldingRegisterIsHandedOnWhenTheShiftRegisterTakesIt) {
  const Ticks written = now;
  machine.Out(kBase + 0, 'F');
  machine.Out(kBase + 0, '0');
  ASSERT_EQ(log.size(), 1u);  // the second byte waits in the holding register
  EXPECT_EQ(LineStatus() & kLsrThre, 0);

  now = written + character - 1;
  machine.Service();
  EXPECT_EQ(log.size(), 1u);
  now = written + character;
  machine.Service();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].byte, '0');
  EXPECT_EQ(log[1].handed, written + character);
  EXPECT_EQ(log[1].leaves, written + 2 * character);
  EXPECT_EQ(LineStatus() & (kLsrThre | kLsrTemt), kLsrThre);
}

TEST_F(UartHandOff, LoopBackReturnsTheByteOnlyOnceShiftedOutAndNeverToTheDevice) {
  machine.Out(kBase + 4, 0x10);
  const Ticks written = now;
  machine.Out(kBase + 0, 'L');
  EXPECT_EQ(LineStatus() & 0x01, 0);
  now = written + character;
  EXPECT_EQ(LineStatus() & 0x01, 0x01);
  EXPECT_EQ(machine.In(kBase + 0), 'L');
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform

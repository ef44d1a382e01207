// The simulated receiver driven directly: command bytes go in with their
// times, the status line comes back with the times its bytes arrive.
#include "platform/far_end/sim_receiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::kMillisecond;
using platform::SimulatedReceiver;
using platform::Ticks;

struct Arrival {
  std::uint8_t byte;
  Ticks at;
};

// A receiver on a 1200 baud 8N1 line and the time on that line.
class SimLine {
 public:
  SimLine() { sim_.Configure(platform::LineSettings{}); }

  // Sends `commands` back to back from `start`, one character time apart, as
  // a UART's transmitter hands them over; gives the time of the last byte.
  Ticks Send(const std::string& commands, Ticks start) {
    Ticks at = start;
    for (char c : commands) {
      sim_.Transmit(static_cast<std::uint8_t>(c), at);
      at += sim_.CharacterTime();
    }
    return at - sim_.CharacterTime();
  }

  // Collects every byte that arrives up to `until`, asking at the times the
  // receiver names, as the UART does.
  std::vector<Arrival> Collect(Ticks until) {
    std::vector<Arrival> arrivals;
    for (Ticks at = sim_.NextArrival(0); at <= until; at = sim_.NextArrival(at)) {
      std::uint8_t byte;
      while (sim_.Receive(at, byte)) arrivals.push_back({byte, at});
    }
    return arrivals;
  }

  static std::string Text(const std::vector<Arrival>& arrivals) {
    std::string text;
    for (const Arrival& a : arrivals) text.push_back(static_cast<char>(a.byte));
    return text;
  }

  // Sends one burst, waits for the answer and gives its text.
  std::string Exchange(const std::string& commands) {
    const Ticks last = Send(commands, clock_);
    clock_ = last + 500 * kMillisecond;
    return Text(Collect(clock_));
  }

  SimulatedReceiver sim_;
  Ticks clock_ = 1000 * kMillisecond;
};

class SimReceiverTest : public ::testing::Test, public SimLine {};

TEST(SimReceiverCommands, CommandsChangeStateAndReplyReportsIt) {
  struct Case {
    const char* commands;
    const char* reply;
  };
  const Case cases[] = {
      // Power-on state: channel 0, 10000.00 kHz AM, wide, fast AGC, no attenuator.
      {"H1", "C000F01000000D4B0G1A0\r\n"},
      {"H1F00712000D2", "C000F00712000D2B0G1A0\r\n"},
      {"H1F00712000D2B1G0A1", "C000F00712000D2B1G0A1\r\n"},
      // A frequency takes digits until a non-digit, so nine digits are one value.
      {"H1F012345678D1", "C000F12345678D1B0G1A0\r\n"},
      // Fewer than eight digits are no frequency.
      {"H1F0071200D3", "C000F01000000D3B0G1A0\r\n"},
      // Out-of-range values and unknown bytes change nothing.
      {"H1D7B4G3A2C200", "C000F01000000D4B0G1A0\r\n"},
      {"xyz\r\nH1Q9D5", "C000F01000000D5B0G1A0\r\n"},
      // A frequency beyond what eight digits report is ignored.
      {"H1F100000000", "C000F01000000D4B0G1A0\r\n"},
      // A command cut by another letter is dropped; the letter starts the next.
      {"H1C0D2", "C000F01000000D2B0G1A0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    SimLine line;
    EXPECT_EQ(line.Exchange(c.commands), c.reply);
  }
}

TEST_F(SimReceiverTest, RemoteFlagFollowsH) {
  Exchange("H1");
  EXPECT_TRUE(sim_.state().remote_on);
  // The receiver answers "H0" too.
  EXPECT_EQ(Exchange("H0"), "C000F01000000D4B0G1A0\r\n");
  EXPECT_FALSE(sim_.state().remote_on);
  EXPECT_EQ(sim_.received(), "H1H0");
}

TEST_F(SimReceiverTest, StoreAndRecallMemoryChannels) {
  EXPECT_EQ(Exchange("C005"), "C005F01000000D4B0G1A0\r\n");
  Exchange("H1F00712000D2B1G0A1");
  Exchange("E1");
  const SimulatedReceiver::Memory& stored = sim_.memory(5);
  EXPECT_TRUE(stored.stored);
  EXPECT_EQ(stored.frequency, 712000u);
  EXPECT_EQ(stored.mode, 2);
  EXPECT_EQ(stored.bandwidth, 1);
  EXPECT_EQ(stored.gain, 0);
  EXPECT_EQ(stored.attenuator, 1);

  // An empty channel keeps the present settings; a stored one recalls its own.
  EXPECT_EQ(Exchange("C006"), "C006F00712000D2B1G0A1\r\n");
  EXPECT_EQ(Exchange("F01500000D4B0G1A0"), "C006F01500000D4B0G1A0\r\n");
  EXPECT_EQ(Exchange("C005"), "C005F00712000D2B1G0A1\r\n");
  EXPECT_FALSE(sim_.memory(6).stored);
  // Only "E1" stores.
  Exchange("C199E0");
  EXPECT_FALSE(sim_.memory(199).stored);
  Exchange("E1");
  EXPECT_TRUE(sim_.memory(199).stored);
}

TEST_F(SimReceiverTest, OneReplyPerBurst) {
  const Ticks ct = sim_.CharacterTime();
  // "H1" and the settings string leave the UART back to back: one burst.
  Ticks last = Send("H1", clock_);
  last = Send("F00712000D2", last + ct);
  // A pause of one character still belongs to the burst.
  last = Send("E1", last + 2 * ct);
  std::vector<Arrival> reply = Collect(last + 500 * kMillisecond);
  EXPECT_EQ(sim_.replies(), 1);
  EXPECT_EQ(Text(reply), "C000F00712000D2B0G1A0\r\n");
  // The answer starts only after the line has been quiet for three characters.
  ASSERT_FALSE(reply.empty());
  EXPECT_GE(reply.front().at, last + 3 * ct);
  EXPECT_LE(reply.front().at, last + 3 * ct + 20 * kMillisecond);

  // Bursts with a longer pause between them are answered one by one, and the
  // second answer follows the first on the line.
  clock_ = last + 1000 * kMillisecond;
  last = Send("D1", clock_);
  last = Send("D3", last + 10 * ct);
  reply = Collect(last + 500 * kMillisecond);
  EXPECT_EQ(sim_.replies(), 3);
  EXPECT_EQ(Text(reply), "C000F00712000D1B0G1A0\r\nC000F00712000D3B0G1A0\r\n");
  for (std::size_t i = 1; i < reply.size(); ++i) EXPECT_GE(reply[i].at - reply[i - 1].at, ct);
}

TEST_F(SimReceiverTest, ReplyComesAtTheLinePace) {
  EXPECT_EQ(sim_.CharacterTime(), 8333);  // 10 bits at 1200 baud
  const Ticks last = Send("H1F00712000D2B1", clock_);
  const std::vector<Arrival> reply = Collect(last + 2000 * kMillisecond);
  ASSERT_EQ(reply.size(), 23u);
  for (std::size_t i = 1; i < reply.size(); ++i) {
    EXPECT_EQ(reply[i].at - reply[i - 1].at, sim_.CharacterTime());
  }
  // 23 characters at 1200 baud take about 190 ms; all is in well within 500 ms.
  EXPECT_LT(reply.back().at - last, 300 * kMillisecond);
  // Nothing is handed out before its time.
  std::uint8_t byte;
  EXPECT_FALSE(sim_.Receive(reply.back().at, byte));
  EXPECT_EQ(sim_.NextArrival(reply.back().at), platform::kNever);
}

TEST_F(SimReceiverTest, ReceiveHandsOutOnlyArrivedBytes) {
  const Ticks last = Send("H1", clock_);
  std::uint8_t byte = 0;
  EXPECT_FALSE(sim_.Receive(last + sim_.CharacterTime(), byte));
  const Ticks first = sim_.NextArrival(last);
  EXPECT_GT(first, last);
  EXPECT_FALSE(sim_.Receive(first - 1, byte));
  ASSERT_TRUE(sim_.Receive(first, byte));
  EXPECT_EQ(byte, 'C');
  // Asked late, the bytes that have arrived meanwhile come one per call.
  const Ticks late = first + 5 * sim_.CharacterTime();
  std::string got;
  while (sim_.Receive(late, byte)) got.push_back(static_cast<char>(byte));
  EXPECT_EQ(got, "000F0");
}

TEST_F(SimReceiverTest, SlowerLineSlowsTheReply) {
  platform::LineSettings line;
  line.baud = 300;
  line.parity = 'E';
  line.stop_bits = 2;
  sim_.Configure(line);
  EXPECT_EQ(sim_.CharacterTime(), 12 * platform::kSecond / 300);
  const Ticks last = Send("H1D2", clock_);
  const std::vector<Arrival> reply = Collect(last + 5000 * kMillisecond);
  ASSERT_EQ(Text(reply), "C000F01000000D2B0G1A0\r\n");
  EXPECT_EQ(reply[1].at - reply[0].at, 40 * kMillisecond);
}

}  // namespace

// The receiver's reading of the command bytes and its status line, shared by
// the simulated receiver and the Hamlib rig.
#include "platform/far_end/receiver_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/far_end/bursts.h"

namespace platform {
namespace {

using kestrel_test::CommandsOf;

TEST(ReceiverCommands, BytesBecomeTheCommandsAReceiverTakes) {
  using C = ReceiverCommand;
  const struct {
    const char* bytes;
    std::vector<ReceiverCommand> commands;
  } cases[] = {
      {"H1F00712000D2B1", {C{'H', 1}, C{'F', 712000}, C{'D', 2}, C{'B', 1}}},
      {"H0C007", {C{'H', 0}, C{'C', 7}}},
      // The frequency ends at the end of the burst as well as at a letter.
      {"F45600000", {C{'F', 45600000}}},
      {"F00009000G0A1E1", {C{'F', 9000}, C{'G', 0}, C{'A', 1}, C{'E', 1}}},
      // A frequency takes digits until a non-digit: nine digits are one value.
      {"F012345678D1", {C{'F', 12345678}, C{'D', 1}}},
      // Fewer than eight digits are no frequency; more than eight report no more.
      {"F0071200D3", {C{'D', 3}}},
      {"F100000000", {}},
      // Values no receiver takes, and bytes that start no command.
      {"D7B4G3A2C200H2E0", {}},
      {"xyz\r\nQ9D5", {C{'D', 5}}},
      // A command cut short by another letter is dropped; the letter starts the next.
      {"C0D2", {C{'D', 2}}},
      {"DF00712000", {C{'F', 712000}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandsOf(c.bytes), c.commands) << c.bytes;
  }
}

TEST(ReceiverCommands, ABurstEndsWhenTheLineIsQuietForThreeCharacters) {
  const Ticks character = LineCharacterTime(LineSettings{});
  EXPECT_EQ(character, 8333);  // 10 bits at 1200 baud
  CommandBurst burst;
  std::vector<ReceiverCommand> done;
  EXPECT_FALSE(burst.EndedBy(kNever - 1, character));
  burst.Feed('F', 1000, done);
  for (char c : std::string("00712000")) burst.Feed(static_cast<std::uint8_t>(c), 2000, done);
  EXPECT_TRUE(done.empty()) << "a frequency waits for the end of its digits";
  EXPECT_FALSE(burst.EndedBy(2000 + 3 * character - 1, character));
  EXPECT_TRUE(burst.EndedBy(2000 + 3 * character, character));
  burst.Close(done);
  EXPECT_EQ(done, (std::vector<ReceiverCommand>{{'F', 712000}}));
  EXPECT_FALSE(burst.open());
}

TEST(ReceiverCommands, TheStatusLineShowsWhatTheReceiverCannotTellAsUnknown) {
  ReceiverStatus known;
  known.channel = 5;
  known.frequency = 712000;
  known.mode = 2;
  known.bandwidth = 1;
  known.gain = 0;
  known.attenuator = 1;
  EXPECT_EQ(StatusLine(known), "C005F00712000D2B1G0A1\r\n");

  EXPECT_EQ(StatusLine(ReceiverStatus{}), "C???F????????D9B9G9A9\r\n");
  ReceiverStatus beyond = known;
  beyond.frequency = kHighestReportedFrequency + 1;  // 1 GHz: more than eight digits
  beyond.channel = 1000;
  EXPECT_EQ(StatusLine(beyond), "C???F????????D2B1G0A1\r\n");
  beyond.frequency = kHighestReportedFrequency;
  EXPECT_EQ(StatusLine(beyond).substr(4, 9), "F99999999");
}

}  // namespace
}  // namespace platform

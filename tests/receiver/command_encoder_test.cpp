/*
 * Checks how receiver settings become command text. ChannelCommand and FrequencyCommand format
 * single values, while BuildSettingsString compares the wanted settings with those last sent,
 * returns commands for the differences and updates the sent copy to match. That copy carries state
 * from one call to the next, so the tests check it as well as the text. The stepping functions are
 * checked at both ends of the channel range, 0 to 199.
 */
#include "receiver/command_encoder.h"

#include <gtest/gtest.h>

namespace {

using namespace receiver;

TEST(CommandEncoder, ChannelCommand) {
  EXPECT_EQ(ChannelCommand(0), "C000");
  EXPECT_EQ(ChannelCommand(7), "C007");
  EXPECT_EQ(ChannelCommand(42), "C042");
  EXPECT_EQ(ChannelCommand(199), "C199");
}

// The number is in hundredths of a kilohertz, padded to at least eight digits: 7120.126 kHz is
// 712012.6 hundredths, rounded to 712013 and sent as 00712013. The 90 kHz limit is not applied
// here, so 0.5 still gives a command.
TEST(CommandEncoder, FrequencyCommand) {
  struct Case {
    double khz;
    const char* command;
  };
  const Case cases[] = {
      {90.0, "F00009000"},     {7120.0, "F00712000"},
      {456000.0, "F45600000"}, {1000000.0, "F100000000"},  // nine digits, none cut
      {7120.126, "F00712013"},                             // rounded to two decimals
      {7120.124, "F00712012"}, {9999.999, "F01000000"},    // rounding carries into the integer part
      {0.5, "F00000050"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrequencyCommand(c.khz), c.command) << c.khz;
}

// AM, Wide, Fast AGC, attenuator off, nothing tuned yet.
Settings Startup() {
  // The order is channel, mode, bandwidth, gain, attenuator, frequency; the tables below rely on
  // it.
  return Settings{0, 4, 0, 1, 0, EmptyReal, false};
}

TEST(CommandEncoder, SettingsStringHoldsWhatDiffers) {
  struct Case {
    const char* name;
    Settings wanted;
    Settings sent;
    const char* command;
    Settings sent_after;
  };
  const Settings start = Startup();
  // Commands come in the order F, D, B, G, A, whichever of them are needed. In the store channel
  // case the sent fields hold 13, which equals none of the wanted values, so all four are sent
  // again along with the frequency. A frequency that is empty or below 90 leaves the old sent
  // value standing: 5000.0 survives a wanted 89.99.
  const Case cases[] = {
      {"nothing changed", start, start, "", start},
      {"7120 USB Inter from AM Wide",
       {0, 2, 1, 1, 0, 7120.0, false},
       start,
       "F00712000D2B1",
       {0, 2, 1, 1, 0, 7120.0, false}},
      {"lowest frequency sent",
       {0, 4, 0, 1, 0, 90.0, false},
       start,
       "F00009000",
       {0, 4, 0, 1, 0, 90.0, false}},
      {"below 90 kHz neither sent nor recorded",
       {0, 4, 0, 1, 0, 89.99, false},
       {0, 4, 0, 1, 0, 5000.0, false},
       "",
       {0, 4, 0, 1, 0, 5000.0, false}},
      {"empty field not sent",
       start,
       {0, 4, 0, 1, 0, 7120.0, false},
       "",
       {0, 4, 0, 1, 0, 7120.0, false}},
      {"same frequency not sent again",
       {0, 3, 0, 1, 0, 7120.0, false},
       {0, 4, 0, 1, 0, 7120.0, false},
       "D3",
       {0, 3, 0, 1, 0, 7120.0, false}},
      {"all four after a store channel select",
       {0, 4, 0, 1, 0, 9410.0, false},
       {0, 13, 13, 13, 13, 0.0, false},
       "F00941000D4B0G1A0",
       {0, 4, 0, 1, 0, 9410.0, false}},
      {"gain and attenuator only",
       {0, 4, 0, 2, 1, EmptyReal, false},
       start,
       "G2A1",
       {0, 4, 0, 2, 1, EmptyReal, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A working copy, because BuildSettingsString changes its second argument.
    Settings sent = c.sent;
    EXPECT_EQ(BuildSettingsString(c.wanted, sent), c.command);
    EXPECT_EQ(sent.frequency, c.sent_after.frequency);
    EXPECT_EQ(sent.mode, c.sent_after.mode);
    EXPECT_EQ(sent.bandwidth, c.sent_after.bandwidth);
    EXPECT_EQ(sent.gain, c.sent_after.gain);
    EXPECT_EQ(sent.attenuator, c.sent_after.attenuator);
    // The channel is the business of the channel command alone.
    EXPECT_EQ(sent.channel, c.sent.channel);
  }
}

TEST(CommandEncoder, FrequencyComparisonIsExact) {
  Settings sent = Startup();
  sent.frequency = 7120.0;
  Settings wanted = sent;
  // Doubles near 7120 lie about 1e-12 apart, so the added 1e-9 is not lost in rounding.
  wanted.frequency = 7120.0 + 1e-9;  // prints the same, but is another value
  EXPECT_EQ(BuildSettingsString(wanted, sent), "F00712000");
  EXPECT_EQ(sent.frequency, wanted.frequency);
}

TEST(CommandEncoder, ChannelStepping) {
  struct Case {
    std::uint8_t channel, after_store, above, below;
  };
  const Case cases[] = {
      {0, 1, 1, 199}, {1, 2, 2, 0}, {100, 101, 101, 99}, {198, 199, 199, 197}, {199, 0, 0, 198},
  };
  for (const Case& c : cases) {
    // Without the cast the 8-bit channel would be printed as a character.
    SCOPED_TRACE(static_cast<int>(c.channel));
    EXPECT_EQ(NextChannelAfterStore(c.channel), c.after_store);
    EXPECT_EQ(ChannelAbove(c.channel), c.above);
    EXPECT_EQ(ChannelBelow(c.channel), c.below);
  }
}

}  // namespace

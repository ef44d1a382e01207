// Up and Down on the main menu, whole program against a scripted receiver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "tests/support/program_harness.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::KeyOfChar;

// A receiver that reports the channel it was last sent (0 until then).
kestrel_test::ScriptedLine::Responder ChannelReporter() {
  // Copies of the returned lambda share this string, so the channel is remembered from one burst
  // to the next.
  auto channel = std::make_shared<std::string>("000");
  return [channel](const std::string& burst) {
    const auto at = burst.rfind('C');
    // Needs three characters after the last 'C': in "H0C199" it stands at 2 and the size is 6, so
    // "199" is taken. A bare "H0" leaves the channel as it was.
    if (at != std::string::npos && burst.size() >= at + 4) *channel = burst.substr(at + 1, 3);
    return "C" + *channel + "F00712000D2B0G1A0\r\n";
  };
}

TEST(ChannelSteppingTest, UpAndDownWrapAndTheNewChannelIsHighlightedOnce) {
  const struct {
    const char* keys;
    const char* sent;
    const char* shown;
  } cases[] = {
      {"u", "H0C001", "001"},
      {"d", "H0C199", "199"},
      {"dd", "H0C199H0C198", "198"},
      {"du", "H0C199H0C000", "000"},
  };
  // A fresh harness for each case starts again from channel 0, so "d" wraps to 199 and "du" wraps
  // back to 0. Each key sends its own "H0" and channel command.
  for (const auto& c : cases) {
    ProgramHarness harness;
    harness.Line().responder = ChannelReporter();
    harness.pc.Type(c.keys);
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(run.line_at_stop, c.sent) << c.keys;
    EXPECT_EQ(RowText(run.screen, 24, 22, 24), c.shown) << c.keys;
    // Two hex digits for each cell, background first: 1F is white on blue.
    EXPECT_EQ(RowAttributes(run.screen, 24, 22, 24), "1F1F1F") << c.keys;
    EXPECT_EQ(receiver::ReceiverSettings.channel, std::stoi(c.shown)) << c.keys;
  }
}

TEST(ChannelSteppingTest, TheNextRedrawShowsTheChannelInLightGrey) {
  ProgramHarness harness;
  harness.Line().responder = ChannelReporter();
  harness.pc.Type("u");
  // Control Settings confirmed without a change: another SendSettings and reply.
  harness.pc.Type("p");
  harness.pc.Key(platform::key::kEnter);
  const ProgramRun run = harness.Run({"2", "0"});
  // The first six characters come from Up. The dialog adds only "H0", because the reply has
  // confirmed channel 1 and no other setting differs.
  EXPECT_EQ(run.line_at_stop, "H0C001H0");
  EXPECT_EQ(RowText(run.screen, 24, 22, 24), "001");
  EXPECT_EQ(RowAttributes(run.screen, 24, 22, 24), "171717");
}

TEST(ChannelSteppingTest, NothingMovesInMemoryStoreMode) {
  ProgramHarness harness;
  harness.Line().responder = ChannelReporter();
  harness.pc.Type("m");  // Memory: store from channel 0
  harness.pc.Key(platform::key::kCtrlEnter);
  // If these keys were obeyed, the channel would go 0, 1, 0, 1, so finding 0 at the end shows that
  // they were ignored.
  harness.pc.Type("udu");
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_TRUE(receiver::MemoryStoreMode);
  EXPECT_EQ(receiver::ReceiverSettings.channel, 0);
  EXPECT_EQ(RowText(run.screen, 24, 26, 29), "Memo");
  EXPECT_EQ(RowAttributes(run.screen, 24, 26, 29), "9F9F9F9F");
}

// The channel in memory moves on without waiting for a confirmation: the second Up starts from 1,
// not from 0, and so sends 002.
TEST(ChannelSteppingTest, NoReplyLeavesTheStatusBarAndSendsTheChannelAgain) {
  ProgramHarness harness;  // the receiver never answers
  harness.pc.Type("uu");
  const ProgramRun run = harness.Run({"2", "0"});
  // The first channel change was never confirmed, so the second SendSettings
  // sends "C" again rather than the other settings.
  EXPECT_EQ(run.line_at_stop, "H0C001H0C002");
  EXPECT_EQ(RowAttributes(run.screen, 24, 2, 4), "111111") << "blanked by H0, nothing drawn";
}

}  // namespace

namespace {

// The reply carries only the mode. Channel 001 therefore comes from the program's own settings
// after Up, and the frequency stays blank because none has been tuned.
TEST(StatusLineTest, AReplyWithoutChannelOrFrequencyShowsTheValuesInForce) {
  kestrel_test::ProgramHarness harness;
  harness.Line().responder = [](const std::string&) { return std::string("D2\r\n"); };
  harness.pc.Type("u");
  const kestrel_test::ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(kestrel_test::RowText(run.screen, 24, 1, 40),
            "\xB3|Freq          |Chl 001|    |Mode USB |");
}

// Mode 9, bandwidth 7, gain 5 and attenuator 3 have no label, so each shows a question mark in its
// usual field. The status line still shows the reported channel 250, while the settings keep the 1
// that Up chose.
TEST(StatusLineTest, ReportedValuesWithoutALabelShowAQuestionMark) {
  kestrel_test::ProgramHarness harness;
  harness.Line().responder = [](const std::string&) {
    return std::string("C250F00712000D9B7G5A3\r\n");
  };
  harness.pc.Type("u");
  const kestrel_test::ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(kestrel_test::RowText(run.screen, 24, 2, 68),
            "|Freq   7120.00|Chl 250|    |Mode ?   |Band ?    |Gain ?   |Att ?  ");
  EXPECT_EQ(receiver::ReceiverSettings.channel, 1) << "a channel above 199 is not taken";
}

}  // namespace

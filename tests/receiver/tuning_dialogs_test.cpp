// Freq, -Channel- and Memory run whole: the menu key, the screen, what goes
// out on the line and what the status bar shows afterwards.
#include "receiver/tuning_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "receiver/settings.h"
#include "tests/support/program_harness.h"

namespace {

namespace key = platform::key;
using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowAttributes;
using kestrel_test::RowText;
using platform::AltKey;
using platform::KeyCode;
using platform::KeyOfChar;

// What a receiver in AM on channel 0 reports after a tuning to 7120 kHz.
const std::string kReply = "F00712000C000D4B0G1A0\r\n";

// Base of the tests that drive the whole program. Keys, text and checks are lined up first and Run
// then plays them, so what a check captures from the screen may be compared only after Run has
// returned. Captured variables must therefore be declared before the check and outlive the run.
class TuningTest : public ::testing::Test {
 protected:
  // The receiver answers every burst but a lone "H0" with `reply`.
  void Answer(const std::string& reply) {
    // The reply is captured by value because the responder is called during the run, after this
    // parameter is gone.
    harness.Line().responder = [reply](const std::string& burst) {
      return burst == "H0" ? std::string() : reply;
    };
  }
  void Type(const std::string& text) { harness.pc.Type(text); }
  void Keys(std::initializer_list<KeyCode> keys) { harness.pc.Keys(keys); }
  void Check(std::function<void()> check) { harness.pc.Check(std::move(check)); }
  ProgramRun Run() { return harness.Run({"2", "0"}); }

  ProgramHarness harness;
};

TEST_F(TuningTest, FreqWindowShowsTheRangeAndTheEmptyFieldHoldingTheCursor) {
  std::vector<std::string> rows;
  std::string attrs_prompt, attrs_field, attrs_header;
  Keys({AltKey('f')});
  Check([&] {
    // These rows are read while the window is open. The screen in the run's result is the one left
    // at the end, where the window must be gone.
    for (int row = 6; row <= 11; ++row) rows.push_back(RowText(platform::Video(), row, 44, 77));
    attrs_header = RowAttributes(platform::Video(), 6, 48, 48);
    attrs_prompt = RowAttributes(platform::Video(), 8, 47, 47);
    attrs_field = RowAttributes(platform::Video(), 8, 64, 72);
  });
  Keys({key::kEsc});
  const ProgramRun run = Run();
  ASSERT_EQ(rows.size(), 6u);
  // The literal is split after the frame characters because a hex escape takes in every hex digit
  // that follows: the E of "Enter" would become part of \xCD. The width adds up to 1 + 3 + 23 + 4
  // + 1 = 32 cells.
  EXPECT_EQ(rows[0].substr(0, 32),
            "\xC9\xCD\xCD\xCD"
            "Enter 0 - 456000.00 KHz"
            "\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(rows[2].substr(0, 32), "\xBA  Frequency in KHz " + std::string(10, ' ') + " \xBA");
  EXPECT_EQ(rows[4].substr(0, 32), std::string("\xC8") + std::string(5, '\xCD') +
                                       "Esc or Control-Enter" + std::string(5, '\xCD') + "\xBC");
  EXPECT_EQ(attrs_header, "30");
  EXPECT_EQ(attrs_prompt, "30");  // the field holding the cursor and its prompt: selected
  // Attributes are two hex digits a cell, so the nine cells of columns 64 to 72 give 18 digits.
  EXPECT_EQ(attrs_field, "303030303030303030");
  EXPECT_EQ(RowText(run.screen, 8, 44, 77).find("Frequency"), std::string::npos) << "closed";
  // Esc sends nothing at all, not even the "H0" that goes ahead of an accepted frequency.
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(receiver::ReceiverSettings.frequency, receiver::EmptyReal);
}

TEST_F(TuningTest, FreqAcceptedSendsTheFrequencyWhileItsWindowIsStillShown) {
  Answer(kReply);
  bool window_shown_while_sending = false;
  // The responder is called while the settings are going out, which makes it the place to look at
  // the screen at that moment: the window's upper left corner must still be at row 6, column 44.
  // The flag keeps what the latest burst saw.
  harness.Line().responder = [&](const std::string& burst) {
    window_shown_while_sending = platform::Video().at(6, 44).ch == 0xC9;
    return burst == "H0" ? std::string() : kReply;
  };
  Keys({KeyOfChar('f')});
  Type("7120");
  Keys({key::kCtrlEnter});
  const ProgramRun run = Run();
  // The frequency goes out in steps of 10 Hz with eight digits: 7120.00 kHz is 712000 steps, sent
  // as 00712000. Mode, bandwidth, gain and attenuator are unchanged and stay off the line.
  EXPECT_EQ(run.line_at_stop, "H0F00712000");
  EXPECT_TRUE(window_shown_while_sending);
  EXPECT_EQ(receiver::ReceiverSettings.frequency, 7120.0);
  EXPECT_EQ(receiver::SentSettings.frequency, 7120.0);
  // The reply on the status bar, from window column 1 (screen column 2).
  EXPECT_EQ(RowText(run.screen, 24, 2, 68),
            "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off");
  EXPECT_EQ(RowAttributes(run.screen, 24, 2, 6), "131E1E1E1E");
  EXPECT_EQ(RowAttributes(run.screen, 24, 8, 16), "1F1F1F1F1F1F1F1F1F");
  // Columns 22 to 24 hold the channel in its plain attribute 17, and column 25 a separator. The
  // four cells for the memory marker have 11, the same colour for text and background, so nothing
  // shows there.
  EXPECT_EQ(RowAttributes(run.screen, 24, 22, 30), "171717131111111113");
  EXPECT_EQ(RowText(run.screen, 8, 44, 77).find("Frequency"), std::string::npos);
}

TEST_F(TuningTest, FreqInMemoryStoreModeSelectsTheStoreChannelFirst) {
  Answer(kReply);
  Keys({KeyOfChar('m')});
  Type("12");
  Keys({key::kCtrlEnter, KeyOfChar('f')});
  Type("7120");
  Keys({key::kCtrlEnter});
  const ProgramRun run = Run();
  // The channel is selected before anything else, and the store command E1 comes last. Between
  // them mode, bandwidth, gain and attenuator are sent although none has changed, so that the
  // channel stores a full set.
  EXPECT_EQ(run.line_at_stop, "C012H0F00712000D4B0G1A0E1");
  // The reply names channel 000, yet the next channel is 13: it is counted on from the 12 typed,
  // not taken from the reply.
  EXPECT_EQ(receiver::NextMemoryChannel, 13);
  EXPECT_EQ(RowText(run.screen, 24, 26, 29), "Memo");
  EXPECT_EQ(RowAttributes(run.screen, 24, 26, 29), "9F9F9F9F");
}

TEST_F(TuningTest, FreqBelowNinetyKilohertzSendsNoFrequency) {
  const struct {
    const char* typed;
    const char* line;
  } cases[] = {{"89.99", "H0"}, {"0", "H0"}, {"90", "H0F00009000"}, {"456000", "H0F45600000"}};
  for (const auto& c : cases) {
    // Each case runs a program of its own, so a frequency sent by one case cannot count as already
    // sent in the next. The cases sit on both sides of the limit: 89.99 sends no frequency, while
    // 90 goes out as 9000 steps.
    ProgramHarness local;
    local.pc.Key(KeyOfChar('f'));
    local.pc.Type(c.typed);
    local.pc.Key(key::kCtrlEnter);
    EXPECT_EQ(local.Run({"2", "0"}).line_at_stop, c.line) << c.typed;
  }
}

// An emptied field is accepted as empty: Freq then sends no frequency, as
// for any value below 90 kHz, and the field shows empty the next time.
TEST_F(TuningTest, FreqEmptiedIsAcceptedAndSendsNoFrequency) {
  const struct {
    const char* what;
    // The last case has no Ctrl-Enter: Ctrl-K D accepts the screen by itself.
    std::vector<KeyCode> keys;  // after "7120" was sent and Freq opened again
  } cases[] = {
      {"Ctrl-Y, Ctrl-Enter", {platform::CtrlKey('y'), key::kCtrlEnter}},
      {"Ctrl-Y, Tab, Ctrl-Enter", {platform::CtrlKey('y'), key::kTab, key::kCtrlEnter}},
      {"Ctrl-Y, Enter, Ctrl-Enter", {platform::CtrlKey('y'), key::kEnter, key::kCtrlEnter}},
      {"Ctrl-K D after Ctrl-Y", {platform::CtrlKey('y'), platform::CtrlKey('k'), KeyOfChar('d')}},
  };
  for (const auto& c : cases) {
    ProgramHarness local;
    local.pc.Key(KeyOfChar('f'));
    local.pc.Type("7120");
    local.pc.Key(key::kCtrlEnter);
    local.pc.Key(KeyOfChar('f'));
    for (KeyCode k : c.keys) local.pc.Key(k);
    std::string closed, reopened;
    local.pc.Check([&] { closed = RowText(platform::Video(), 8, 44, 77); });
    local.pc.Key(KeyOfChar('f'));
    local.pc.Check([&] { reopened = RowText(platform::Video(), 8, 64, 72); });
    local.pc.Key(key::kEsc);
    const ProgramRun run = local.Run({"2", "0"});
    // The first visit sends "H0F00712000" and the second adds only "H0". The emptied field does
    // replace the 7120 held in ReceiverSettings, as the last check of the loop shows.
    EXPECT_EQ(run.line_at_stop, "H0F00712000H0") << c.what;
    EXPECT_TRUE(run.tones.empty()) << c.what;
    EXPECT_EQ(closed.find("Frequency"), std::string::npos) << c.what << ": the window closed";
    EXPECT_EQ(reopened, std::string(9, ' ')) << c.what;
    EXPECT_EQ(receiver::ReceiverSettings.frequency, receiver::EmptyReal) << c.what;
  }
}

TEST_F(TuningTest, FreqOfMinusZeroIsZero) {
  Keys({KeyOfChar('f')});
  Type("-0");
  // Enter stores the field and shows it again, which makes the formatted value visible before the
  // screen is accepted.
  Keys({key::kEnter});
  std::string shown;
  Check([&] { shown = RowText(platform::Video(), 8, 64, 72); });
  Keys({key::kCtrlEnter});
  const ProgramRun run = Run();
  EXPECT_EQ(shown, "     0.00");
  EXPECT_EQ(run.line_at_stop, "H0");
  EXPECT_EQ(receiver::ReceiverSettings.frequency, 0.0);
  // Minus zero compares equal to 0.0, so the check above would pass for either; only the sign bit
  // tells them apart.
  EXPECT_FALSE(std::signbit(receiver::ReceiverSettings.frequency));
}

// Storing a field with Enter is not accepting the screen. Esc drops both the stored 7120 and the 5
// typed over it, so ReceiverSettings keeps its empty marker and nothing is sent.
TEST_F(TuningTest, FreqLeftWithEscKeepsTheFrequencyEvenAfterAStoredVisit) {
  Keys({KeyOfChar('f')});
  Type("7120");
  Keys({key::kEnter});  // stores 7120 and visits the field again
  Type("5");
  Keys({key::kEsc});
  const ProgramRun run = Run();
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(receiver::ReceiverSettings.frequency, receiver::EmptyReal);
}

TEST_F(TuningTest, ChannelAcceptedSendsTheChannelAndEscSendsNothing) {
  Answer("C042\r\n");
  Keys({KeyOfChar('c')});
  std::string header;
  Check([&] { header = RowText(platform::Video(), 6, 47, 70); });
  Type("42");
  Keys({key::kCtrlEnter});
  ProgramRun run = Run();
  EXPECT_EQ(header,
            "\xC9\xCD\xCD\xCD\xCD"
            "Enter 0 - 199"
            "\xCD\xCD\xCD\xCD\xCD\xBB");
  // The channel is sent with three digits, so 42 becomes 042.
  EXPECT_EQ(run.line_at_stop, "H0C042");
  EXPECT_EQ(receiver::ReceiverSettings.channel, 42);
  // The channel the user changed is shown highlighted once.
  EXPECT_EQ(RowText(run.screen, 24, 22, 24), "042");
  EXPECT_EQ(RowAttributes(run.screen, 24, 22, 24), "1F1F1F");

  // A second program starts from channel 0, so the 42 accepted above cannot hide a value that Esc
  // failed to drop.
  ProgramHarness again;
  again.pc.Key(AltKey('c'));
  again.pc.Type("42");
  again.pc.Key(key::kEsc);
  run = again.Run({"2", "0"});
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(receiver::ReceiverSettings.channel, 0);
  EXPECT_FALSE(receiver::ChannelChanged);
}

TEST_F(TuningTest, ChannelOutOfRangeTonesAndKeepsTheScreen) {
  Keys({KeyOfChar('c')});
  Type("250");
  Keys({key::kCtrlEnter});
  bool still_open = false;
  Check([&] { still_open = RowText(platform::Video(), 8, 50, 63) == "Channel Number"; });
  Keys({key::kEsc});
  const ProgramRun run = Run();
  EXPECT_TRUE(still_open);
  // The third digit of 250 fills the field, which then tries to move on and is refused for the
  // range. Ctrl-Enter is refused for the same reason, giving the second tone.
  EXPECT_EQ(run.tones.size(), 2u) << "the full field moving on, then Ctrl-Enter";
  EXPECT_EQ(run.line_at_stop, "");
}

TEST_F(TuningTest, ChannelDoesNothingInMemoryStoreMode) {
  Keys({KeyOfChar('m'), KeyOfChar('7'), key::kCtrlEnter, KeyOfChar('c')});
  std::string row8;
  Check([&] { row8 = RowText(platform::Video(), 8, 47, 70); });
  // With no window open these keys have no field to go to; they must neither send anything nor
  // change the channel.
  Type("42");
  Keys({key::kCtrlEnter});
  const ProgramRun run = Run();
  EXPECT_EQ(row8.find("Channel"), std::string::npos) << "no window opens";
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(receiver::ReceiverSettings.channel, 7);
}

// The first visit opens the window and turns the store mode on; the second key press turns it off
// at once. The checks are placed between the key presses because both states are gone by the end
// of the run.
TEST_F(TuningTest, MemoryTwiceShowsThenErasesTheMarkerWithoutASecondWindow) {
  Keys({KeyOfChar('m')});
  std::string header, prompt;
  Check([&] {
    header = RowText(platform::Video(), 7, 44, 69);
    prompt = RowText(platform::Video(), 9, 47, 66);
  });
  Type("5");
  Keys({key::kCtrlEnter});
  std::string memo, memo_attrs, window_row;
  Check([&] {
    memo = RowText(platform::Video(), 24, 26, 29);
    memo_attrs = RowAttributes(platform::Video(), 24, 26, 29);
    window_row = RowText(platform::Video(), 9, 47, 62);
  });
  Keys({KeyOfChar('m')});
  std::string row9_second;
  Check([&] { row9_second = RowText(platform::Video(), 9, 47, 62); });
  const ProgramRun run = Run();
  EXPECT_EQ(header,
            "\xC9\xCD"
            "Store Freqs to Memory"
            "\xCD\xCD\xBB");
  EXPECT_EQ(prompt, "Channel To Start   0");
  EXPECT_EQ(memo, "Memo");
  EXPECT_EQ(memo_attrs, "9F9F9F9F");
  EXPECT_NE(window_row, "Channel To Start") << "the screen is gone once accepted";
  EXPECT_NE(row9_second, "Channel To Start");
  EXPECT_EQ(RowText(run.screen, 24, 26, 29), "    ");
  // Attribute 11 has the same colour for text and background, as before the marker was shown.
  EXPECT_EQ(RowAttributes(run.screen, 24, 26, 29), "11111111");
  EXPECT_FALSE(receiver::MemoryStoreMode);
  // Turning the mode off leaves the next channel at 5; it does not go back to 0.
  EXPECT_EQ(receiver::NextMemoryChannel, 5);
  EXPECT_EQ(receiver::ReceiverSettings.channel, 5);
  // Both records take the channel although nothing was sent. SendSettings sends a channel when the
  // two differ, so equal values keep it from sending 5 as a change of its own.
  EXPECT_EQ(receiver::SentSettings.channel, 5);
  EXPECT_EQ(run.line_at_stop, "") << "nothing is sent until the next tuning";
}

TEST_F(TuningTest, MemoryLeftWithEscStaysOff) {
  Keys({KeyOfChar('m')});
  Type("5");
  Keys({key::kEsc});
  const ProgramRun run = Run();
  EXPECT_FALSE(receiver::MemoryStoreMode);
  // The 5 typed is dropped with the screen: both channel values keep their start value of 0.
  EXPECT_EQ(receiver::NextMemoryChannel, 0);
  EXPECT_EQ(receiver::ReceiverSettings.channel, 0);
  EXPECT_EQ(RowText(run.screen, 24, 26, 29), "    ");
  EXPECT_EQ(run.line_at_stop, "");
}

}  // namespace

// A field filled to its last position whose value is refused (the tone)
// keeps the text cursor in it, on its last cell, and so does End after a
// full value; Backspace there takes back the last character, and the value
// mended moves on.
// Freq's field stands in columns 64 to 72 of row 8, -Channel-'s in 65 to
// 67 of row 8, Memory's in 64 to 66 of row 9; the station editor's first
// cell in 12 to 20 of row 10.
TEST(FullFieldCursorTest, TheTextCursorStaysInAFullField) {
  const std::vector<KeyCode> station_cell = {KeyOfChar('e'), key::kEnter, key::kTab, key::kTab,
                                             key::kTab};
  // `keys`, `text` typed, then `after`.
  auto typed = [](std::vector<KeyCode> keys, const std::string& text,
                  std::vector<KeyCode> after = {}) {
    for (const char ch : text) keys.push_back(KeyOfChar(static_cast<std::uint8_t>(ch)));
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
  };
  const struct {
    const char* what;
    std::vector<KeyCode> keys;
    int row, column;
    std::size_t tones;
  } cases[] = {
      {"Freq 456000.01", typed({KeyOfChar('f')}, "456000.01"), 8, 72, 1},
      {"Freq 456000.01 and Enter", typed({KeyOfChar('f')}, "456000.01", {key::kEnter}), 8, 72, 2},
      {"Freq 456000.01 mended", typed(typed({KeyOfChar('f')}, "456000.01", {key::kBackspace}), "0"),
       8, 64, 1},
      {"Freq 456000.00 moves on to itself", typed({KeyOfChar('f')}, "456000.00"), 8, 64, 0},
      {"Freq End after 456000.00", typed({KeyOfChar('f')}, "456000.00", {key::kEnd}), 8, 72, 0},
      {"-Channel- 200", typed({KeyOfChar('c')}, "200"), 8, 67, 1},
      {"-Channel- 200 and Ctrl-Enter", typed({KeyOfChar('c')}, "200", {key::kCtrlEnter}), 8, 67, 2},
      {"-Channel- 199 moves on to itself", typed({KeyOfChar('c')}, "199"), 8, 65, 0},
      {"Memory 200", typed({KeyOfChar('m')}, "200"), 9, 66, 1},
      {"a station's cell 456000.01", typed(station_cell, "456000.01"), 10, 20, 1},
      {"a station's cell 456000.01 and Tab", typed(station_cell, "456000.01", {key::kTab}), 10, 20,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness harness;
    for (const KeyCode k : c.keys) harness.pc.Key(k);
    int row = 0, column = 0;
    std::size_t tones = 0;
    harness.pc.Check([&] {
      row = platform::Video().cursor_row;
      column = platform::Video().cursor_column;
      tones = harness.pc.speaker.tones.size();
    });
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(run.exit_code, platform::kScriptEnded);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(tones, c.tones);
  }
}

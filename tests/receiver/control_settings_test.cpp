// Parameters run whole: the Control Settings dialog's cells, and what each
// way out of it sends.
#include "receiver/control_settings.h"

#include <gtest/gtest.h>

#include <memory>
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

// Interior columns 15 to 64, rows 8 to 17: interior (row, column) is screen
// (7 + row, 14 + column).
TEST(ControlSettingsTest, TheDialogsCells) {
  ProgramHarness harness;
  harness.pc.Key(KeyOfChar('p'));
  std::vector<std::string> rows, attrs;
  // The lambda runs inside Run, after the key that opens the dialog and before the one that closes
  // it. It fills the vectors by reference, so they must outlive that call.
  harness.pc.Check([&] {
    // The frame takes rows 7 to 18 and columns 14 to 65. One more row and two more columns are
    // read to take in the shadow.
    for (int row = 7; row <= 19; ++row) {
      rows.push_back(RowText(platform::Video(), row, 14, 67));
      attrs.push_back(RowAttributes(platform::Video(), row, 14, 67));
    }
  });
  harness.pc.Key(KeyOfChar('l'));
  const ProgramRun run = harness.Run({"2", "0"});
  // Stops here if the check did not run, since the two helpers below index these rows: 19 - 7 + 1
  // is 13.
  ASSERT_EQ(rows.size(), 13u);
  // Takes screen coordinates: row 9, columns 20 to 23, is rows[2].substr(6, 4). The attribute
  // helper doubles offset and length, as each cell gives two hex digits.
  auto cells = [&](int row, int first, int last) {
    return rows[row - 7].substr(first - 14, last - first + 1);
  };
  auto attr = [&](int row, int first, int last) {
    return attrs[row - 7].substr(2 * (first - 14), 2 * (last - first + 1));
  };
  // The default frame, the header centred in the top edge, the shadow.
  EXPECT_EQ(cells(7, 14, 31), "\xD5" + std::string(16, '\xCD') + " ");
  // The title with its blanks is 18 wide in a frame of 52, which leaves 17 columns on each side,
  // so it starts at 14 + 17 = 31.
  EXPECT_EQ(cells(7, 31, 48), " Control Settings ");
  EXPECT_EQ(attr(7, 31, 31), "30");
  EXPECT_EQ(cells(7, 65, 65), "\xB8");
  EXPECT_EQ(cells(18, 14, 14), "\xD4");
  EXPECT_EQ(cells(18, 65, 65), "\xBE");
  EXPECT_EQ(attr(7, 14, 14), "13");
  EXPECT_EQ(attr(8, 66, 67), "0808");
  EXPECT_EQ(attr(19, 16, 16), "08");
  // Prompts, their hot keys; the first cluster is the selected one.
  EXPECT_EQ(cells(9, 20, 23), "Mode");
  // Hot keys are 3E in every prompt, so the selected cluster is told by its other letters: 3F
  // here, 1F in the rest.
  EXPECT_EQ(attr(9, 20, 23), "3E3F3F3F");
  EXPECT_EQ(cells(9, 30, 38), "Bandwidth");
  EXPECT_EQ(attr(9, 30, 32), "3E1F1F");
  EXPECT_EQ(cells(9, 45, 48), "Gain");
  EXPECT_EQ(attr(9, 45, 46), "3E1F");
  EXPECT_EQ(cells(9, 54, 62), "Attenuate");
  EXPECT_EQ(attr(9, 54, 55), "3E1F");
  EXPECT_EQ(cells(14, 55, 62), "Transmit");
  EXPECT_EQ(attr(14, 55, 56), "3E1F");
  // The buttons of the clusters, the current settings chosen.
  EXPECT_EQ(cells(10, 17, 26), "( ) RTTY  ");
  EXPECT_EQ(cells(14, 17, 26), "(\x07) AM    ");
  // Modes are listed from row 10, so mode 4 is on row 14. The chosen button is highlighted with 70
  // only in the selected cluster; the chosen Wide below stays at 30.
  EXPECT_EQ(attr(14, 17, 18), "7070");
  EXPECT_EQ(attr(13, 17, 18), "3030");
  EXPECT_EQ(cells(16, 17, 26), "( ) FAX   ");
  EXPECT_EQ(cells(10, 29, 39), "(\x07) Wide   ");
  EXPECT_EQ(cells(13, 29, 39), "( ) Aux    ");
  EXPECT_EQ(cells(11, 42, 51), "(\x07) Fast  ");
  EXPECT_EQ(cells(10, 54, 62), "(\x07) Off  ");
  EXPECT_EQ(cells(11, 54, 62), "( ) On   ");
  EXPECT_EQ(cells(15, 54, 62), "(\x07) No   ");
  EXPECT_EQ(cells(16, 54, 62), "( ) Yes  ");
  EXPECT_EQ(attr(10, 29, 30), "3030");
  // The push buttons: O&K the default.
  EXPECT_EQ(cells(15, 30, 38), "\x10  OK  \x11\xDC");
  // The default button is drawn in 2B and Cancel in 20. The 2E falls on the hot key: K at column
  // 34, and l at column 48.
  EXPECT_EQ(attr(15, 30, 34), "2B2B2B2B2E");
  EXPECT_EQ(cells(15, 42, 50), " Cancel \xDC");
  EXPECT_EQ(attr(15, 42, 49), "2020202020202E20");
  EXPECT_EQ(attr(15, 50, 50), "10");
  // Cance&l leaves the dialog: gone from the screen, nothing sent.
  EXPECT_EQ(RowText(run.screen, 7, 31, 48).find("Control"), std::string::npos);
  EXPECT_EQ(run.line_at_stop, "");
}

TEST(ControlSettingsTest, WhatEachWayOutSends) {
  // The dialog has seven stops, five clusters and two buttons, so six Tabs from Mode end on
  // Cancel. Enter on a cluster acts as OK. Two Ups take mode 4 to 2, and Down takes bandwidth 0 to
  // 1, hence "D2B1". Leaving by Cancel or Esc must keep 4 and 0 even after changes.
  const struct {
    const char* name;
    std::vector<KeyCode> keys;
    const char* line;
    bool remote_on;
    std::uint8_t mode, bandwidth;
  } cases[] = {
      {"Cancel",
       {key::kTab, key::kTab, key::kTab, key::kTab, key::kTab, key::kTab, key::kEnter},
       "",
       false,
       4,
       0},
      {"Esc after changes", {key::kUp, KeyOfChar('b'), key::kDown, key::kEsc}, "", false, 4, 0},
      {"OK unchanged", {key::kEnter}, "H0", false, 4, 0},
      {"OK by its hot key", {AltKey('k')}, "H0", false, 4, 0},
      {"mode and bandwidth",
       {key::kUp, key::kUp, KeyOfChar('b'), key::kDown, key::kEnter},
       "H0D2B1",
       false,
       2,
       1},
      {"transmit yes", {KeyOfChar('t'), key::kDown, key::kEnter}, "H1", true, 4, 0},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    harness.pc.Key(KeyOfChar('p'));
    for (KeyCode k : c.keys) harness.pc.Key(k);
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(run.line_at_stop, c.line) << c.name;
    EXPECT_EQ(receiver::ReceiverSettings.RemoteOn, c.remote_on) << c.name;
    EXPECT_EQ(receiver::ReceiverSettings.mode, c.mode) << c.name;
    EXPECT_EQ(receiver::ReceiverSettings.bandwidth, c.bandwidth) << c.name;
  }
}

TEST(ControlSettingsTest, OkInMemoryStoreModeStoresToo) {
  ProgramHarness harness;
  // Storing starts at channel 9, so the single store made by OK moves the next channel to 10. "E1"
  // follows the usual "H0".
  harness.pc.Keys({KeyOfChar('m'), KeyOfChar('9'), key::kCtrlEnter, KeyOfChar('p'), key::kEnter});
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.line_at_stop, "H0E1");
  EXPECT_EQ(receiver::NextMemoryChannel, 10);
}

TEST(ControlSettingsTest, TransmitNoSendsH0AndBlanksTheReceiverFields) {
  ProgramHarness harness;
  // Only a burst of exactly "H0" goes unanswered. A reply to it would fill the fields again and
  // hide the blanking.
  harness.Line().responder = [](const std::string& burst) {
    return burst == "H0" ? std::string() : std::string("F00712000C000D4B0G1A0");
  };
  // Yes first, so that the reply fills the status bar; then No.
  harness.pc.Keys({KeyOfChar('p'), AltKey('t'), key::kDown, key::kEnter});
  std::string before, after, after_attrs, clock_part;
  // Queued between the two dialogs, so it sees the status bar as filled by the reply to "H1".
  harness.pc.Check([&] { before = RowText(platform::Video(), 24, 2, 68); });
  harness.pc.Keys({KeyOfChar('p'), AltKey('t'), key::kUp, key::kEnter});
  harness.pc.Check([&] {
    after = RowText(platform::Video(), 24, 2, 68);
    after_attrs = RowAttributes(platform::Video(), 24, 2, 68);
    clock_part = RowText(platform::Video(), 24, 69, 72);
  });
  const ProgramRun run = harness.Run({"2", "0"});
  EXPECT_EQ(run.line_at_stop, "H1H0");
  EXPECT_EQ(before, "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off");
  EXPECT_EQ(after, std::string(67, ' '));
  std::string blue_on_blue;
  // Columns 2 to 68 are 67 cells of two digits each. In 11 the foreground equals the background.
  for (int i = 0; i < 67; ++i) blue_on_blue += "11";
  EXPECT_EQ(after_attrs, blue_on_blue);
  // The clock begins at column 69, right after the blanked fields, so this catches blanking that
  // runs one cell too far.
  EXPECT_EQ(clock_part, "|UTC");
  EXPECT_FALSE(receiver::ReceiverSettings.RemoteOn);
}

}  // namespace

namespace {

// A receiver that stops answering: the status bar stays as the command left
// it, the last status read with Transmit Yes, blank with Transmit No.
TEST(ControlSettingsTest, AReceiverThatStopsAnsweringLeavesTheBarAsTheCommandLeftIt) {
  const std::string status = "|Freq   7120.00|Chl 000|    |Mode AM  |Band Wide |Gain Fast|Att Off";
  const struct {
    const char* what;
    std::vector<KeyCode> transmit;  // in the Transmit cluster, from No
    std::string bar;
  } cases[] = {
      {"Transmit Yes", {key::kDown}, status},
      {"Transmit No", {}, std::string(67, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramHarness harness;
    auto answering = std::make_shared<bool>(true);
    harness.Line().responder = [answering](const std::string& burst) {
      return *answering && burst != "H0" && burst != "H1" ? std::string("F00712000C000D4B0G1A0")
                                                          : std::string();
    };
    harness.pc.Keys({KeyOfChar('p'), AltKey('t')});
    for (const KeyCode k : c.transmit) harness.pc.Key(k);
    harness.pc.Key(key::kEnter);
    harness.pc.Keys({KeyOfChar('f'), KeyOfChar('7'), KeyOfChar('1'), KeyOfChar('2'), KeyOfChar('0'),
                     key::kCtrlEnter});
    std::string answered;
    harness.pc.Check([&] {
      answered = RowText(platform::Video(), 24, 2, 68);
      *answering = false;
    });
    harness.pc.Keys({KeyOfChar('f'), KeyOfChar('9'), KeyOfChar('5'), KeyOfChar('8'), KeyOfChar('0'),
                     key::kCtrlEnter});
    const ProgramRun run = harness.Run({"2", "0"});
    EXPECT_EQ(answered, status);
    EXPECT_NE(run.line_at_stop.find("F00958000"), std::string::npos) << run.line_at_stop;
    EXPECT_EQ(RowText(run.screen, 24, 2, 68), c.bar);
  }
}

}  // namespace

// Start-up and shutdown of the whole program: the command line, the usage
// screen, the driver's failures, the background and the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "serial/com.h"
#include "shell/command_line.h"
#include "shell/utc_clock.h"
#include "stations/station_file.h"
#include "tests/support/program_harness.h"
#include "ui/testing_hooks.h"

namespace {

using kestrel_test::ProgramHarness;
using kestrel_test::ProgramRun;
using kestrel_test::RowText;

// Removes trailing blanks only, so a row's leading blanks and column spacing are still compared. A
// row of blanks comes back as the empty string, which the tests below take as a cleared row.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The usage screen is gone by the time Run returns, so the rows are captured by a Check queued
// ahead of the key. If the Check did not run, the captured strings would stay empty and the
// comparisons would fail.
TEST(CommandLineTest, BadParametersShowTheUsageScreenAndExitZeroAfterAKey) {
  // Besides missing parameters, the cases sit just outside the ranges (port 0 and 13, offset 24
  // and -1) or are not whole numbers: letters, a trailing blank, a bare "$", an empty string and a
  // value too large for 32 bits.
  const std::vector<std::vector<std::string>> cases = {
      {},          {"1"},      {"0", "5"},           {"13", "5"},
      {"1", "24"}, {"x", "5"}, {"2", "five"},        {"1", "-1"},
      {"2 ", "5"}, {"$", "5"}, {"99999999999", "5"}, {"1", ""},
  };
  for (const auto& args : cases) {
    ProgramHarness harness;
    platform::Cell seen_row6{};
    std::string seen_row19, seen_row2;
    harness.pc.Check([&] {
      seen_row2 = Trimmed(RowText(platform::Video(), 2));
      seen_row19 = Trimmed(RowText(platform::Video(), 19));
      // Row 6 holds the first line of the port table, so its first column must be the digit 1.
      seen_row6 = platform::Video().at(6, 1);
    });
    harness.pc.Key(platform::KeyOfChar('q'));
    const ProgramRun run = harness.Run(args);
    const std::string label =
        args.empty() ? "(none)" : args[0] + " " + (args.size() > 1 ? args[1] : "");
    EXPECT_EQ(run.exit_code, 0) << label;
    EXPECT_EQ(seen_row2, "You must pass two parameters to run this program.") << label;
    EXPECT_EQ(seen_row19, "For example, type \"KESTREL 2 5\" to start on port 2, using EST.")
        << label;
    EXPECT_EQ(seen_row6.ch, '1') << label;
    EXPECT_EQ(seen_row6.attr, 0x07) << label;
    // A key left in the script would mean that the program ended without waiting for it.
    EXPECT_TRUE(harness.pc.script.empty()) << "the key was consumed";
    EXPECT_EQ(Trimmed(RowText(run.screen, 2)), "") << "screen cleared at the end";
    EXPECT_EQ(run.line, "") << label;
  }
}

TEST(CommandLineTest, UsageScreenRowsAreExact) {
  ProgramHarness harness;
  std::vector<std::string> rows;
  // Screen rows count from 1 and the vector from 0, so rows[5] is screen row 6.
  harness.pc.Check([&] {
    for (int row = 1; row <= 25; ++row) rows.push_back(Trimmed(RowText(platform::Video(), row)));
  });
  harness.pc.Key(platform::key::kEnter);
  harness.Run({});
  // Has to be an ASSERT: the indexing below would run past the end if the Check had not filled the
  // vector.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[2], "The first parameter is the serial port to use, from 1 to 12.");
  EXPECT_EQ(rows[3], "Port numbers and their corresponding addresses & IRQs are-");
  EXPECT_EQ(rows[4], "Port          Address           IRQ");
  EXPECT_EQ(rows[5], "1             3F8               4");
  EXPECT_EQ(rows[12], "8             2E8               2");
  EXPECT_EQ(rows[16], "12            2E8               5");
  EXPECT_EQ(rows[17], "The second parameter is the hour offset from UTC, from 0 to 23.");
  EXPECT_EQ(rows[19], "Press any key to continue.");
  EXPECT_EQ(rows[20], "");
}

TEST(CommandLineTest, AcceptedParameters) {
  // "$" marks a hexadecimal number: "$C" is 12 and "$17" is 1 * 16 + 7 = 23, the highest offset.
  // Leading blanks and a plus sign are accepted, and a third argument is ignored.
  const struct {
    std::vector<std::string> args;
    std::uint16_t port;
    std::uint8_t offset;
  } cases[] = {
      {{"$C", "0"}, 12, 0},     {{"12", "23"}, 12, 23}, {{"2", "5", "9"}, 2, 5},
      {{"  +3", "$17"}, 3, 23}, {{"1", "0"}, 1, 0},
  };
  for (const auto& c : cases) {
    ProgramHarness harness;
    const ProgramRun run = harness.Run(c.args);
    // No keys are queued, so a program that accepts its parameters gets as far as waiting for
    // input and stops there. The usage screen would have ended with 0 instead.
    EXPECT_EQ(run.exit_code, platform::kScriptEnded) << c.args[0];
    EXPECT_EQ(shell::PortNumber, c.port) << c.args[0];
    EXPECT_EQ(shell::UtcOffsetHours, c.offset) << c.args[0];
  }
}

TEST(StartupTest, DriverFailuresWriteTheirLineAndExitOne) {
  ProgramHarness harness;
  // Port 2 is the one at address 2F8, so taking this card away makes the driver fail for the
  // parameters below.
  harness.RemoveCard(0x2F8);
  const ProgramRun run = harness.Run({"2", "5"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.console_log.size(), 1u);
  EXPECT_EQ(run.console_log[0], "No hardware for port 2");
  // The status bar stays on the screen behind the message, which stands
  // where the windows left the text cursor.
  EXPECT_EQ(RowText(run.screen, 24, 70, 72), "UTC");
  // Searches the whole row because the message starts at the cursor and not at a fixed column.
  EXPECT_NE(RowText(run.screen, 24).find("No hardware for port 2"), std::string::npos);
  EXPECT_FALSE(serial::com_is_installed());
}

TEST(StartupTest, UnclaimableDeviceIsNoHardwareWithItsReason) {
  ProgramHarness harness;
  // Port 5 shares address 3F8 with port 1, so the line is marked absent by address and the program
  // is then started with port 5.
  harness.Line(0x3F8).absent = true;
  harness.Line(0x3F8).absence_reason = "/dev/ttyUSB0: Permission denied";
  const ProgramRun run = harness.Run({"5", "0"});
  EXPECT_EQ(run.exit_code, 1);
  ASSERT_EQ(run.console_log.size(), 1u);
  EXPECT_EQ(run.console_log[0], "No hardware for port 5");
  // The reason is kept by the machine and stays out of the console line, which reads the same as
  // for a card that isn't there.
  const auto reasons = harness.pc.machine->AbsenceReasons();
  ASSERT_EQ(reasons.size(), 1u);
  EXPECT_EQ(reasons[0], "/dev/ttyUSB0: Permission denied");
}

TEST(StartupTest, LineIsTwelveHundredEightNoneOneWithDtrAndRts) {
  ProgramHarness harness;
  // A reference, not a copy, so the same object shows the line's state during the run and after
  // it.
  const auto& line = harness.Line(0x2F8);
  bool dtr = false, rts = false;
  // DTR and RTS must be sampled while the program is running, because DTR is down again once the
  // driver has let go of the line.
  harness.pc.Check([&] {
    dtr = line.dtr;
    rts = line.rts;
  });
  harness.Run({"2", "5"});
  EXPECT_EQ(line.settings.baud, 1200u);
  EXPECT_EQ(line.settings.data_bits, 8);
  EXPECT_EQ(line.settings.parity, 'N');
  EXPECT_EQ(line.settings.stop_bits, 1);
  EXPECT_TRUE(dtr);
  EXPECT_TRUE(rts);
  // The modem lines go back as the driver found them.
  EXPECT_FALSE(line.dtr);
}

TEST(StartupTest, EveryPortNumberWorksWithItsAddressesCard) {
  // Each port gets a fresh harness and leaves through the menu. A driver failure would give exit
  // code 1 and no "H0", so the two checks together show that the port was opened.
  for (int port = 1; port <= 12; ++port) {
    ProgramHarness harness;
    harness.pc.Key(platform::AltKey('l'));
    harness.pc.Type("e");
    const ProgramRun run = harness.Run({std::to_string(port), "0"});
    EXPECT_EQ(run.exit_code, 0) << port;
    EXPECT_EQ(run.line, "H0") << port;
  }
}

// With no keys queued the run stops at the main menu, so the screen still shows the background.
// The station file has a default path by then, but nothing has been read from it.
TEST(StartupTest, BackgroundAndDefaults) {
  ProgramHarness harness;
  const ProgramRun run = harness.Run({"1", "0"});
  EXPECT_EQ(run.screen.at(12, 40).ch, 0xB1);
  EXPECT_EQ(run.screen.at(12, 40).attr, 0x07);
  EXPECT_EQ(stations::StationFilePath, harness.directory() + "/STATIONS.STM");
  EXPECT_FALSE(stations::StationsLoaded);
}

TEST(StartupTest, ExitSendsH0AndLeavesABlankScreen) {
  ProgramHarness harness;
  harness.pc.Key(platform::AltKey('l'));
  harness.pc.Type("e");
  const ProgramRun run = harness.Run({"2", "5"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.line, "H0");
  for (int row = 1; row <= 25; ++row) {
    // ASSERT stops at the first wrong cell; EXPECT could report up to 25 * 80 = 2000 of them.
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(run.screen.at(row, column), (platform::Cell{' ', 0x07})) << row << "," << column;
    }
  }
  EXPECT_FALSE(serial::com_is_installed());
}

TEST(StartupTest, AnEndFromOutsideStillSendsH0) {
  // The run stops while the menu waits (as a signal would stop it): the
  // exit routines tell the receiver to leave remote mode.
  ProgramHarness harness;
  const ProgramRun run = harness.Run({"2", "5"});
  EXPECT_EQ(run.exit_code, platform::kScriptEnded);
  // Nothing had been sent when the run stopped, so the "H0" checked next can come only from the
  // exit routines.
  EXPECT_EQ(run.line_at_stop, "");
  EXPECT_EQ(run.line, "H0");
  EXPECT_FALSE(serial::com_is_installed());
}

TEST(StartupTest, MenuAndStatusBarFailuresExitOne) {
  // Let each creation step in turn fail: every step of the menu's building
  // reports the menu's failure with its status; the step after them is the
  // status bar's.
  bool reached_status_bar = false;
  // The limit of 60 ends the loop if the status bar's step is never found, and the last check then
  // fails.
  for (int after = 0; after < 60 && !reached_status_bar; ++after) {
    // Two different statuses show that the menu's message carries the number it was given. Both
    // are tried in the final round too, since the outer condition is tested only between rounds.
    for (std::uint16_t status : {std::uint16_t{8}, std::uint16_t{8100}}) {
      ProgramHarness harness;
      ui::testing_hooks::FailCreationsAfterNextStart(1, status, after);
      const ProgramRun run = harness.Run({"2", "5"});
      ASSERT_EQ(run.exit_code, 1) << "step " << after;
      ASSERT_FALSE(run.console_log.empty()) << "step " << after;
      // Not even "H0" goes out, because these failures come before the driver is installed.
      EXPECT_EQ(run.line, "") << "the driver was never installed";
      const std::string& line = run.console_log.back();
      if (line == "Error Initializing Status Bar") {
        reached_status_bar = true;
        // The screen was cleared first: the line stands alone on it.
        EXPECT_EQ(Trimmed(RowText(run.screen, 1)), "Error Initializing Status Bar");
        EXPECT_EQ(Trimmed(RowText(run.screen, 12)), "");
        // Rounds 0 to after - 1 all failed in the menu, so this value is the number of creation
        // steps the menu takes.
        EXPECT_GT(after, 14) << "the menu has at least 14 items";
      } else {
        EXPECT_EQ(line, "Error Initializing Menu: " + std::to_string(status)) << "step " << after;
      }
    }
  }
  EXPECT_TRUE(reached_status_bar);
}

}  // namespace

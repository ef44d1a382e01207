// Every run of the program starts as a new program would, also after an
// earlier run in the same process left its program-wide variables changed:
// the records of the shell, the station screens and the receiver start
// afresh, with nothing forgotten.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/keys.h"
#include "platform/virtual/virtual_pc.h"
#include "receiver/settings.h"
#include "shell/command_line.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/utc_clock.h"
#include "station_screens/schedule_by_name.h"
#include "station_screens/schedule_by_time.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "stations/stations_state.h"
#include "stations/unsaved_stations.h"
#include "tests/stations/schedule_fixture.h"
#include "tests/support/program_harness.h"

namespace {

namespace key = platform::key;
using kestrel_test::ProgramHarness;
using platform::KeyOfChar;

// The receiver's variables as a record, to compare with a new one.
receiver::ReceiverState ReceiverNow() {
  return receiver::ReceiverState{receiver::ReceiverSettings, receiver::SentSettings,
                                 receiver::MemoryStoreMode, receiver::NextMemoryChannel,
                                 receiver::ChannelChanged};
}

// The station screens' variables compared with a new StationsState, all but
// StationFilePath, which the caller checks.
void ExpectStationsAsNew(const std::string& when) {
  const stations::StationsState fresh;
  EXPECT_EQ(stations::StationList.Count(), 0) << when;
  EXPECT_EQ(stations::StationList.First(), nullptr) << when;
  EXPECT_EQ(stations::CurrentStation, fresh.CurrentStation) << when;
  EXPECT_EQ(stations::StationsChanged, fresh.StationsChanged) << when;
  EXPECT_EQ(stations::StationsLoaded, fresh.StationsLoaded) << when;
  EXPECT_EQ(stations::StationsSaveFailed, fresh.StationsSaveFailed) << when;
  EXPECT_EQ(stations::StationListOpen, fresh.StationListOpen) << when;
  EXPECT_EQ(stations::HourTexts, fresh.HourTexts) << when;
  EXPECT_EQ(stations::StartHour, fresh.StartHour) << when;
  EXPECT_EQ(stations::NextHour, fresh.NextHour) << when;
  EXPECT_TRUE(stations::ScheduleTable.cells == fresh.ScheduleTable.cells) << when;
}

TEST(FreshStartTest, ResetProgramStatePutsEveryProgramWideVariableToItsStartValue) {
  platform::VirtualPc pc;
  pc.Install();
  receiver::ReceiverSettings = receiver::Settings{9, 1, 2, 0, 1, 7120.0, true};
  receiver::SentSettings = receiver::Settings{8, 2, 3, 2, 0, 9410.0, true};
  receiver::MemoryStoreMode = true;
  receiver::NextMemoryChannel = 42;
  receiver::ChannelChanged = true;
  shell::PortNumber = 7;
  shell::UtcOffsetHours = 5;
  shell::QuitRequested = true;
  auto* station = new stations::Station;
  station->Name.SetText("Radio Alpha");
  stations::StationList.Append(station);
  stations::CurrentStation = station;
  stations::StationsChanged = true;
  stations::StationFilePath = "/somewhere/OTHER.STM";
  stations::StationsLoaded = true;
  stations::StationsSaveFailed = true;
  stations::StationListOpen = true;
  stations::HourTexts[0] = "14";
  stations::StartHour = 14;
  stations::NextHour = 15;
  stations::ScheduleTable.At(3, 2) = stations::Real6::FromDouble(9580.0);

  shell::ResetProgramState();

  EXPECT_TRUE(ReceiverNow() == receiver::ReceiverState{});
  EXPECT_TRUE((shell::ShellState{shell::PortNumber, shell::UtcOffsetHours, shell::QuitRequested} ==
               shell::ShellState{}));
  ExpectStationsAsNew("after ResetProgramState");
  EXPECT_EQ(stations::StationFilePath, "");
  platform::SetExitRoutine(nullptr);
}

// A first run that leaves most variables changed (memory-store mode on, an
// hour table and a Station's schedule shown, a tuning, the station list
// window still open when it ends), and a second run in the same process:
// when its main menu first waits for a key, everything is as a new
// program has it.
TEST(FreshStartTest, ASecondRunInTheSameProcessStartsFromTheStartValues) {
  {
    ProgramHarness first;
    kestrel_test::WriteScheduleStations(first, {"Radio Alpha", "BBC World"});
    kestrel_test::SetLocalHour(first, 14);
    first.Line().responder = [](const std::string& burst) {
      return burst == "H0" ? std::string() : std::string("F00958000C043D2B1G0A1\r\n");
    };
    first.pc.Key(KeyOfChar('m'));  // Memory, from channel 42
    first.pc.Type("42");
    first.pc.Key(key::kCtrlEnter);
    kestrel_test::Keys(first, kestrel_test::kByTime);
    first.pc.Keys({key::kEnter, key::kEnter, key::kEsc, key::kEsc});  // 14 UTC, a tuning
    kestrel_test::Keys(first, kestrel_test::kByName);
    first.pc.Keys({key::kEnter, key::kEsc, key::kEsc});  // Radio Alpha's schedule
    first.pc.Key(KeyOfChar('e'));                        // Edit: the list window stays open
    first.Run({"2", "5"});
    // What the first run left behind.
    EXPECT_TRUE(receiver::MemoryStoreMode);
    EXPECT_EQ(receiver::NextMemoryChannel, 43);
    EXPECT_EQ(receiver::ReceiverSettings.mode, 2);
    EXPECT_EQ(stations::StartHour, 19) << "14 local time and 5 hours";
    EXPECT_EQ(stations::HourTexts[0], "19");
    EXPECT_FALSE(stations::ScheduleTable.At(0, 1).IsZero());
    EXPECT_TRUE(stations::StationListOpen);
    EXPECT_TRUE(stations::StationsLoaded);
    EXPECT_EQ(stations::StationList.Count(), 2);
  }

  ProgramHarness second;
  bool checked = false;
  std::string expected_path = second.PathOf(stations::kDefaultStationFileName);
  second.pc.Check([&] {
    checked = true;
    EXPECT_TRUE(ReceiverNow() == receiver::ReceiverState{});
    EXPECT_EQ(shell::PortNumber, 2);
    EXPECT_EQ(shell::UtcOffsetHours, 0);
    EXPECT_FALSE(shell::QuitRequested);
    ExpectStationsAsNew("when the second run's menu waits");
    EXPECT_EQ(stations::StationFilePath, expected_path);
  });
  second.Run({"2", "0"});
  EXPECT_TRUE(checked);
}

}  // namespace

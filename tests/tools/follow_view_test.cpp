// What follow shows: the terminal's lines cut to its width and height (what
// is on the air keeps its room before what comes next, the lines left out
// counted), the rig lost, the piped line and the CSV rows.
#include "tools/kestrel_stm/follow_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/display_width.h"
#include "tests/exchange/eibi_fixture.h"
#include "tests/exchange/schedule_fixture.h"

namespace kestrel_stm {
namespace {

using Lines = std::vector<std::string>;

class FollowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eibi = kestrel_test::Parsed(std::string(kestrel_test::kEibiHeader) +
                                "9410;0500-0700;;G;BBC World Service;E;Eu;;;;\n"
                                "9412;0500-0700;irr;D;Irregular;D;Eu;;;;\n"
                                "9413;0500-0700;;D;Third;D;Eu;;;;\n"
                                "9414;0500-0700;;D;Fourth;D;Eu;;;;\n"
                                "9410;1400-1500;;G;BBC Afternoon;E;Af;;;;\n"
                                "9411;1600-1700;;CHN;中国国际广播电台;C;Eu;;;;\n");
    for (const exchange::EibiEntry& entry : eibi.entries) index.AddEibi(entry);
    index.Finish();
    reading.utc = {2027, 1, 5, 5, 30, 7, 0};
    reading.hertz = 9410000;
    reading.mode = "AM";
    reading.signal_db = -12;
    answer = exchange::Follow(index, 9410, 5, {stations::DayNumberOf(5, 1, 2027), 5});
  }
  FollowView View() { return {reading, index, answer, 5, "rigctld:localhost:4532"}; }

  exchange::EibiSchedule eibi;
  exchange::FrequencyIndex index;
  FollowReading reading;
  exchange::FollowAnswer answer;
};

TEST_F(FollowViewTest, TheTerminalsLinesFitItsSize) {
  const Lines tall = FollowScreen(View(), 80, 24);
  const Lines want = {
      "9410.000 kHz  AM  S7 ███████░░░░░░░░   05:30:07 UTC",
      "On the air within 5 kHz:",
      "  9410.00   BBC World Service            0500-0700 E     Eu",
      "  9413.00   Third                        0500-0700 D     Eu",
      "  9414.00   Fourth                       0500-0700 D     Eu",
      "  9412.00   Irregular                    0500-0700 D     Eu    maybe",
      "Next today:",
      "  9410.00   BBC Afternoon                1400-1500 E     Af",
      "  9411.00   中国国际广播电台             1600-1700 C     Eu",
      "q quits",
  };
  EXPECT_EQ(tall, want);
  // Eight rows: seven lines, what comes next keeps one.
  EXPECT_EQ(FollowScreen(View(), 80, 8),
            (Lines{want[0], want[1], want[2], want[3] + "  (+2)", want[6], want[7], want[9]}));
  // Narrow: every line within the width less one column, a wide character
  // never cut in half.
  for (int width : {20, 41, 42}) {
    for (const std::string& line : FollowScreen(View(), width, 24)) {
      EXPECT_LT(exchange::DisplayWidth(line), width) << line;
    }
  }
  EXPECT_EQ(FitToColumns("  9411.00   中国", 13), "  9411.00   ");
  EXPECT_EQ(FitToColumns("  9411.00   中国", 14), "  9411.00   中");
}

TEST_F(FollowViewTest, TheRigLostAndNothingOnTheAir) {
  FollowReading lost;
  lost.utc = reading.utc;
  lost.lost = true;
  lost.reason = "IO error";
  const exchange::FollowAnswer none;
  const FollowView view{lost, index, none, 5, "rigctld:localhost:4532"};
  EXPECT_EQ(
      FollowScreen(view, 80, 24),
      (Lines{"rigctld:localhost:4532: rig lost, trying again every second: IO error", "q quits"}));
  EXPECT_EQ(FollowPipedLine(view),
            "05:30:07 UTC  rigctld:localhost:4532: rig lost, trying again every second: IO error");
  EXPECT_EQ(FollowCsvRows(view), "");

  reading.signal_db.reset();
  reading.mode.clear();
  const FollowView empty{reading, index, none, 2.5, ""};
  EXPECT_EQ(FollowPipedLine(empty),
            "05:30:07 UTC  9410.000 kHz  nothing on the air within 2.5 kHz");
  EXPECT_EQ(FollowCsvRows(empty), "2027-01-05T05:30:07Z,9410.000,\"\",,,,,,,\n");
}

TEST_F(FollowViewTest, APipedLineAndTheCsvRows) {
  EXPECT_EQ(FollowPipedLine(View()),
            "05:30:07 UTC  9410.000 kHz  AM  S7  9410.00 BBC World Service 0500-0700 E Eu; "
            "9413.00 Third 0500-0700 D Eu; 9414.00 Fourth 0500-0700 D Eu; "
            "9412.00 Irregular 0500-0700 D Eu (maybe) | next 14 UTC 9410.00 BBC Afternoon "
            "1400-1500 E Af");
  EXPECT_EQ(FollowCsvHeader(),
            "utc,khz,mode,s_meter,station_khz,station,hours,language,target,on_air\n");
  const std::string rows = FollowCsvRows(View());
  EXPECT_EQ(
      rows.substr(0, rows.find('\n', rows.find('\n') + 1) + 1),
      "2027-01-05T05:30:07Z,9410.000,\"AM\",S7,9410.00,\"BBC World Service\",0500-0700,\"E\","
      "\"Eu\",yes\n"
      "2027-01-05T05:30:07Z,9410.000,\"AM\",S7,9413.00,\"Third\",0500-0700,\"D\",\"Eu\",yes\n");
  EXPECT_NE(rows.find(",9412.00,\"Irregular\",0500-0700,\"D\",\"Eu\",maybe\n"), std::string::npos);
}

// An EiBi schedule and an HFCC season followed together: each line says its
// sources, the broadcast both give one line with both; one kind alone says none.
TEST(FollowViewSources, EachLineSaysItsSources) {
  const exchange::EibiSchedule eibi =
      kestrel_test::Parsed(kestrel_test::FixtureText("mixed_sources.csv"));
  const exchange::Schedule hfcc =
      kestrel_test::HfccFixture("hfcc/A26all00.TXT", kestrel_test::HfccFixtureTables());
  exchange::FrequencyIndex index;
  for (const exchange::EibiEntry& entry : eibi.entries) index.AddEibi(entry);
  for (const exchange::ScheduleEntry& entry : hfcc.entries) index.AddBroadcast(entry);
  index.Finish();
  FollowReading reading;
  reading.utc = {2026, 6, 7, 23, 10, 0, 0};
  reading.hertz = 9740000;
  const exchange::FollowAnswer answer =
      exchange::Follow(index, 9740, 0, {stations::DayNumberOf(7, 6, 2026), 23});
  const FollowView view{reading, index, answer, 0, ""};
  const Lines screen = FollowScreen(view, 100, 24);
  ASSERT_GE(screen.size(), 4u);
  EXPECT_EQ(screen[2], "  9740.00   BBC World Service            2300-0100 E     SEA   EiBi+HFCC");
  EXPECT_EQ(screen[3], "  9740.00   Radio Thailand               2300-2400 E     SEA   EiBi");
  EXPECT_EQ(FollowPipedLine(view),
            "23:10:00 UTC  9740.000 kHz  9740.00 BBC World Service 2300-0100 E SEA [EiBi+HFCC]; "
            "9740.00 Radio Thailand 2300-2400 E SEA [EiBi]");
  EXPECT_EQ(FollowCsvHeader(ShowsSources(index)),
            "utc,khz,mode,s_meter,station_khz,station,hours,language,target,on_air,source\n");
  EXPECT_EQ(FollowCsvRows(view),
            "2026-06-07T23:10:00Z,9740.000,\"\",,9740.00,\"BBC World Service\",2300-0100,\"E\","
            "\"SEA\",yes,EiBi+HFCC\n"
            "2026-06-07T23:10:00Z,9740.000,\"\",,9740.00,\"Radio Thailand\",2300-2400,\"E\","
            "\"SEA\",yes,EiBi\n");

  exchange::FrequencyIndex eibi_only;
  for (const exchange::EibiEntry& entry : eibi.entries) eibi_only.AddEibi(entry);
  eibi_only.Finish();
  EXPECT_FALSE(ShowsSources(eibi_only));
}

}  // namespace
}  // namespace kestrel_stm

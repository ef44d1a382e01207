// The station of a reception found in the schedules: none, one, or several
// nearest first, across a station file and an EiBi schedule asked as one,
// a station two entries or two files give counted once, every text in UTF-8.
#include "exchange/reception_station.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;

class ReceptionStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tuesday 5 January 2027.
    eibi = Parsed(std::string(kEibiHeader) +
                  "9410;0500-0700;;G;BBC World Service;E;Eu;;;;\n"
                  "9410;0600-0630;;G;BBC World Service;E;Eu;;;;\n"  // the same again
                  "9410;0600-0700;;G;BBC World Service;F;WAf;;;;\n"
                  "9411.5;0600-0700;;RUS;Voice of Russia;R;Eu;;;;\n"
                  "9408;0600-0700;Mo;D;Monday Only;D;Eu;;;;\n"
                  "6000;2330-0030;Tu;D;Late Tuesday;D;Eu;;;;\n"
                  "7300;0600-0700;;RUS;Радио России;R;Eu;;;;\n");
    auto* s = new stations::Station;
    s->Name.SetText("Radio Alpha");
    s->Grid.At(6, 1) = stations::Real6::FromDouble(9412.5);
    s->Grid.At(0, 1) = stations::Real6::FromDouble(6000);
    list.Append(s);
    cells.Add(*s);
    // A station file's name in code page 437.
    auto* zurich = new stations::Station;
    zurich->Name.SetText("Radio Z\x81rich");
    zurich->Grid.At(6, 1) = stations::Real6::FromDouble(7300);
    list.Append(zurich);
    cells.Add(*zurich);
    // The schedule's rules are read from its entries when it is made.
    eibi_on_air.emplace(eibi.entries);
    schedules.Add(*eibi_on_air);
    schedules.Add(cells);
  }
  void TearDown() override { list.DisposeAll(); }

  std::vector<std::string> At(double khz, double tolerance, int day, int hour) {
    std::vector<std::string> texts;
    const HourSlot slot{stations::DayNumberOf(day, 1, 2027), hour};
    for (const OnAirLine& line : StationsOnAirAt(schedules, khz, tolerance, slot)) {
      texts.push_back(std::to_string(static_cast<int>(line.khz * 10)) + " " +
                      std::string(line.station) + " " + std::string(line.language));
    }
    return texts;
  }

  EibiSchedule eibi;
  std::optional<EibiOnAir> eibi_on_air;
  stations::StationListType list;
  StationCellsOnAir cells = StationCellsOnAir::ForWhatsOn(9410, 4000, {});
  SchedulesOnAir schedules;
};

TEST_F(ReceptionStationTest, NoneOneOrSeveralNearestFirst) {
  using Texts = std::vector<std::string>;
  struct Case {
    double khz, tolerance;
    int day, hour;
    Texts stations;
  };
  const Case cases[] = {
      // Nothing on the frequency then; the hours around are no answer.
      {7400, 2, 5, 6, {}},
      {9410, 2, 5, 8, {}},
      // One: the EiBi schedule's, or the station file's.
      {9411.5, 0, 5, 6, {"94115 Voice of Russia R"}},
      {9412.5, 0.5, 5, 6, {"94125 Radio Alpha "}},
      // One station twice in the hour is one line; in two languages, two.
      {9410, 0, 5, 5, {"94100 BBC World Service E"}},
      {9410, 0, 5, 6, {"94100 BBC World Service E", "94100 BBC World Service F"}},
      // Nearest first across both files; Monday Only is not on a Tuesday.
      {9411,
       2,
       5,
       6,
       {"94115 Voice of Russia R", "94100 BBC World Service E", "94100 BBC World Service F",
        "94125 Radio Alpha "}},
      {9408, 0, 4, 6, {"94080 Monday Only D"}},
      // After midnight, an entry of the day before; the station file's hour 0 every day.
      {6000, 0, 6, 0, {"60000 Late Tuesday D", "60000 Radio Alpha "}},
      {6000, 0, 5, 0, {"60000 Radio Alpha "}},
      // Both files' texts in UTF-8, in one answer.
      {7300, 0, 5, 6, {"73000 Radio Zürich ", "73000 Радио России R"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(c.khz, c.tolerance, c.day, c.hour), c.stations)
        << c.khz << " kHz on day " << c.day << " at " << c.hour;
  }
}

}  // namespace
}  // namespace exchange

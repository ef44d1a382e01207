#include "exchange/schedule_on_air.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stations/day_number.h"
#include "tests/exchange/schedule_fixture.h"

namespace exchange {
namespace {

using kestrel_test::HfccFixture;
using kestrel_test::HfccFixtureTables;

// The fixture season asked for the whole of Friday 5 June 2026, through
// each filter: the lines' stations in order, an hour a line.
TEST(ScheduleOnAirTest, TheFiltersPassTheEntriesItemByItem) {
  const Schedule season = HfccFixture("hfcc/A26all00.TXT", HfccFixtureTables());
  const ScheduleEntriesOnAir on_air(season.entries);
  const HourSlot friday{stations::DayNumberOf(5, 6, 2026), 0};
  const std::string twelve_xxx(12, 'X');
  const struct {
    const char* what;
    OnAirFilter filter;
    std::string stations;  // each line's station's first letter, in order
  } cases[] = {
      {"none", {}, "BD" + twelve_xxx + "B"},
      {"a language code", {.languages = {"E"}}, "B" + twelve_xxx + "B"},
      {"one of two codes", {.languages = {"F"}}, twelve_xxx},
      {"a language's name", {.languages = {"french"}}, "D" + twelve_xxx},
      {"a CIRAF zone", {.targets = {"55"}}, "BB"},
      {"a zone the entries do not list", {.targets = {"5"}}, ""},
      {"a part of a country", {.countries = {"germ"}}, "D"},
      {"an ITU code", {.countries = {"sng"}}, "BB"},
      {"a part of a station", {.stations = {"WELLE"}}, "D"},
      {"a band", {.low_khz = 9000, .high_khz = 10000}, "BB"},
  };
  for (const auto& c : cases) {
    const std::vector<OnAirLine> lines = OnAirFrom(on_air, friday, 23, c.filter);
    std::string stations;
    for (const OnAirLine& line : lines) {
      stations += line.station.front();
      EXPECT_FALSE(line.maybe) << c.what;
    }
    EXPECT_EQ(stations, c.stations) << c.what;
  }
  // The entry of 2024 is on the air in its own season only; the broadcast
  // on Saturdays and Sundays from Brazil has the name of its country.
  const std::vector<OnAirLine> saturday =
      OnAirFrom(on_air, {stations::DayNumberOf(6, 6, 2026), 8}, 0, {});
  ASSERT_EQ(saturday.size(), 1u);
  EXPECT_EQ(saturday[0].khz, 11750);
  EXPECT_EQ(saturday[0].country, "Brazil");
  EXPECT_EQ(saturday[0].language, "Portuguese");
  EXPECT_EQ(saturday[0].target, "10,11,12");
  EXPECT_EQ(OnAirFrom(on_air, {stations::DayNumberOf(5, 6, 2024), 10}, 0, {}).size(), 1u);
}

}  // namespace
}  // namespace exchange

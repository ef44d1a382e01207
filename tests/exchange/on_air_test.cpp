#include "exchange/on_air.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/metre_bands.h"
#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;
using stations::DayNumberOf;

// A Station with frequencies in the cells given: {row, slot, kHz}.
struct Cell {
  // Rows 0 to 23 are the hours in UTC and row 24 holds the primaries; slots count from 1.
  int row, slot;
  double khz;
};
stations::Station* StationWith(const std::string& name, const std::string& country,
                               std::initializer_list<Cell> cells) {
  // The caller has to take over the new Station; the fixture appends it to its list, which
  // TearDown disposes of.
  auto* s = new stations::Station;
  s->Name.SetText(name);
  s->Country.SetText(country);
  for (const Cell& c : cells) s->Grid.At(c.row, c.slot) = stations::Real6::FromDouble(c.khz);
  return s;
}

// "HH kHz station" for each line, with "@N" for a line N hours away and "?"
// for one maybe on the air.
std::vector<std::string> Texts(const std::vector<OnAirLine>& lines) {
  std::vector<std::string> texts;
  for (const OnAirLine& line : lines) {
    char text[96];
    std::snprintf(text, sizeof text, "%02d %.2f %s", line.slot.hour, line.khz,
                  std::string(line.station).c_str());
    texts.push_back(text);
    if (line.hours_away != 0) texts.back() += " @" + std::to_string(line.hours_away);
    if (line.maybe) texts.back() += " ?";
  }
  return texts;
}

class StationFileOnAirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The primaries of Radio Alpha, 6175 and 7300, are in no hour.
    list.Append(
        StationWith("Radio Alpha", "Utopia",
                    {{0, 1, 9410}, {23, 1, 9410}, {23, 2, 6175}, {24, 1, 6175}, {24, 2, 7300}}));
    // On the same frequency in two hours, and twice in one of them.
    list.Append(
        StationWith("Night Owl", "Nocturnia", {{0, 1, 5995.25}, {0, 3, 5995.25}, {1, 1, 5995.25}}));
    // The edges of a channel around 9410 kHz and just outside them.
    list.Append(StationWith("Edge Radio", "Brinkland",
                            {{14, 1, 9404.99}, {14, 2, 9405}, {14, 3, 9415}, {14, 4, 9415.01}}));
    list.Append(StationWith("Kanal Z\x81rich", "Schweiz", {{14, 1, 6000}}));
    // 7000 kHz two hours before and after 11 UTC.
    list.Append(StationWith("Morning Star", "Aurora", {{9, 1, 7000}}));
    list.Append(StationWith("Evening Star", "Vesper", {{13, 1, 7001}}));
    // Names alike in their first bytes, on one frequency at 20 UTC: the
    // longer after the shorter, a byte above ASCII after every letter.
    list.Append(StationWith("Radio Alphabet", "Utopia", {{20, 1, 15000}}));
    list.Append(StationWith("Radio \x81", "Utopia", {{20, 1, 15000}}));
    list.Append(StationWith("Radio Al", "Utopia", {{20, 1, 15000}}));
    list.Append(StationWith("Radio Alpha", "Vesper", {{20, 1, 15000}}));
    list.Append(StationWith("Radio Alpha", "Utopia", {{20, 2, 15000}}));
    // Frequencies that a 6-byte real holds a little below (9000.02, 9100.02)
    // or above (9000.01, 9100.01) the double of their decimals.
    list.Append(StationWith("Inexact Radio", "Utopia",
                            {{16, 1, 9000.01}, {16, 2, 9000.02}, {16, 3, 9100.01}, {16, 4, 9100.02}}));
    // Only at 02 UTC, twelve hours from 14 UTC.
    list.Append(StationWith("Far Side", "Antipodia", {{2, 1, 11000}}));
  }
  // The Stations as read from their file, each kept by `cells`.
  StationCellsOnAir Kept(StationCellsOnAir cells) const {
    for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) cells.Add(*s);
    return cells;
  }
  void TearDown() override { list.DisposeAll(); }
  stations::StationListType list;
};

TEST_F(StationFileOnAirTest, OnAirFromGivesEachHourByFrequency) {
  const struct {
    const char* what;
    int hour, next;
    OnAirFilter filter;
    std::vector<std::string> lines;
  } cases[] = {
      {"an hour past midnight",
       23,
       1,
       {},
       {"23 6175.00 Radio Alpha", "23 9410.00 Radio Alpha", "00 5995.25 Night Owl",
        "00 9410.00 Radio Alpha"}},
      {"the same frequency in two hours, once in each",
       0,
       1,
       {.stations = {"owl"}},
       {"00 5995.25 Night Owl", "01 5995.25 Night Owl"}},
      {"the primaries left out", 5, 0, {.stations = {"alpha"}}, {}},
      {"an empty hour", 12, 0, {}, {}},
      {"by frequency, then station",
       14,
       0,
       {.high_khz = 9405},
       {"14 6000.00 Kanal Z\x81rich", "14 9404.99 Edge Radio", "14 9405.00 Edge Radio"}},
      {"a range takes its edges",
       14,
       0,
       {.low_khz = 9405, .high_khz = 9415},
       {"14 9405.00 Edge Radio", "14 9415.00 Edge Radio"}},
      {"a range's edges that no double holds exactly",
       16,
       0,
       {.low_khz = 9000.02, .high_khz = 9100.01},
       {"16 9000.02 Inexact Radio", "16 9100.01 Inexact Radio"}},
      {"a name in Unicode without case",
       14,
       0,
       {.stations = {"Z\u00DCRICH"}},
       {"14 6000.00 Kanal Z\x81rich"}},
      {"a country", 14, 0, {.countries = {"schw", "nowhere"}}, {"14 6000.00 Kanal Z\x81rich"}},
      {"the whole day from 13 UTC",
       13,
       23,
       {.low_khz = 7000, .high_khz = 7001},
       {"13 7001.00 Evening Star", "09 7000.00 Morning Star"}},
      {"names alike, then the country",
       20,
       0,
       {},
       {"20 15000.00 Radio Al", "20 15000.00 Radio Alpha", "20 15000.00 Radio Alpha",
        "20 15000.00 Radio Alphabet", "20 15000.00 Radio \x81"}},
  };
  for (const auto& c : cases) {
    const HourSlot first{stations::kNoDate, c.hour};
    // Read from the file, keeping only the hours and frequencies asked.
    const StationCellsOnAir schedule =
        Kept(StationCellsOnAir::ForOnAirFrom(first, c.next, c.filter));
    EXPECT_EQ(Texts(OnAirFrom(schedule, first, c.next, c.filter)), c.lines) << c.what;
  }
}

TEST_F(StationFileOnAirTest, WhatsOnGivesTheNearestFirstOrTheHoursAround) {
  const struct {
    const char* what;
    double khz, tolerance;
    int hour;
    bool around;
    std::vector<std::string> lines;
  } cases[] = {
      {"both edges of the channel, the lower first",
       9410,
       5,
       14,
       false,
       {"14 9405.00 Edge Radio", "14 9415.00 Edge Radio"}},
      {"nearest first", 9408, 5, 14, false, {"14 9405.00 Edge Radio", "14 9404.99 Edge Radio"}},
      {"no tolerance", 9415, 0, 14, false, {"14 9415.00 Edge Radio"}},
      {"an hour past midnight", 9410, 5, 0, false, {"00 9410.00 Radio Alpha"}},
      {"the hours around, the nearest of them", 9410, 5, 3, true, {"00 9410.00 Radio Alpha @-3"}},
      {"the hour after", 9410, 5, 22, true, {"23 9410.00 Radio Alpha @1"}},
      {"on across midnight", 5995, 1, 22, true, {"00 5995.25 Night Owl @2"}},
      {"back across midnight", 5995, 1, 3, true, {"01 5995.25 Night Owl @-2"}},
      {"as near before as after, the earlier first",
       7000,
       1,
       11,
       true,
       {"09 7000.00 Morning Star @-2", "13 7001.00 Evening Star @2"}},
      {"twelve hours away, the hour opposite on the clock",
       11000,
       5,
       14,
       true,
       {"02 11000.00 Far Side @-12"}},
      {"the primaries are no hour", 7300, 5, 12, false, {}},
      {"nothing in any hour", 20000, 5, 14, false, {}},
  };
  for (const auto& c : cases) {
    const HourSlot slot{stations::kNoDate, c.hour};
    // Read from the file, keeping every hour near the frequency.
    const StationCellsOnAir schedule = Kept(StationCellsOnAir::ForWhatsOn(c.khz, c.tolerance, {}));
    const WhatsOnAnswer answer = WhatsOn(schedule, c.khz, c.tolerance, slot, {});
    EXPECT_EQ(Texts(answer.lines), c.lines) << c.what;
    EXPECT_EQ(answer.around, c.around) << c.what;
  }
}

TEST(HoursFromTest, TheDayMovesAcrossMidnight) {
  const stations::DayNumber day = DayNumberOf(31, 12, 2026);
  // 5 - 25 is -20, which is hour 4 of the day before, whereas the remainder in C++ would be a
  // negative hour. 0 - 24 is exactly one day back and must not become two. Without a date only the
  // hour moves: a day added to kNoDate, which is -1, would give day 0, a real date.
  const struct {
    HourSlot from;
    int hours;
    HourSlot to;
  } cases[] = {
      {{day, 23}, 1, {day + 1, 0}},  {{day, 0}, -1, {day - 1, 23}},
      {{day, 5}, -25, {day - 1, 4}}, {{day, 5}, 48, {day + 2, 5}},
      {{day, 0}, -24, {day - 1, 0}}, {{stations::kNoDate, 23}, 2, {stations::kNoDate, 1}},
  };
  for (const auto& c : cases) {
    const HourSlot to = HoursFrom(c.from, c.hours);
    EXPECT_EQ(to.day, c.to.day) << c.from.hour << " " << c.hours;
    EXPECT_EQ(to.hour, c.to.hour) << c.from.hour << " " << c.hours;
  }
}

TEST(EibiOnAirTest, DaysDatesAndInactiveEntriesAreHonoured) {
  const EibiSchedule schedule = Parsed(std::string(kEibiHeader) +
                                       "6000;0000-0100;Mo;G;Monday Early;E;Eu;;;;\n"
                                       "6010;2300-0100;Mo;G;Monday Late;E;Eu;;;;\n"
                                       "6020;1400-1500;;D;Inactive;G;Eu;;8;;\n"
                                       "6030;1400-1430;;D;Christmas;G,E;Eu;;;2412;2612\n"
                                       "6040;1430-1600;;USA;Daily;E;NAm;;;;\n"
                                       "6050;1400-1500;irr;USA;Now and then;E;NAm;;;;\n"
                                       "6060;2330-0030;Sa;G;Saturday Late;E;Eu;;;;\n");
  const EibiOnAir on_air(schedule.entries);
  const stations::DayNumber monday = DayNumberOf(21, 12, 2026);
  const stations::DayNumber christmas = DayNumberOf(25, 12, 2026);
  const struct {
    const char* what;
    HourSlot slot;
    OnAirFilter filter;
    std::vector<std::string> lines;
  } cases[] = {
      {"on its day", {monday, 0}, {}, {"00 6000.00 Monday Early"}},
      {"not on another", {monday + 1, 0}, {.stations = {"early"}}, {}},
      {"past midnight on the day after its day", {monday + 1, 0}, {}, {"00 6010.00 Monday Late"}},
      {"before midnight on its day", {monday, 23}, {}, {"23 6010.00 Monday Late"}},
      {"not past midnight on its own day", {monday, 0}, {.stations = {"late"}}, {}},
      {"inside its dates, any part of the hour, the irregular one maybe",
       {christmas, 14},
       {},
       {"14 6030.00 Christmas", "14 6040.00 Daily", "14 6050.00 Now and then ?"}},
      {"outside its dates",
       {christmas + 2, 14},
       {},
       {"14 6040.00 Daily", "14 6050.00 Now and then ?"}},
      {"by language", {christmas, 14}, {.languages = {"g"}}, {"14 6030.00 Christmas"}},
      {"by target",
       {christmas, 14},
       {.targets = {"nam"}},
       {"14 6040.00 Daily", "14 6050.00 Now and then ?"}},
      {"by country name",
       {christmas, 14},
       {.countries = {"united states"}},
       {"14 6040.00 Daily", "14 6050.00 Now and then ?"}},
      {"by ITU code",
       {christmas, 14},
       {.countries = {"usa"}},
       {"14 6040.00 Daily", "14 6050.00 Now and then ?"}},
      {"only the maybe ones", {christmas, 14}, {.maybe_only = true}, {"14 6050.00 Now and then ?"}},
      // 2026-12-26 is a Saturday: half an hour past midnight is Sunday's 00 UTC.
      {"a Saturday's last half hour", {monday + 5, 23}, {.stations = {"saturday"}},
       {"23 6060.00 Saturday Late"}},
      {"its half hour past midnight on Sunday", {monday + 6, 0}, {.stations = {"saturday"}},
       {"00 6060.00 Saturday Late"}},
      {"not on Saturday's own 00 UTC", {monday + 5, 0}, {.stations = {"saturday"}}, {}},
      {"not on Sunday's 01 UTC", {monday + 6, 1}, {.stations = {"saturday"}}, {}},
      {"not on Sunday's 23 UTC", {monday + 6, 23}, {.stations = {"saturday"}}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(OnAirFrom(on_air, c.slot, 0, c.filter)), c.lines) << c.what;
  }
  const std::vector<OnAirLine> lines = OnAirFrom(on_air, {christmas, 14}, 0, {});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].country, "Germany");
  EXPECT_EQ(lines[0].language, "G,E");
  EXPECT_EQ(lines[0].target, "Eu");
  EXPECT_EQ(lines[0].slot.day, christmas);
}

TEST(EibiOnAirTest, WhatsOnLooksBackToTheDayBefore) {
  const EibiSchedule schedule =
      Parsed(std::string(kEibiHeader) + "9410;2200-2300;Su;G;Sunday Night;E;Eu;;;;\n");
  const EibiOnAir on_air(schedule.entries);
  const stations::DayNumber monday = DayNumberOf(21, 12, 2026);
  // Nothing is on at 1 UTC on Monday, and three hours before is 22 UTC on Sunday. The weekday must
  // be judged by that earlier day, or the Su entry would not match.
  const WhatsOnAnswer answer = WhatsOn(on_air, 9410, 5, {monday, 1}, {});
  EXPECT_TRUE(answer.around);
  EXPECT_EQ(Texts(answer.lines), std::vector<std::string>{"22 9410.00 Sunday Night @-3"});
  ASSERT_EQ(answer.lines.size(), 1u);
  EXPECT_EQ(answer.lines[0].slot.day, monday - 1);
}

TEST(MetreBandsTest, TheBroadcastBandsInOrder) {
  const int names[] = {120, 90, 75, 60, 49, 41, 31, 25, 22, 19, 16, 15, 13, 11};
  ASSERT_EQ(MetreBands().size(), std::size(names));
  double below = 0;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    // `below` carries the upper edge of the band before, so the bands must rise in frequency
    // without touching.
    const MetreBand& band = MetreBands()[i];
    EXPECT_EQ(band.metres, names[i]);
    EXPECT_GT(band.low_khz, below) << band.metres;
    EXPECT_LT(band.low_khz, band.high_khz) << band.metres;
    // A band's name is its wavelength, c / f, to within a few metres.
    const double metres = 299792.458 / ((band.low_khz + band.high_khz) / 2);
    EXPECT_NEAR(metres, band.metres, band.metres * 0.1) << band.metres;
    below = band.high_khz;
    // Compares addresses, so the result must point into the table itself and not to a copy.
    EXPECT_EQ(FindMetreBand(band.metres), &band);
  }
  EXPECT_EQ(FindMetreBand(50), nullptr);
  EXPECT_EQ(FindMetreBand(49)->low_khz, 5900);
  EXPECT_EQ(FindMetreBand(49)->high_khz, 6200);
}

// The man page's table of bands is the code's, row for row.
TEST(MetreBandsTest, TheManualListsTheSameBands) {
  std::ifstream page(std::string(KESTREL_SOURCE_DIR) + "/man/kestrel-stm.1");
  ASSERT_TRUE(page.good());
  std::vector<MetreBand> listed;
  for (std::string line; std::getline(page, line);) {
    MetreBand band{};
    // A line counts as a band when a whole number, a number, "to" and a number can be read from
    // its start; what follows is ignored. Another line of that shape elsewhere in the page would
    // be counted too, and a new layout of the table would lose its rows.
    if (std::sscanf(line.c_str(), " %d %lf to %lf", &band.metres, &band.low_khz, &band.high_khz) ==
        3) {
      listed.push_back(band);
    }
  }
  // The counts must agree before rows are compared by index.
  ASSERT_EQ(listed.size(), MetreBands().size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i].metres, MetreBands()[i].metres);
    EXPECT_EQ(listed[i].low_khz, MetreBands()[i].low_khz) << listed[i].metres;
    EXPECT_EQ(listed[i].high_khz, MetreBands()[i].high_khz) << listed[i].metres;
  }
}

}  // namespace
}  // namespace exchange

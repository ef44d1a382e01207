/*
 * Builds Stations from schedule entries and checks the grid, names, country and report that come
 * out. Entries of one station name share a Station, whose frequencies go into the rows of their
 * hours and into the primaries row, at most six to a row. The cases take a schedule from a fixture
 * or from lines written here, pass its entries through Build, and compare rows and hours as text.
 * Filtering is a separate step, done on the entries before the build.
 */
#include "exchange/station_builder.h"

#include <gtest/gtest.h>

#include "exchange/eibi_filter.h"
#include "tests/exchange/eibi_fixture.h"
#include "tests/stations/station_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;
using kestrel_test::ParsedFixture;

constexpr stations::DayNumber kDate = 143174;  // 31 December 1991

// The frequencies of one row, "" for an empty row: "6195 9410".
std::string Row(const stations::Station& s, int row) {
  std::string text;
  for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
    // Slots count from 1 and a zero cell is an unused one. %g writes 9410 and 16.4 without
    // trailing zeros but keeps six digits, so 15000.12 would read 15000.1.
    const stations::Real6& cell = s.Grid.At(row, slot);
    if (cell.IsZero()) continue;
    char khz[32];
    std::snprintf(khz, sizeof khz, "%s%g", text.empty() ? "" : " ", cell.ToDouble());
    text += khz;
  }
  return text;
}

// The hours whose row is not empty, "0 23" style in hour order.
std::string HoursWithFrequencies(const stations::Station& s) {
  std::string hours;
  // Stops before the primaries row, which belongs to no hour.
  for (int row = 0; row < 24; ++row) {
    if (Row(s, row).empty()) continue;
    if (!hours.empty()) hours += ' ';
    hours += std::to_string(row);
  }
  return hours;
}

struct Built {
  stations::StationListType list;
  BuildReport report;
};

void Build(const std::vector<EibiEntry>& entries, Built& built) {
  BuildStations(entries, kDate, built.list, built.report);
}

// Builds from schedule lines written after the header.
void BuildFrom(const std::string& lines, Built& built) {
  Build(Parsed(kEibiHeader + lines).entries, built);
}

TEST(StationBuilderTest, AnEntryIsInEveryHourItTouches) {
  // Times are minutes of the day, and bit h of the result is hour h. The end is exclusive: 630 to
  // 660 stops at 11:00 and sets bit 10 alone. An end below the start is on the next day, so 720 to
  // 600 leaves out hours 10 and 11, the two bits of 3 << 10.
  const struct {
    int start, end;
    std::uint32_t hours;
  } cases[] = {
      {0, 1440, 0xFFFFFF},                 // 0000-2400
      {600, 630, 1u << 10},                // within one hour
      {630, 700, 1u << 10 | 1u << 11},     // up to the next hour's first minute
      {630, 660, 1u << 10},                // ends as the hour ends
      {1380, 60, 1u << 23 | 1u << 0},      // past midnight
      {1410, 1440, 1u << 23},              // to midnight
      {720, 600, 0xFFFFFF & ~(3u << 10)},  // all but 1000-1200
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoursOnAir(c.start, c.end), c.hours) << c.start << "-" << c.end;
  }
}

TEST(StationBuilderTest, AScheduleWrappingPastMidnightFillsBothDays) {
  Built built;
  Build(ParsedFixture("wrap_past_midnight.csv").entries, built);
  ASSERT_EQ(built.list.Count(), 1);
  const stations::Station& s = *built.list.First();
  EXPECT_EQ(s.NameText(), "Radio Midnight");
  EXPECT_EQ(s.CountryText(), "United Kingdom");
  EXPECT_EQ(s.Date, kDate);
  EXPECT_FALSE(s.DaylightSaving);
  EXPECT_EQ(HoursWithFrequencies(s), "0 23");
  EXPECT_EQ(Row(s, 23), "6195 9410");
  EXPECT_EQ(Row(s, 0), "9410");
  EXPECT_EQ(Row(s, stations::PrimariesRow), "6195 9410");
}

TEST(StationBuilderTest, AllDayFillsEveryHour) {
  Built built;
  Build(ParsedFixture("all_day.csv").entries, built);
  ASSERT_EQ(built.list.Count(), 1);
  const stations::Station& s = *built.list.First();
  // Takes in the primaries row as well as the 24 hours.
  for (int row = 0; row < stations::kGridRows; ++row) EXPECT_EQ(Row(s, row), "16.4") << row;
  // Row shows six digits at most, so the stored cell is also compared with the Real6 made from
  // 16.4, which has no exact binary form.
  EXPECT_EQ(s.Grid.At(0, 1), stations::Real6::FromDouble(16.4));
}

TEST(StationBuilderTest, AFullHourKeepsTheSixFrequenciesOnTheAirLongest) {
  Built built;
  Build(ParsedFixture("six_per_hour.csv").entries, built);
  ASSERT_EQ(built.list.Count(), 1);
  const stations::Station& s = *built.list.First();
  // Eight on the air at 12: 7300 (four hours) and 6250 (three) stay, then the
  // lowest of the one-hour frequencies.
  EXPECT_EQ(Row(s, 12), "5950 6000 6050 6100 6250 7300");
  EXPECT_EQ(Row(s, 13), "6250 7300");
  EXPECT_EQ(Row(s, stations::PrimariesRow), "5950 6000 6050 6100 6250 7300");
  // Eight on the air less the six kept; `dropped` has one item for the station, with its count.
  EXPECT_EQ(built.report.dropped_total, 2);
  ASSERT_EQ(built.report.dropped.size(), 1u);
  EXPECT_EQ(built.report.dropped[0].station, "Radio Crowded");
  EXPECT_EQ(built.report.dropped[0].frequencies, 2);
}

TEST(StationBuilderTest, AnInactiveEntryIsLeftOutOnlyWhenActiveIsAskedFor) {
  std::vector<EibiEntry> entries = ParsedFixture("inactive.csv").entries;
  Built all;
  // The builder takes inactive entries like the others, so KeepPassing has to cut the vector
  // before the second build.
  Build(entries, all);
  EXPECT_EQ(all.list.Count(), 2);
  KeepPassing({.active_only = true}, entries);
  Built active;
  Build(entries, active);
  ASSERT_EQ(active.list.Count(), 1);
  EXPECT_EQ(active.list.First()->NameText(), "Radio Here");
}

TEST(StationBuilderTest, ALatin1NameIsWrittenInCodePage437) {
  Built built;
  Build(ParsedFixture("latin1_name.csv").entries, built);
  ASSERT_EQ(built.list.Count(), 1);
  EXPECT_EQ(built.list.First()->NameText(),
            "R\xA0"
            "dio Tupa \x92ra");
  EXPECT_EQ(built.list.First()->CountryText(), "Brazil");
}

TEST(StationBuilderTest, NamesAreCutTo17AndStayDistinct) {
  // Cut to 17 characters, the longer names end in a space, which goes, and so they meet the
  // 16-character "Voice of America". A number counts towards the 17: "~2" leaves 15 for the name,
  // "Voice of Americ".
  Built built;
  BuildFrom(
      "6000;0000-0100;;USA;Voice of America Deewa;Ps;;;;;\n"
      "6010;0000-0100;;USA;Voice of America Dari;Da;;;;;\n"
      "6020;0000-0100;;USA;Voice of America Di;E;;;;;\n"
      "6030;0000-0100;;USA;Voice of America;E;;;;;\n"
      "6040;0000-0100;;USA;Radio Free Asia Tibetan;Ti;;;;;\n"
      "6050;0000-0100;;USA;Radio Short;E;;;;;\n",
      built);
  const std::vector<std::string> names = kestrel_test::Names(built.list);
  // "Voice of America" fits and stays; the three longer names cut to it take
  // a number instead, in name order.
  EXPECT_EQ(names, (std::vector<std::string>{"Radio Free Asia T", "Radio Short", "Voice of America",
                                             "Voice of Americ~2", "Voice of Americ~3",
                                             "Voice of Americ~4"}));
  // A name that is cut but not numbered counts as renamed too, so Radio Free Asia Tibetan is
  // listed with the three others, in name order.
  ASSERT_EQ(built.report.renamed.size(), 4u);
  EXPECT_EQ(built.report.renamed[0].from, "Radio Free Asia Tibetan");
  EXPECT_EQ(built.report.renamed[0].to, "Radio Free Asia T");
  EXPECT_EQ(built.report.renamed[1].from, "Voice of America Dari");
  EXPECT_EQ(built.report.renamed[1].to, "Voice of Americ~2");
}

TEST(StationBuilderTest, ANumberedNameAlreadyInTheScheduleIsPassedOver) {
  // The twelve long names are all cut to "Radio Regional Ar". One keeps that and eleven are
  // numbered from 2, passing over 3, so the numbers reach 13.
  std::string text = "6000;0000-0100;;G;Radio Regional~3;E;;;;;\n";
  for (int n = 0; n < 12; ++n)
    text += "6000;0000-0100;;G;Radio Regional Area " + std::to_string(n) + ";E;;;;;\n";
  Built built;
  BuildFrom(text, built);
  const std::vector<std::string> names = kestrel_test::Names(built.list);
  ASSERT_EQ(names.size(), 13u);
  EXPECT_EQ(names[0], "Radio Regional Ar");
  // Byte order puts ~10 before ~2. From 10 on the number takes three of the 17 places and leaves
  // 14 for the name.
  EXPECT_EQ(names[1], "Radio Regional~10");
  EXPECT_EQ(names[2], "Radio Regional~11");
  EXPECT_EQ(names[3], "Radio Regional~12");
  EXPECT_EQ(names[4], "Radio Regional~13");
  EXPECT_EQ(names[5], "Radio Regional~2");
  EXPECT_EQ(names[6], "Radio Regional~3");  // the schedule's own
  EXPECT_EQ(names[7], "Radio Regional~4");
  EXPECT_EQ(names[12], "Radio Regional~9");
}

TEST(StationBuilderTest, TheCountryIsThatOfMostEntriesOrTheCodeItself) {
  Built built;
  BuildFrom(
      "6000;0000-0100;;D;Radio Abroad;E;;;;;\n"
      "6010;0100-0200;;ASC;Radio Abroad;E;;;;;\n"
      "6020;0200-0300;;ASC;Radio Abroad;E;;;;;\n"
      "6030;0300-0400;;XQZ;Radio Unknown;E;;;;;\n",
      built);
  // Two entries of Radio Abroad give ASC against one with D, so ASC names the country; XQZ gives
  // no name and is written as it stands.
  ASSERT_EQ(built.list.Count(), 2);
  EXPECT_EQ(built.list.First()->CountryText(), "Ascension");
  EXPECT_EQ(built.list.Next(built.list.First())->CountryText(), "XQZ");
}

TEST(StationBuilderTest, TheSameFrequencyInSeveralEntriesIsOneFrequencyWithAllTheirHours) {
  Built built;
  BuildFrom(
      "9410;0600-0700;;G;BBC;E;;;;;\n"
      "9410;0800-0900;;G;BBC;E;;;;;\n"
      "9410.0;0630-0730;;G;BBC;E;;;;;\n",
      built);
  ASSERT_EQ(built.list.Count(), 1);
  // 9410 and 9410.0 are one value. 0600-0700 and 0630-0730 share hour 6, the latter adds hour 7
  // and the remaining entry hour 8, all under a single primary.
  EXPECT_EQ(HoursWithFrequencies(*built.list.First()), "6 7 8");
  EXPECT_EQ(Row(*built.list.First(), stations::PrimariesRow), "9410");
}

}  // namespace
}  // namespace exchange

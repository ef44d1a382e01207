/*
 * Merges two lists of Stations by name into a third and checks its order, its contents and the
 * counts in the report. The frequency given to MakeStation marks where a Station came from, so
 * "Charlie:2000" shows that the second list's won.
 */
#include "exchange/merge.h"

#include <gtest/gtest.h>

#include "tests/stations/station_fixture.h"

namespace exchange {
namespace {

using kestrel_test::MakeStation;
using kestrel_test::Names;

// MakeStation dates the Stations by the fixture's clock.
using MergeTest = kestrel_test::StationsFixture;

// "name:kHz" of each Station, in list order.
std::vector<std::string> NamesAndFrequencies(const stations::StationListType& list) {
  std::vector<std::string> all;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    all.push_back(s->NameText() + ":" +
                  std::to_string(static_cast<int>(s->Grid.At(0, 1).ToDouble())));
  }
  return all;
}

TEST_F(MergeTest, TheSecondListsStationsReplaceThoseOfTheSameName) {
  stations::StationListType first, second, out;
  for (const char* name : {"Delta", "Alpha", "Charlie", "Charlie"})
    first.Append(MakeStation(name, 1000));
  for (const char* name : {"Echo", "Charlie", "Bravo"}) second.Append(MakeStation(name, 2000));
  MergeReport report;
  MergeStations(first, second, out, report);
  EXPECT_EQ(NamesAndFrequencies(out),
            (std::vector<std::string>{"Alpha:1000", "Bravo:2000", "Charlie:2000", "Delta:1000",
                                      "Echo:2000"}));
  // Delta and Alpha are kept, one Charlie takes the place of both old ones, and added counts the
  // whole second list, Charlie included: 2 + 3 gives the five in out.
  EXPECT_EQ(report.kept, 2);
  EXPECT_EQ(report.replaced, 2);
  EXPECT_EQ(report.added, 3);
  // The inputs are left as they were.
  EXPECT_EQ(Names(first), (std::vector<std::string>{"Delta", "Alpha", "Charlie", "Charlie"}));
  EXPECT_EQ(second.Count(), 3);
}

TEST_F(MergeTest, NamesCompareByteForByteAndEqualNamesKeepTheirOrder) {
  stations::StationListType first, second, out;
  first.Append(MakeStation("radio", 1));
  first.Append(MakeStation("Radio", 2));
  second.Append(MakeStation("Zulu", 3));
  second.Append(MakeStation("Zulu", 4));
  second.Append(MakeStation("Radio ", 5));
  MergeReport report;
  MergeStations(first, second, out, report);
  // By bytes, R (0x52) and Z come before r (0x72). The trailing space makes "Radio " another name
  // than "Radio", so nothing is replaced.
  EXPECT_EQ(NamesAndFrequencies(out),
            (std::vector<std::string>{"Radio:2", "Radio :5", "Zulu:3", "Zulu:4", "radio:1"}));
  EXPECT_EQ(report.replaced, 0);
}

}  // namespace
}  // namespace exchange

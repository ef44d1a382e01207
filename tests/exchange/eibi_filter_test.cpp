#include "exchange/eibi_filter.h"

#include <gtest/gtest.h>

#include "exchange/eibi_fixture.h"

namespace exchange {
namespace {

using testing::kEibiHeader;
using testing::Parsed;

// The stations of the entries the filter passes, in line order.
std::string Passing(const EibiFilter& filter, const std::vector<EibiEntry>& entries) {
  std::string names;
  for (const EibiEntry& e : entries) {
    if (!Passes(filter, e)) continue;
    if (!names.empty()) names += ',';
    names += e.station;
  }
  return names;
}

TEST(EibiFilterTest, EachFilterPassesWhatMatchesIt) {
  const EibiSchedule schedule = Parsed(std::string(kEibiHeader) +
                                       "6000;0000-0100;;G;BBC World;E;Eu;;1;;\n"
                                       "6010;0000-0100;Mo-Fr;F;RFI;F,E;Af;;8;;\n"
                                       "6020;0000-0100;SaSu;D;DW;G;Eu;;;;\n"
                                       "6030;0000-0100;irr;USA;WBCQ;E;NAm;;;;\n"
                                       "6040;0000-0100;;G;BBC Radio 4;E;Eu;;;1224;1226\n");
  const stations::DayNumber wednesday = stations::DayNumberOf(23, 12, 2026);
  const stations::DayNumber saturday = stations::DayNumberOf(26, 12, 2026);
  const struct {
    const char* what;
    EibiFilter filter;
    const char* passing;
  } cases[] = {
      {"none", {}, "BBC World,RFI,DW,WBCQ,BBC Radio 4"},
      {"language", {.languages = {"e"}}, "BBC World,RFI,WBCQ,BBC Radio 4"},
      {"two languages", {.languages = {"F", "G"}}, "RFI,DW"},
      {"target", {.targets = {"eu"}}, "BBC World,DW,BBC Radio 4"},
      {"ITU code", {.itus = {"USA"}}, "WBCQ"},
      {"part of a name", {.stations = {"bbc"}}, "BBC World,BBC Radio 4"},
      {"active", {.active_only = true}, "BBC World,DW,WBCQ,BBC Radio 4"},
      {"on a Wednesday", {.on = wednesday}, "BBC World,RFI"},
      {"on a Saturday", {.on = saturday}, "BBC World,DW,BBC Radio 4"},
      {"together", {.languages = {"E"}, .itus = {"G"}, .on = wednesday}, "BBC World"},
  };
  for (const auto& c : cases) EXPECT_EQ(Passing(c.filter, schedule.entries), c.passing) << c.what;

  std::vector<EibiEntry> entries = schedule.entries;
  KeepPassing({.targets = {"Eu"}}, entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].station, "BBC Radio 4");
}

}  // namespace
}  // namespace exchange

#include "exchange/eibi_filter.h"

#include <gtest/gtest.h>

#include "tests/exchange/eibi_fixture.h"

namespace exchange {
namespace {

using kestrel_test::kEibiHeader;
using kestrel_test::Parsed;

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
                                       "6040;0000-0100;;G;BBC Radio 4;E;Eu;;;2412;2612\n");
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
      // On a day: certainly on the air, so neither the inactive RFI nor the
      // irregular WBCQ.
      {"on a Wednesday", {.on = wednesday}, "BBC World"},
      {"on a Saturday", {.on = saturday}, "BBC World,DW,BBC Radio 4"},
      {"together", {.languages = {"E"}, .itus = {"G"}, .on = wednesday}, "BBC World"},
  };
  for (const auto& c : cases) EXPECT_EQ(Passing(c.filter, schedule.entries), c.passing) << c.what;

  std::vector<EibiEntry> entries = schedule.entries;
  KeepPassing({.targets = {"Eu"}}, entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].station, "BBC Radio 4");
}

TEST(EibiFilterTest, APartOfANameComparesInUnicodeWithoutCase) {
  // The byte 0xE9 is Latin-1 while the other letters above ASCII are UTF-8, so both encodings meet
  // in one schedule.
  const EibiSchedule schedule =
      Parsed(std::string(kEibiHeader) +
             "6000;0000-0100;;B;R\u00E1dio Tupi;P;SAm;;;;\n"
             "6010;0000-0100;;B;Radio Tupi;P;SAm;;;;\n"
             "6020;0000-0100;;LBN;Liban\xE9 Libre;A;ME;;;;\n"
             "6030;0000-0100;;RUS;\u0420\u0430\u0434\u0438\u043E;R;Eu;;;;\n"
             "6040;0000-0100;;GRC;\u0395\u03A1\u03A4;Gr;Eu;;;;\n");
  // A literal breaks after \xA0 because the d of "dio" would otherwise be read as another hex
  // digit. Case is ignored but accents count, so "RADIO" finds only the plain Radio Tupi. The
  // Cyrillic and Greek parts find their entries although the kept names are question marks, so the
  // comparison cannot rest on the kept name.
  const struct {
    const char* part;
    const char* passing;  // code page 437, as the entries' names are kept
  } cases[] = {
      {"R\u00C1DIO",
       "R\xA0"
       "dio Tupi"},
      {"r\u00E1dio",
       "R\xA0"
       "dio Tupi"},
      {"RADIO", "Radio Tupi"},
      {"LIBAN\u00C9", "Liban\x82 Libre"},
      {"\u0440\u0430\u0434\u0438\u043E", "?????"},  // Cyrillic, which code page 437 lacks
      {"\u03B5\u03C1\u03C4", "???"},
      {"TUPI",
       "R\xA0"
       "dio Tupi,Radio Tupi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Passing({.stations = {c.part}}, schedule.entries), c.passing) << c.part;
  }
}

TEST(EibiFilterTest, EachValueThatMatchesNoEntryOnItsOwnIsNamed) {
  const EibiSchedule schedule = Parsed(std::string(kEibiHeader) +
                                       "6000;0000-0100;Mo-Fr;G;BBC World;E;Eu;;8;;\n"
                                       "6010;0000-0100;Mo-Fr;F;RFI;F,E;Af;;8;;\n");
  using Kind = UnmatchedFilter::Kind;
  // Both entries run Monday to Friday with 8 in the P column, so this day or active_only alone
  // leaves nothing.
  const stations::DayNumber saturday = stations::DayNumberOf(26, 12, 2026);
  // The order is language, target, ITU code, station, and kActive and kOn carry an empty value. In
  // the last case RFI meets Af and BBC World meets G, so neither is named although no entry meets
  // both.
  const struct {
    const char* what;
    EibiFilter filter;
    std::vector<std::pair<Kind, std::string>> unmatched;
  } cases[] = {
      {"none", {}, {}},
      {"a mistyped language", {.languages = {"EN"}}, {{Kind::kLanguage, "EN"}}},
      {"one of two languages", {.languages = {"F", "EN"}}, {{Kind::kLanguage, "EN"}}},
      {"each kind",
       {.languages = {"X"}, .targets = {"Eu", "As"}, .itus = {"USA"}, .stations = {"DW"}},
       {{Kind::kLanguage, "X"},
        {Kind::kTarget, "As"},
        {Kind::kItu, "USA"},
        {Kind::kStation, "DW"}}},
      {"every entry inactive", {.active_only = true}, {{Kind::kActive, ""}}},
      {"a day without entries", {.languages = {"F"}, .on = saturday}, {{Kind::kOn, ""}}},
      {"only together", {.targets = {"Af"}, .itus = {"G"}}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<Kind, std::string>> unmatched;
    for (const UnmatchedFilter& u : FiltersMatchingNothing(c.filter, schedule.entries)) {
      unmatched.emplace_back(u.kind, u.value);
    }
    EXPECT_EQ(unmatched, c.unmatched) << c.what;
  }
}

}  // namespace
}  // namespace exchange

// The HFCC seasons and Aoki lists of tests/exchange/fixtures, read as the
// readers read them.
#pragma once

#include <string>

#include "exchange/aoki_list.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "tests/exchange/eibi_fixture.h"

namespace kestrel_test {

// The side tables of the season in fixtures/hfcc.
inline exchange::HfccTables HfccFixtureTables() {
  exchange::HfccTables tables;
  tables.broadcasters = exchange::ParseHfccNames(FixtureText("hfcc/broadcas.txt"), 0);
  tables.sites = exchange::ParseHfccSites(FixtureText("hfcc/site.txt"));
  tables.languages = exchange::ParseHfccNames(FixtureText("hfcc/language.txt"), 104);
  tables.admins = exchange::ParseHfccNames(FixtureText("hfcc/admin.txt"), 54);
  return tables;
}

inline exchange::Schedule HfccFixture(const std::string& name, const exchange::HfccTables& tables) {
  exchange::Schedule schedule;
  exchange::ParseHfccSeason(FixtureText(name), tables, schedule);
  return schedule;
}

inline exchange::Schedule AokiFixture(const std::string& name) {
  exchange::Schedule schedule;
  std::string why;
  EXPECT_TRUE(exchange::ParseAokiList(FixtureText(name), schedule, why)) << why;
  return schedule;
}

}  // namespace kestrel_test

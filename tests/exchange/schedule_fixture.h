// The HFCC seasons and Aoki lists of tests/exchange/fixtures, read as the
// readers read them, and the checks their tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The fields every format gives a broadcast, from a table row `c` of the
// expected ones (line, khz, start and end in minutes, weekdays, station,
// language, site, power, azimuth, non_directional, coordinates, latitude,
// longitude); each test checks the fields of its own format after.
template <typename Case>
void ExpectBroadcast(const exchange::ScheduleEntry& e, exchange::ScheduleSource source,
                     const Case& c) {
  EXPECT_EQ(e.source, source);
  EXPECT_EQ(e.line, c.line);
  EXPECT_EQ(e.khz, c.khz);
  EXPECT_EQ(e.start_minute, c.start);
  EXPECT_EQ(e.end_minute, c.end);
  EXPECT_EQ(e.weekdays, c.weekdays);
  EXPECT_EQ(e.station, c.station);
  EXPECT_EQ(e.language, c.language);
  EXPECT_EQ(e.site, c.site);
  EXPECT_EQ(e.power_kw, c.power);
  EXPECT_EQ(e.azimuth, c.azimuth);
  EXPECT_EQ(e.non_directional, c.non_directional);
  EXPECT_EQ(e.has_coordinates, c.coordinates);
  EXPECT_NEAR(e.latitude, c.latitude, 1e-9);
  EXPECT_NEAR(e.longitude, c.longitude, 1e-9);
}

// The lines kept aside, each with its number and reason, in order.
inline void ExpectBadLines(const exchange::Schedule& schedule,
                           const std::vector<exchange::ScheduleBadLine>& expected) {
  ASSERT_EQ(schedule.bad_lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(schedule.bad_lines[i].line, expected[i].line);
    EXPECT_EQ(schedule.bad_lines[i].why, expected[i].why);
  }
}

}  // namespace kestrel_test

// Feeds any text to the readers of the HFCC season (its main file, read
// with side tables taken from the same text) and of the Aoki list, to the
// test of a file's kind and to the locator readers, then builds stations
// from the entries. Checks that every line is an entry or a skipped line
// with its reason, once, in order; that every entry holds what its format
// allows (a frequency above 0 and at most the highest a station holds, a
// time span within the day, days of the week, dates that are days of the
// year, a station, coordinates on the globe, an azimuth of a circle) with
// UTF-8 texts well-formed; that an Aoki list is read exactly when it is
// told by a title or a header; that a place read from a locator lies on
// the globe, with distances and bearings in range; and that the stations
// built have distinct names that fit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <string_view>

#include "exchange/aoki_list.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "exchange/qth.h"
#include "exchange/schedule_kind.h"
#include "exchange/schedule_stations.h"
#include "platform/calendar.h"
#include "stations/day_number.h"
#include "stations/station.h"
#include "tests/fuzz/support/schedule_checks.h"

namespace {

using kestrel_test::Check;
using kestrel_test::IsUtf8;

bool IsDate(const exchange::ScheduleDate& d) {
  if (!d.Given()) return d.year == 0 && d.day == 0;
  const int year = d.year == 0 ? 2028 : d.year;
  return d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= platform::DaysInMonth(year, d.month);
}

void CheckEntry(const exchange::ScheduleEntry& e) {
  Check(e.khz > 0 && e.khz <= stations::kHighestCellKhz);
  Check(e.start_minute >= 0 && e.start_minute < 1440);
  Check(e.end_minute >= 1 && e.end_minute <= 1440 && e.end_minute != e.start_minute);
  Check(e.weekdays != 0 && e.weekdays <= exchange::kEveryDay);
  Check(IsDate(e.start_date) && IsDate(e.stop_date));
  Check(!e.station.empty());
  Check(std::fabs(e.latitude) <= 90 && std::fabs(e.longitude) <= 180);
  Check(e.has_coordinates || (e.latitude == 0 && e.longitude == 0));
  Check(e.azimuth >= -1 && e.azimuth < 360 && !(e.non_directional && e.azimuth >= 0));
  Check(e.power_kw >= 0);
  for (const std::string* text :
       {&e.station, &e.station_code, &e.language, &e.language_code, &e.target, &e.country,
        &e.country_code, &e.site, &e.season, &e.remarks}) {
    Check(IsUtf8(*text));
  }
}

void CheckSchedule(const exchange::Schedule& schedule, stations::DayNumber day) {
  std::set<int> lines;
  int last = 0;
  for (const exchange::ScheduleEntry& e : schedule.entries) {
    Check(e.line > last);
    last = e.line;
    Check(lines.insert(e.line).second);
    CheckEntry(e);
  }
  last = 0;
  for (const exchange::ScheduleBadLine& bad : schedule.bad_lines) {
    Check(bad.line > last && !bad.why.empty() && IsUtf8(bad.why));
    last = bad.line;
    Check(lines.insert(bad.line).second);
  }
  stations::StationListType list;
  exchange::BuildReport report;
  exchange::BuildStationsOf(schedule.entries, day, list, report);
  kestrel_test::CheckBuiltStations(report, static_cast<int>(schedule.entries.size()), list);
}

void CheckPlace(std::string_view text) {
  exchange::GeoPoint point;
  if (!exchange::ParseQth(text, point)) return;
  Check(std::fabs(point.latitude) <= 90 && std::fabs(point.longitude) <= 180);
  const exchange::GeoPoint berlin{52.5, 13};
  const double km = exchange::DistanceKm(berlin, point);
  const double bearing = exchange::InitialBearing(berlin, point);
  Check(km >= 0 && km <= std::numbers::pi * exchange::kEarthRadiusKm + 0.001);
  Check(bearing >= 0 && bearing < 360);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const stations::DayNumber day = stations::DayNumberOf(1, 1, 2028) + static_cast<int>(size % 1461);
  exchange::DetectScheduleKind(text.substr(0, exchange::kScheduleKindBytes));

  exchange::HfccTables tables;
  tables.broadcasters = exchange::ParseHfccNames(text, 0);
  tables.languages = exchange::ParseHfccNames(text, 104);
  tables.admins = exchange::ParseHfccNames(text, 54);
  tables.sites = exchange::ParseHfccSites(text);
  for (const auto& [code, sites] : tables.sites) {
    Check(!code.empty() && !sites.empty());
    for (const exchange::HfccSite& site : sites) {
      Check(!site.name.empty() && IsUtf8(site.name));
      Check(std::fabs(site.latitude) <= 90 && std::fabs(site.longitude) <= 180);
    }
  }
  exchange::Schedule hfcc;
  exchange::ParseHfccSeason(text, tables, hfcc);
  CheckSchedule(hfcc, day);

  exchange::Schedule aoki;
  std::string why;
  if (exchange::ParseAokiList(text, aoki, why)) {
    CheckSchedule(aoki, day);
  } else {
    Check(!why.empty() && aoki.entries.empty() && aoki.bad_lines.empty());
  }

  const std::size_t newline = text.find('\n');
  CheckPlace(text.substr(0, newline));
  return 0;
}

#include "exchange/schedule_stations.h"

namespace exchange {

void BuildStationsOf(const std::vector<ScheduleEntry>& entries, stations::DayNumber date,
                     stations::StationListType& list, BuildReport& report) {
  std::vector<EibiEntry> built;
  built.reserve(entries.size());
  for (const ScheduleEntry& entry : entries) {
    EibiEntry& e = built.emplace_back();
    e.line = entry.line;
    e.khz = entry.khz;
    e.start_minute = entry.start_minute;
    e.end_minute = entry.end_minute;
    e.station = ToCp437(entry.station, SourceEncoding::kUtf8);
    e.itu = ToCp437(entry.country_code, SourceEncoding::kUtf8);
  }
  BuildStations(built, date, list, report);
}

}  // namespace exchange

#include "tools/kestrel_stm/schedule_import.h"

#include <cstdio>

#include "exchange/plural.h"
#include "exchange/schedule_stations.h"
#include "tools/kestrel_stm/command_table.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

using exchange::Plural;

bool IsScheduleOfKind(const std::string& path, const std::string& text,
                      exchange::ScheduleKind wanted) {
  const exchange::ScheduleKind kind =
      exchange::DetectScheduleKind(std::string_view(text).substr(0, exchange::kScheduleKindBytes));
  if (kind == wanted) return true;
  std::string what = "is not ";
  what += exchange::ScheduleKindName(wanted);
  if (kind != exchange::ScheduleKind::kUnknown) {
    what += " but ";
    what += exchange::ScheduleKindName(kind);
  } else if (wanted == exchange::ScheduleKind::kHfcc) {
    what +=
        ": its first line that is no comment is not in the season file's columns "
        "(FREQ 1-5, START 7-10, STOP 12-15)";
  } else if (wanted == exchange::ScheduleKind::kAoki) {
    what +=
        ": it has no title \"... Shortwave Frequency List ...\" nor header "
        "\"FRE STATION UTC ...\"";
  }
  Problem(path, what);
  return false;
}

int WriteImportedStations(const std::string& source, const exchange::Schedule& schedule,
                          const std::string& out) {
  stations::StationListType list;
  exchange::BuildReport report;
  exchange::BuildStationsOf(schedule.entries, stations::Today(), list, report);
  SaySkippedLines(source, schedule);
  for (const exchange::BuildReport::Renamed& renamed : report.renamed) {
    Problem(source, "the station \"" + StationText(renamed.from) + "\" is named \"" +
                        StationText(renamed.to) + "\"");
  }
  for (const exchange::BuildReport::Dropped& dropped : report.dropped) {
    Problem(StationText(dropped.station), Plural(dropped.frequencies, "frequency", "frequencies") +
                                              " dropped from hours with more than six");
  }
  if (list.Count() == 0) Problem(source, "no entry to import");
  if (!WriteStationFile(out, list)) return kFileProblem;
  const int read = static_cast<int>(schedule.entries.size());
  std::printf("%s: %s from %s of %d (%s skipped, %s dropped)\n", HostText(out).c_str(),
              Plural(report.stations, "station", "stations").c_str(),
              Plural(report.entries, "entry", "entries").c_str(), read,
              Plural(static_cast<int>(schedule.bad_lines.size()), "line", "lines").c_str(),
              Plural(report.dropped_total, "frequency", "frequencies").c_str());
  return kDone;
}

}  // namespace kestrel_stm

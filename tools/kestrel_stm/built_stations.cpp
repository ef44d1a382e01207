#include "tools/kestrel_stm/built_stations.h"

#include <cstdio>

#include "exchange/plural.h"
#include "tools/kestrel_stm/command_table.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

using exchange::Plural;

void SayBuildReport(const std::string& source, const exchange::BuildReport& report) {
  for (const exchange::BuildReport::Renamed& renamed : report.renamed) {
    Problem(source, "the station \"" + StationText(renamed.from) + "\" is named \"" +
                        StationText(renamed.to) + "\"");
  }
  for (const exchange::BuildReport::Dropped& dropped : report.dropped) {
    Problem(StationText(dropped.station), Plural(dropped.frequencies, "frequency", "frequencies") +
                                              " dropped from hours with more than six");
  }
}

int WriteBuiltStations(const std::string& out, const stations::StationListType& list,
                       const exchange::BuildReport& report, int read, int skipped) {
  if (!WriteStationFile(out, list)) return kFileProblem;
  std::printf("%s: %s from %s of %d (%s skipped, %s dropped)\n", HostText(out).c_str(),
              Plural(report.stations, "station", "stations").c_str(),
              Plural(report.entries, "entry", "entries").c_str(), read,
              Plural(skipped, "line", "lines").c_str(),
              Plural(report.dropped_total, "frequency", "frequencies").c_str());
  return kDone;
}

}  // namespace kestrel_stm

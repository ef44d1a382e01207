// merge: the stations of two files in name order, those of the second
// replacing the first's of the same name.
#include <cstdio>
#include <string>

#include "exchange/merge.h"
#include "exchange/plural.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

int RunMerge(const Invocation& invocation) {
  const std::string& first_path = invocation.paths[0];
  const std::string& second_path = invocation.paths[1];
  const std::string& out = invocation.paths[2];
  stations::StationListType first, second, merged;
  if (!ReadStationFile(first_path, first) || !ReadStationFile(second_path, second)) {
    return kFileProblem;
  }
  exchange::MergeReport report;
  exchange::MergeStations(first, second, merged, report);
  if (!WriteStationFile(out, merged)) return kFileProblem;
  std::printf("%s: %s (%d kept from %s, %d replaced, %d from %s)\n", HostText(out).c_str(),
              exchange::Plural(merged.Count(), "station", "stations").c_str(), report.kept,
              HostText(first_path).c_str(), report.replaced, report.added,
              HostText(second_path).c_str());
  return kDone;
}

}  // namespace kestrel_stm

// export-csv and import-csv: a station file as the station CSV on standard
// output, and a station file from such a CSV.
#include <cstdio>
#include <string>

#include "exchange/plural.h"
#include "exchange/station_csv.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

int RunExportCsv(const Invocation& invocation) {
  stations::StationListType list;
  if (!ReadStationFile(invocation.paths[0], list)) return kFileProblem;
  const std::string text = exchange::ExportStationsCsv(list);
  // fwrite may only fill the buffer, so a full disk can show first at fflush; both have to succeed
  // before the command reports that it is done.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    Problem("standard output", "cannot be written");
    return kFileProblem;
  }
  return kDone;
}

int RunImportCsv(const Invocation& invocation) {
  const std::string& csv = invocation.paths[0];
  const std::string& out = invocation.paths[1];
  std::string text;
  if (!ReadTextFile(csv, text)) return kFileProblem;
  stations::StationListType list;
  exchange::CsvProblem problem;
  if (!exchange::ImportStationsCsv(text, list, problem)) {
    Problem(csv, problem.line == 0 ? problem.what
                                   : "line " + std::to_string(problem.line) + ": " + problem.what);
    return kFileProblem;
  }
  // Reached only when the whole CSV has been read, so a bad line leaves the output path untouched.
  // A CSV that yields no station fails here, as WriteStationFile refuses an empty list.
  if (!WriteStationFile(out, list)) return kFileProblem;
  std::printf("%s: %s\n", HostText(out).c_str(),
              exchange::Plural(list.Count(), "station", "stations").c_str());
  return kDone;
}

}  // namespace kestrel_stm

// Feeds any text to the station CSV import. Checks that a text refused adds
// no station and says why; and that what a text gives is kept exactly:
// exported, imported again and exported once more it is the same CSV, and
// written as a station file (in memory) and read back it exports the same
// CSV too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/station_csv.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tests/fuzz/support/memory_files.h"

namespace {

constexpr const char* kPath = "/mem/CSV.STM";

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kestrel_test::MemoryFileSystem& files = kestrel_test::InstalledMemoryFiles();
  files.files.clear();

  stations::StationListType list;
  exchange::CsvProblem problem;
  if (!exchange::ImportStationsCsv(text, list, problem)) {
    Check(list.Count() == 0 && !problem.what.empty());
    return 0;
  }
  const std::string csv = exchange::ExportStationsCsv(list);

  stations::StationListType again;
  Check(exchange::ImportStationsCsv(csv, again, problem));
  Check(again.Count() == list.Count());
  Check(exchange::ExportStationsCsv(again) == csv);
  again.DisposeAll();

  stations::StationFileProblem file_problem;
  Check(stations::WriteStations(kPath, list, file_problem));
  stations::StationListType read;
  Check(stations::ReadStations(kPath, read, file_problem));
  Check(exchange::ExportStationsCsv(read) == csv);
  Check(files.OpenHandles() == 0);
  read.DisposeAll();
  list.DisposeAll();
  return 0;
}

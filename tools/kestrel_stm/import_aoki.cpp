// import-aoki: a station file from the Aoki / NDXC shortwave list.
#include <string>

#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/schedule_import.h"

namespace kestrel_stm {

int RunImportAoki(const Invocation& invocation) {
  const std::string& list = invocation.paths[0];
  exchange::Schedule schedule;
  if (!ReadAokiList(list, schedule)) return kFileProblem;
  return WriteImportedStations(list, schedule, invocation.paths[1]);
}

}  // namespace kestrel_stm

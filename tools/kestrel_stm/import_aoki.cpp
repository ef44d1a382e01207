// import-aoki: a station file from the Aoki / NDXC shortwave list.
#include <string>

#include "exchange/aoki_list.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/schedule_import.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

int RunImportAoki(const Invocation& invocation) {
  const std::string& list = invocation.paths[0];
  const std::string& out = invocation.paths[1];
  std::string text;
  if (!ReadTextFile(list, text)) return kFileProblem;
  if (!IsScheduleOfKind(list, text, exchange::ScheduleKind::kAoki)) return kFileProblem;
  exchange::Schedule schedule;
  std::string why;
  if (!exchange::ParseAokiList(text, schedule, why)) {
    Problem(list, why);
    return kFileProblem;
  }
  return WriteImportedStations(list, schedule, out);
}

}  // namespace kestrel_stm

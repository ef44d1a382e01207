// import-hfcc: a station file from an HFCC season, its main file or the
// folder holding it, with the broadcasters', sites', languages' and
// administrations' names from the side tables that lie beside it.
#include <string>

#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/schedule_import.h"

namespace kestrel_stm {

int RunImportHfcc(const Invocation& invocation) {
  exchange::Schedule schedule;
  std::string main;
  if (!ReadHfccSeason(invocation.paths[0], schedule, main)) return kFileProblem;
  return WriteImportedStations(main, schedule, invocation.paths[1]);
}

}  // namespace kestrel_stm

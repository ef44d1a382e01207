// import-hfcc: a station file from an HFCC season, its main file or the
// folder holding it, with the broadcasters', sites', languages' and
// administrations' names from the side tables that lie beside it.
#include <string>

#include "exchange/hfcc_folder.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "exchange/text_file.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/schedule_import.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {
namespace {

// The text of the side table `name` beside the main file, or "" (and what
// stands for its names said) when there is none.
std::string SideTable(const std::string& folder, const std::string& main, std::string_view name,
                      std::string_view codes) {
  const std::string path = exchange::FileBeside(folder, name);
  std::string text;
  if (path.empty()) {
    Problem(main, "no " + std::string(name) + " beside it: the " + std::string(codes) +
                      " codes stand for their names");
  } else if (!ReadTextFile(path, text)) {
    text.clear();
  }
  return text;
}

exchange::HfccTables SideTables(const std::string& folder, const std::string& main) {
  exchange::HfccTables tables;
  tables.broadcasters =
      exchange::ParseHfccNames(SideTable(folder, main, "broadcas.txt", "broadcaster"), 0);
  tables.sites = exchange::ParseHfccSites(SideTable(folder, main, "site.txt", "site"));
  tables.languages =
      exchange::ParseHfccNames(SideTable(folder, main, "language.txt", "language"), 104);
  tables.admins =
      exchange::ParseHfccNames(SideTable(folder, main, "admin.txt", "administration"), 54);
  return tables;
}

}  // namespace

int RunImportHfcc(const Invocation& invocation) {
  const std::string& given = invocation.paths[0];
  const std::string& out = invocation.paths[1];
  std::string main = given, folder;
  if (exchange::IsDirectory(given)) {
    std::string why;
    if (!exchange::FindHfccMainFile(given, main, why)) {
      Problem(given, why);
      return kFileProblem;
    }
    folder = given;
  } else {
    folder = exchange::FolderOf(given);
  }
  std::string text;
  if (!ReadTextFile(main, text)) return kFileProblem;
  if (!IsScheduleOfKind(main, text, exchange::ScheduleKind::kHfcc)) return kFileProblem;
  const exchange::HfccTables tables = SideTables(folder, main);
  exchange::Schedule schedule;
  exchange::ParseHfccSeason(text, tables, schedule);
  return WriteImportedStations(main, schedule, out);
}

}  // namespace kestrel_stm

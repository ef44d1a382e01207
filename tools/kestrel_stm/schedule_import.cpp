#include "tools/kestrel_stm/schedule_import.h"

#include <cstdio>

#include "exchange/aoki_list.h"
#include "exchange/hfcc_folder.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "exchange/plural.h"
#include "exchange/schedule_stations.h"
#include "exchange/text_file.h"
#include "tools/kestrel_stm/command_table.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {

using exchange::Plural;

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

bool ReadHfccSeason(const std::string& given, exchange::Schedule& schedule, std::string& main) {
  std::string folder;
  main = given;
  if (exchange::IsDirectory(given)) {
    std::string why;
    if (!exchange::FindHfccMainFile(given, main, why)) {
      Problem(given, why);
      return false;
    }
    folder = given;
  } else {
    folder = exchange::FolderOf(given);
  }
  std::string text;
  if (!ReadTextFile(main, text)) return false;
  if (!IsScheduleOfKind(main, text, exchange::ScheduleKind::kHfcc)) return false;
  exchange::ParseHfccSeason(text, SideTables(folder, main), schedule);
  return true;
}

bool ReadAokiList(const std::string& path, exchange::Schedule& schedule) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  if (!IsScheduleOfKind(path, text, exchange::ScheduleKind::kAoki)) return false;
  std::string why;
  if (!exchange::ParseAokiList(text, schedule, why)) {
    Problem(path, why);
    return false;
  }
  return true;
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

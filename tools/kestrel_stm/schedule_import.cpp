#include "tools/kestrel_stm/schedule_import.h"

#include <functional>
#include <memory>
#include <string_view>

#include "exchange/aoki_list.h"
#include "exchange/hfcc_archive.h"
#include "exchange/hfcc_folder.h"
#include "exchange/hfcc_season.h"
#include "exchange/hfcc_tables.h"
#include "exchange/schedule_stations.h"
#include "exchange/text_file.h"
#include "platform/archive.h"
#include "tools/kestrel_stm/built_stations.h"
#include "tools/kestrel_stm/command_table.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"
#include "tools/tool_platform.h"

namespace kestrel_stm {

namespace {

// Reads the side table `name` beside the main file into `text`; false when
// there is none. One that is there but cannot be read is said, and empty.
using SideTableReader = std::function<bool(std::string_view name, std::string& text)>;

// The text of the side table `name`, or "" (and what stands for its names
// said) when there is none.
std::string SideTable(const SideTableReader& read, const std::string& main, std::string_view name,
                      std::string_view codes) {
  std::string text;
  if (!read(name, text)) {
    Problem(main, "no " + std::string(name) + " beside it: the " + std::string(codes) +
                      " codes stand for their names");
  }
  return text;
}

exchange::HfccTables SideTables(const SideTableReader& read, const std::string& main) {
  exchange::HfccTables tables;
  tables.broadcasters =
      exchange::ParseHfccNames(SideTable(read, main, "broadcas.txt", "broadcaster"), 0);
  tables.sites = exchange::ParseHfccSites(SideTable(read, main, "site.txt", "site"));
  tables.languages =
      exchange::ParseHfccNames(SideTable(read, main, "language.txt", "language"), 104);
  tables.admins =
      exchange::ParseHfccNames(SideTable(read, main, "admin.txt", "administration"), 54);
  return tables;
}

// How an entry of a zip is named in what is said: "A26.zip:a26/A26all00.TXT".
std::string EntryPath(const std::string& zip, const platform::ArchiveEntry& entry) {
  return zip + ":" + entry.name;
}

// Reads the entry at `index` of the zip at `zip` into `text`; false, and
// said, when it cannot be.
bool ReadEntry(platform::Archive& archive, const std::string& zip, std::size_t index,
               std::string& text) {
  std::string why;
  if (archive.Read(index, text, why) == platform::ArchiveStatus::kOk) return true;
  Problem(EntryPath(zip, archive.Entries()[index]), why);
  return false;
}

bool ParseSeason(const std::string& main, const std::string& text, const SideTableReader& read,
                 exchange::Schedule& schedule) {
  // A main file is never read as a zip: a zip is opened only as given.
  if (platform::StartsAsZipArchive(text)) {
    Problem(main, "is a zip, not the text of an HFCC season file");
    return false;
  }
  if (!IsScheduleOfKind(main, text, exchange::ScheduleKind::kHfcc)) return false;
  exchange::ParseHfccSeason(text, SideTables(read, main), schedule);
  return true;
}

// The season in the zip at `zip`: its main file wherever it lies in the
// zip, and the side tables in the same folder of it.
bool ReadHfccZip(const std::string& zip, exchange::Schedule& schedule, std::string& main) {
  std::unique_ptr<platform::Archive> archive;
  std::string why;
  if (tools::OpenZipArchive(zip, archive, why) != platform::ArchiveStatus::kOk) {
    Problem(zip, "cannot be read as a zip: " + why);
    return false;
  }
  std::size_t index = 0;
  if (!exchange::FindHfccMainEntry(archive->Entries(), index, why)) {
    Problem(zip, why);
    return false;
  }
  main = EntryPath(zip, archive->Entries()[index]);
  std::string text;
  if (!ReadEntry(*archive, zip, index, text)) return false;
  const SideTableReader read = [&](std::string_view name, std::string& table) {
    const std::size_t beside = exchange::EntryBeside(archive->Entries(), index, name);
    if (beside == archive->Entries().size()) return false;
    if (!ReadEntry(*archive, zip, beside, table)) table.clear();
    return true;
  };
  return ParseSeason(main, text, read, schedule);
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
    // A file that cannot be read is said when it is read whole.
    std::string head;
    exchange::ReadTextFile(given, head, 4);
    if (platform::StartsAsZipArchive(head)) return ReadHfccZip(given, schedule, main);
    folder = exchange::FolderOf(given);
  }
  std::string text;
  if (!ReadTextFile(main, text)) return false;
  const SideTableReader read = [&folder](std::string_view name, std::string& table) {
    const std::string path = exchange::FileBeside(folder, name);
    if (path.empty()) return false;
    if (!ReadTextFile(path, table)) table.clear();
    return true;
  };
  return ParseSeason(main, text, read, schedule);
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
  SayBuildReport(source, report);
  if (list.Count() == 0) Problem(source, "no entry to import");
  return WriteBuiltStations(out, list, report, static_cast<int>(schedule.entries.size()),
                            static_cast<int>(schedule.bad_lines.size()));
}

}  // namespace kestrel_stm

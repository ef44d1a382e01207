#include "exchange/commands.h"

#include <cstdio>
#include <string_view>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_filter.h"
#include "exchange/iso_date.h"
#include "exchange/merge.h"
#include "exchange/station_builder.h"
#include "exchange/station_csv.h"
#include "exchange/text_file.h"
#include "stations/station_file.h"

namespace exchange {

std::string (*StationMessageText)(std::string_view cp437) = nullptr;
std::string (*HostMessageText)(std::string_view text) = nullptr;

namespace {

std::string Shown(std::string_view cp437) {
  return StationMessageText != nullptr ? StationMessageText(cp437) : std::string(cp437);
}

std::string HostShown(std::string_view text) {
  return HostMessageText != nullptr ? HostMessageText(text) : std::string(text);
}

// One line on standard error; station text in it is already shown.
void Problem(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "kestrel-stm: %s: %s\n", HostShown(where).c_str(), HostShown(what).c_str());
}

bool ReadText(const std::string& path, std::string& text) {
  const platform::FileStatus status = ReadTextFile(path, text);
  if (status == platform::file_status::kOk) return true;
  Problem(path, stations::DescribeFileStatus(status));
  return false;
}

bool ReadList(const std::string& path, stations::StationListType& list) {
  stations::StationFileProblem problem;
  if (stations::ReadStations(path, list, problem)) return true;
  Problem(path, problem.what);
  return false;
}

bool WriteList(const std::string& path, const stations::StationListType& list) {
  stations::StationFileProblem problem;
  if (stations::WriteStations(path, list, problem)) return true;
  Problem(path, problem.what);
  return false;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The filters after the two paths; false (with the reason said) on a wrong one.
bool ParseFilters(const std::vector<std::string>& arguments, EibiFilter& filter) {
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--active") {
      filter.active_only = true;
      continue;
    }
    std::vector<std::string>* list = option == "--lang"      ? &filter.languages
                                     : option == "--target"  ? &filter.targets
                                     : option == "--itu"     ? &filter.itus
                                     : option == "--station" ? &filter.stations
                                                             : nullptr;
    if (list == nullptr && option != "--on") {
      Problem(option, "no such filter");
      return false;
    }
    if (i + 1 >= arguments.size()) {
      Problem(option, "wants a value");
      return false;
    }
    const std::string& value = arguments[++i];
    if (list != nullptr) {
      list->push_back(ToCp437(value, DetectEncoding(value)));
    } else if ((filter.on = ParseIsoDate(value)) == stations::kNoDate) {
      Problem(option, "\"" + value + "\" is not a date YYYY-MM-DD");
      return false;
    }
  }
  return true;
}

void SayBuildProblems(const std::string& csv, const EibiSchedule& schedule,
                      const BuildReport& report) {
  for (const EibiBadLine& bad : schedule.bad_lines) {
    Problem(csv, "line " + std::to_string(bad.line) + " skipped: " + Shown(bad.why));
  }
  for (const BuildReport::Renamed& renamed : report.renamed) {
    Problem(csv,
            "the station \"" + Shown(renamed.from) + "\" is named \"" + Shown(renamed.to) + "\"");
  }
  for (const BuildReport::Dropped& dropped : report.dropped) {
    Problem(Shown(dropped.station), Plural(dropped.frequencies, "frequency", "frequencies") +
                                        " dropped from hours with more than six");
  }
}

}  // namespace

int RunImportEibi(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return kCommandUsage;
  const std::string& csv = arguments[0];
  const std::string& out = arguments[1];
  EibiFilter filter;
  if (!ParseFilters(arguments, filter)) return kCommandUsage;

  std::string text;
  if (!ReadText(csv, text)) return kCommandFileProblem;
  EibiSchedule schedule;
  std::string why;
  if (!ParseEibiSchedule(text, schedule, why)) {
    Problem(csv, why);
    return kCommandFileProblem;
  }
  const int read = static_cast<int>(schedule.entries.size());
  KeepPassing(filter, schedule.entries);
  stations::StationListType list;
  BuildReport report;
  BuildStations(schedule.entries, stations::Today(), list, report);
  SayBuildProblems(csv, schedule, report);
  if (!WriteList(out, list)) return kCommandFileProblem;
  std::printf("%s: %s from %s of %d (%s skipped, %s dropped)\n", HostShown(out).c_str(),
              Plural(report.stations, "station", "stations").c_str(),
              Plural(report.entries, "entry", "entries").c_str(), read,
              Plural(static_cast<int>(schedule.bad_lines.size()), "line", "lines").c_str(),
              Plural(report.dropped_total, "frequency", "frequencies").c_str());
  return kCommandDone;
}

int RunExportCsv(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return kCommandUsage;
  stations::StationListType list;
  if (!ReadList(arguments[0], list)) return kCommandFileProblem;
  const std::string text = ExportStationsCsv(list);
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    Problem("standard output", "cannot be written");
    return kCommandFileProblem;
  }
  return kCommandDone;
}

int RunImportCsv(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return kCommandUsage;
  const std::string& csv = arguments[0];
  std::string text;
  if (!ReadText(csv, text)) return kCommandFileProblem;
  stations::StationListType list;
  CsvProblem problem;
  if (!ImportStationsCsv(text, list, problem)) {
    Problem(csv, problem.line == 0 ? problem.what
                                   : "line " + std::to_string(problem.line) + ": " + problem.what);
    return kCommandFileProblem;
  }
  if (!WriteList(arguments[1], list)) return kCommandFileProblem;
  std::printf("%s: %s\n", HostShown(arguments[1]).c_str(),
              Plural(list.Count(), "station", "stations").c_str());
  return kCommandDone;
}

int RunMerge(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return kCommandUsage;
  stations::StationListType first, second, merged;
  if (!ReadList(arguments[0], first) || !ReadList(arguments[1], second)) {
    return kCommandFileProblem;
  }
  MergeReport report;
  MergeStations(first, second, merged, report);
  if (!WriteList(arguments[2], merged)) return kCommandFileProblem;
  std::printf("%s: %s (%d kept from %s, %d replaced, %d from %s)\n",
              HostShown(arguments[2]).c_str(),
              Plural(merged.Count(), "station", "stations").c_str(), report.kept,
              HostShown(arguments[0]).c_str(), report.replaced, report.added,
              HostShown(arguments[1]).c_str());
  return kCommandDone;
}

}  // namespace exchange

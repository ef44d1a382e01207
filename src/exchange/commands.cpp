/*
 * Carries out four commands that read their input whole, build a station list or CSV text in
 * memory and put it out as the last step, so a problem found earlier leaves the output untouched.
 * The helpers report a problem themselves and hand back only a bool, which each command turns into
 * its exit code without a further message. Text shown to the user passes through two process-wide
 * function pointers, which affect only messages printed after they are set.
 */
#include "exchange/commands.h"

#include <cstdio>
#include <string_view>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_filter.h"
#include "exchange/iso_date.h"
#include "exchange/merge.h"
#include "exchange/plural.h"
#include "exchange/station_builder.h"
#include "exchange/station_csv.h"
#include "exchange/text_file.h"
#include "stations/station_file.h"

namespace exchange {

// Null means the text is shown unchanged. Both pointers are looked up again for each message, so
// they may be set at any time before a command runs.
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
  // Station text that Shown has converted goes through HostShown again here, so the host function
  // has to leave converted text readable.
  std::fprintf(stderr, "kestrel-stm: %s: %s\n", HostShown(where).c_str(), HostShown(what).c_str());
}

// A directory given as a file to read is said to be one, not that it
// cannot be opened.
bool RefuseDirectory(const std::string& path) {
  // True means refused and already reported, the opposite sense of ReadText and ReadList, where
  // true is success.
  if (!IsDirectory(path)) return false;
  Problem(path, "is a directory");
  return true;
}

bool ReadText(const std::string& path, std::string& text) {
  if (RefuseDirectory(path)) return false;
  const platform::FileStatus status = ReadTextFile(path, text);
  if (status == platform::file_status::kOk) return true;
  Problem(path, stations::DescribeFileStatus(status));
  return false;
}

bool ReadList(const std::string& path, stations::StationListType& list) {
  if (RefuseDirectory(path)) return false;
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

// A result without a station is never written: a mistyped filter or an
// empty input must not replace a collection with nothing.
bool NoStationToWrite(const std::string& out, const stations::StationListType& list) {
  if (list.Count() > 0) return false;
  Problem(out, "not written: no station to write");
  return true;
}

// The filters after the two paths; false (with the reason said) on a wrong one.
bool ParseFilters(const std::vector<std::string>& arguments, EibiFilter& filter) {
  // The first two arguments are the CSV and output paths, whose presence RunImportEibi has
  // checked.
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--active") {
      filter.active_only = true;
      continue;
    }
    // Null stands for both --on, which has no list, and an unknown option; the test after this
    // tells them apart.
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
    // Steps over the value so that the loop does not read it as an option: for CSV OUT --lang E, i
    // goes from 2 to 3 here and the loop ends at 4. The value is taken whatever it looks like,
    // even if it starts with dashes.
    const std::string& value = arguments[++i];
    if (list == &filter.stations) {
      list->push_back(ToUtf8(value, DetectEncoding(value)));  // compared in Unicode
    } else if (list != nullptr) {
      // The encoding is detected for each value by itself, so one argument in Latin-1 does not
      // change how the others are read.
      list->push_back(ToCp437(value, DetectEncoding(value)));
    } else if ((filter.on = ParseIsoDate(value)) == stations::kNoDate) {
      // The date was assigned inside the condition above, so a second --on replaces the first,
      // while the list filters gather their values.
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
  // These lines start with the station's name instead of the CSV path, since the loss concerns one
  // station and no single line of the schedule.
  for (const BuildReport::Dropped& dropped : report.dropped) {
    Problem(Shown(dropped.station), Plural(dropped.frequencies, "frequency", "frequencies") +
                                        " dropped from hours with more than six");
  }
}

// Why the filters passed no entry: each value that matches none by itself,
// or else that they match none together.
void SayWhyNoEntryPasses(const std::string& csv, const EibiFilter& filter,
                         const std::vector<EibiEntry>& entries) {
  // Without entries every filter would seem to be at fault, so the empty schedule is reported by
  // itself.
  if (entries.empty()) {
    Problem(csv, "no entry to import");
    return;
  }
  // Tested against the whole schedule, not what the filters left, which is empty at this point.
  const std::vector<UnmatchedFilter> unmatched = FiltersMatchingNothing(filter, entries);
  for (const UnmatchedFilter& u : unmatched) {
    using Kind = UnmatchedFilter::Kind;
    switch (u.kind) {
      case Kind::kLanguage:
        Problem(csv, "no entry has language " + Shown(u.value));
        break;
      case Kind::kTarget:
        Problem(csv, "no entry has target area " + Shown(u.value));
        break;
      case Kind::kItu:
        Problem(csv, "no entry has ITU code " + Shown(u.value));
        break;
      case Kind::kStation:
        // Not passed through Shown like the values above: ParseFilters kept station texts as
        // UTF-8, not code page 437.
        Problem(csv, "no entry has a station name containing \"" + u.value + "\"");
        break;
      case Kind::kActive:
        Problem(csv, "no entry is active");
        break;
      case Kind::kOn:
        Problem(csv, "no entry is on the air on " + IsoDateText(filter.on));
        break;
    }
  }
  // For example, --lang and --itu may each match some entries while no entry has both.
  if (unmatched.empty()) Problem(csv, "no entry passes all the filters together");
}

}  // namespace

int RunImportEibi(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return kCommandUsage;
  const std::string& csv = arguments[0];
  const std::string& out = arguments[1];
  EibiFilter filter;
  // Checked before any file is opened, so a mistyped option is reported even when the CSV cannot
  // be read.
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
  // Filtering works on a copy, because the full list is still needed to explain an empty result.
  std::vector<EibiEntry> passing = schedule.entries;
  KeepPassing(filter, passing);
  stations::StationListType list;
  BuildReport report;
  BuildStations(passing, stations::Today(), list, report);
  // Said before the check for an empty list, so skipped lines are reported even when nothing gets
  // written.
  SayBuildProblems(csv, schedule, report);
  if (list.Count() == 0) SayWhyNoEntryPasses(csv, filter, schedule.entries);
  // The order matters: the short circuit keeps WriteList from being called with an empty list.
  if (NoStationToWrite(out, list) || !WriteList(out, list)) return kCommandFileProblem;
  // Reached only after a successful write. The total after "of" counts the entries parsed before
  // filtering and leaves out the skipped lines, which have their own count. The temporary strings
  // behind c_str() live until the call ends.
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
  // The flush is part of the check: fwrite may only fill the stdio buffer, and a full disk or
  // closed pipe would then show up after the command had already reported success.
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
  if (NoStationToWrite(arguments[1], list) || !WriteList(arguments[1], list)) {
    return kCommandFileProblem;
  }
  std::printf("%s: %s\n", HostShown(arguments[1]).c_str(),
              Plural(list.Count(), "station", "stations").c_str());
  return kCommandDone;
}

int RunMerge(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return kCommandUsage;
  stations::StationListType first, second, merged;
  // If the first list fails the second is not read, so only one problem is reported.
  if (!ReadList(arguments[0], first) || !ReadList(arguments[1], second)) {
    return kCommandFileProblem;
  }
  MergeReport report;
  // The order of the lists decides the result, as stations of the second replace those of the
  // first; swapping them would also swap the meaning of the counts below.
  MergeStations(first, second, merged, report);
  if (NoStationToWrite(arguments[2], merged) || !WriteList(arguments[2], merged)) {
    return kCommandFileProblem;
  }
  std::printf("%s: %s (%d kept from %s, %d replaced, %d from %s)\n",
              HostShown(arguments[2]).c_str(),
              Plural(merged.Count(), "station", "stations").c_str(), report.kept,
              HostShown(arguments[0]).c_str(), report.replaced, report.added,
              HostShown(arguments[1]).c_str());
  return kCommandDone;
}

}  // namespace exchange

// import-eibi: a station file from a season's EiBi schedule, through the
// filters given; what did not fit is said, and why no entry passed when none
// did.
#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/eibi_filter.h"
#include "exchange/iso_date.h"
#include "exchange/station_builder.h"
#include "tools/kestrel_stm/built_stations.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/name_filters.h"
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {
namespace {

// The filter of the options given.
exchange::EibiFilter FilterOf(const Invocation& invocation) {
  exchange::EibiFilter filter;
  for (const OptionValue& given : invocation.options) {
    if (AddNameFilter(given, filter)) continue;
    switch (given.option->id) {
      case OptionId::kItu:
        filter.itus.push_back(
            exchange::ToCp437(given.value, exchange::DetectEncoding(given.value)));
        break;
      case OptionId::kActive:
        filter.active_only = true;
        break;
      case OptionId::kOn:
        filter.on = exchange::ParseIsoDate(given.value);
        break;
      default:  // no filter of import-eibi
        break;
    }
  }
  return filter;
}

// Why the filters passed no entry: each value that matches none by itself,
// or else that they match none together.
void SayWhyNoEntryPasses(const std::string& csv, const exchange::EibiFilter& filter,
                         const std::vector<exchange::EibiEntry>& entries) {
  if (entries.empty()) {
    Problem(csv, "no entry to import");
    return;
  }
  const std::vector<exchange::UnmatchedFilter> unmatched =
      exchange::FiltersMatchingNothing(filter, entries);
  for (const exchange::UnmatchedFilter& u : unmatched) {
    using Kind = exchange::UnmatchedFilter::Kind;
    switch (u.kind) {
      case Kind::kLanguage:
        Problem(csv, "no entry has language " + StationText(u.value));
        break;
      case Kind::kTarget:
        Problem(csv, "no entry has target area " + StationText(u.value));
        break;
      case Kind::kItu:
        Problem(csv, "no entry has ITU code " + StationText(u.value));
        break;
      case Kind::kStation:
        Problem(csv, "no entry has a station name containing \"" + u.value + "\"");
        break;
      case Kind::kActive:
        Problem(csv, "no entry is active");
        break;
      case Kind::kOn:
        Problem(csv, "no entry is on the air on " + exchange::IsoDateText(filter.on));
        break;
    }
  }
  if (unmatched.empty()) Problem(csv, "no entry passes all the filters together");
}

}  // namespace

int RunImportEibi(const Invocation& invocation) {
  const std::string& csv = invocation.paths[0];
  const std::string& out = invocation.paths[1];
  const exchange::EibiFilter filter = FilterOf(invocation);

  std::string text;
  if (!ReadTextFile(csv, text)) return kFileProblem;
  exchange::EibiSchedule schedule;
  std::string why;
  if (!exchange::ParseEibiSchedule(text, schedule, why)) {
    Problem(csv, why);
    return kFileProblem;
  }
  const int read = static_cast<int>(schedule.entries.size());
  exchange::KeepPassing(filter, schedule.entries);
  stations::StationListType list;
  exchange::BuildReport report;
  exchange::BuildStations(schedule.entries, stations::Today(), list, report);
  SaySkippedLines(csv, schedule);
  SayBuildReport(csv, report);
  if (list.Count() == 0) {
    // Which filter matched nothing is told from every entry the schedule
    // holds: the text is parsed again, as it parsed the first time.
    exchange::EibiSchedule whole;
    exchange::ParseEibiSchedule(text, whole, why);
    SayWhyNoEntryPasses(csv, filter, whole.entries);
  }
  return WriteBuiltStations(out, list, report, read, static_cast<int>(schedule.bad_lines.size()));
}

}  // namespace kestrel_stm

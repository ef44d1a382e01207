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
#include "tools/kestrel_stm/skipped_lines.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {
namespace {

// The filter of the options given. Codes are compared in code page 437, as
// the entries keep them; a part of a name in Unicode.
exchange::EibiFilter FilterOf(const Invocation& invocation) {
  exchange::EibiFilter filter;
  for (const OptionValue& given : invocation.options) {
    const std::string& value = given.value;
    const exchange::SourceEncoding encoding = exchange::DetectEncoding(value);
    switch (given.option->id) {
      case OptionId::kLanguage:
        filter.languages.push_back(exchange::ToCp437(value, encoding));
        break;
      case OptionId::kTarget:
        filter.targets.push_back(exchange::ToCp437(value, encoding));
        break;
      case OptionId::kItu:
        filter.itus.push_back(exchange::ToCp437(value, encoding));
        break;
      case OptionId::kStation:
        filter.stations.push_back(exchange::ToUtf8(value, encoding));
        break;
      case OptionId::kActive:
        filter.active_only = true;
        break;
      case OptionId::kOn:
        filter.on = exchange::ParseIsoDate(value);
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
  return WriteBuiltStations(out, list, report, read,
                            static_cast<int>(schedule.bad_lines.size()));
}

}  // namespace kestrel_stm

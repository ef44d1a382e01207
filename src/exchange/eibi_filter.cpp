#include "exchange/eibi_filter.h"

#include <algorithm>
#include <string_view>

#include "exchange/ascii_case.h"

namespace exchange {
namespace {

// `field` is `wanted` or holds it as one of its comma-separated items.
bool HasItem(std::string_view field, std::string_view wanted) {
  for (;;) {
    const std::size_t comma = field.find(',');
    if (SameIgnoringCase(field.substr(0, comma), wanted)) return true;
    if (comma == field.npos) return false;
    field.remove_prefix(comma + 1);
  }
}

template <typename Match>
bool AnyOf(const std::vector<std::string>& wanted, Match match) {
  return wanted.empty() || std::any_of(wanted.begin(), wanted.end(), match);
}

}  // namespace

bool Passes(const EibiFilter& filter, const EibiEntry& entry) {
  if (filter.active_only && entry.persistence == kInactivePersistence) return false;
  if (filter.on != stations::kNoDate &&
      (!DayRuleIncludes(entry.days, filter.on) ||
       !WithinStartStop(entry.start_date, entry.stop_date, filter.on))) {
    return false;
  }
  return AnyOf(filter.languages,
               [&](const std::string& w) { return HasItem(entry.language, w); }) &&
         AnyOf(filter.targets,
               [&](const std::string& w) { return SameIgnoringCase(entry.target, w); }) &&
         AnyOf(filter.itus, [&](const std::string& w) { return SameIgnoringCase(entry.itu, w); }) &&
         AnyOf(filter.stations,
               [&](const std::string& w) { return ContainsIgnoringCase(entry.station, w); });
}

void KeepPassing(const EibiFilter& filter, std::vector<EibiEntry>& entries) {
  std::erase_if(entries, [&](const EibiEntry& entry) { return !Passes(filter, entry); });
}

}  // namespace exchange

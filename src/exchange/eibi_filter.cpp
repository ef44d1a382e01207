#include "exchange/eibi_filter.h"

#include <algorithm>
#include <string_view>

#include "exchange/unicode_case.h"
#include "platform/letters.h"

namespace exchange {
namespace {

// `field` is `wanted` or holds it as one of its comma-separated items.
bool HasItem(std::string_view field, std::string_view wanted) {
  // "E,F" is tried as "E", then as "F". Whole items are compared, so a wanted "E" does not match
  // an item that merely contains it.
  for (;;) {
    const std::size_t comma = field.find(',');
    if (platform::SameIgnoringCase(field.substr(0, comma), wanted)) return true;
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
  if (filter.active_only && IsInactive(entry.persistence)) return false;
  if (filter.on != stations::kNoDate && DayAnswer(AirRuleOf(entry), filter.on) != OnAir::kYes) {
    return false;
  }
  return AnyOf(filter.languages,
               [&](const std::string& w) { return HasItem(entry.language, w); }) &&
         AnyOf(filter.targets,
               [&](const std::string& w) { return platform::SameIgnoringCase(entry.target, w); }) &&
         AnyOf(filter.itus,
               [&](const std::string& w) { return platform::SameIgnoringCase(entry.itu, w); }) &&
         AnyOf(filter.stations,
               [&](const std::string& w) { return ContainsFoldingCase(entry.station_text, w); });
}

void KeepPassing(const EibiFilter& filter, std::vector<EibiEntry>& entries) {
  std::erase_if(entries, [&](const EibiEntry& entry) { return !Passes(filter, entry); });
}

std::vector<UnmatchedFilter> FiltersMatchingNothing(const EibiFilter& filter,
                                                    const std::vector<EibiEntry>& entries) {
  std::vector<UnmatchedFilter> unmatched;
  // `alone` holds a single criterion and leaves the rest at their defaults, which pass everything.
  // Values that each match some entry, but never the same one, are therefore not reported.
  auto check = [&](UnmatchedFilter::Kind kind, const std::string& value, const EibiFilter& alone) {
    const bool none = std::none_of(entries.begin(), entries.end(),
                                   [&](const EibiEntry& entry) { return Passes(alone, entry); });
    if (none) unmatched.push_back({kind, value});
  };
  using Kind = UnmatchedFilter::Kind;
  for (const std::string& v : filter.languages) check(Kind::kLanguage, v, {.languages = {v}});
  for (const std::string& v : filter.targets) check(Kind::kTarget, v, {.targets = {v}});
  for (const std::string& v : filter.itus) check(Kind::kItu, v, {.itus = {v}});
  for (const std::string& v : filter.stations) check(Kind::kStation, v, {.stations = {v}});
  if (filter.active_only) check(Kind::kActive, "", {.active_only = true});
  if (filter.on != stations::kNoDate) check(Kind::kOn, "", {.on = filter.on});
  return unmatched;
}

}  // namespace exchange

#include "exchange/schedule_on_air.h"

#include <algorithm>
#include <string_view>

#include "exchange/itu_countries.h"
#include "exchange/schedule_rule.h"
#include "exchange/unicode_case.h"
#include "platform/letters.h"

namespace exchange {
namespace {

constexpr double kEdgeSlack = 0.001;

// `field` holds `wanted` as one of its items, separated by commas or blanks.
bool HasItem(std::string_view field, std::string_view wanted) {
  if (platform::SameIgnoringCase(field, wanted)) return true;
  while (!field.empty()) {
    const std::size_t end = std::min(field.find_first_of(", "), field.size());
    if (end > 0 && platform::SameIgnoringCase(field.substr(0, end), wanted)) return true;
    field.remove_prefix(std::min(end + 1, field.size()));
  }
  return false;
}

template <typename Match>
bool AnyOf(const std::vector<std::string>& wanted, Match match) {
  return wanted.empty() || std::any_of(wanted.begin(), wanted.end(), match);
}

}  // namespace

std::uint8_t SourceOf(ScheduleSource source) {
  switch (source) {
    case ScheduleSource::kEibi:
      return kFromEibi;
    case ScheduleSource::kHfcc:
      return kFromHfcc;
    case ScheduleSource::kAoki:
      return kFromAoki;
  }
  return 0;
}

ScheduleEntriesOnAir::ScheduleEntriesOnAir(const std::vector<ScheduleEntry>& entries)
    : entries_(entries) {
  rules_.reserve(entries.size());
  for (const ScheduleEntry& entry : entries) rules_.push_back(AirRuleOf(entry));
}

void ScheduleEntriesOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                                   std::vector<OnAirLine>& lines) const {
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const ScheduleEntry& entry = entries_[i];
    if (entry.khz < filter.low_khz - kEdgeSlack || entry.khz > filter.high_khz + kEdgeSlack) {
      continue;
    }
    const OnAir answer = HourAnswer(rules_[i], slot.day, slot.hour);
    if (answer == OnAir::kNo || (filter.maybe_only && answer == OnAir::kYes)) continue;
    const std::string_view named = CountryOfItu(entry.country_code);
    const std::string_view country = named.empty() ? std::string_view(entry.country) : named;
    const bool passes =
        AnyOf(filter.stations,
              [&](const std::string& part) { return ContainsFoldingCase(entry.station, part); }) &&
        AnyOf(filter.countries,
              [&](const std::string& part) {
                return ContainsFoldingCase(country, part) ||
                       platform::SameIgnoringCase(entry.country_code, part);
              }) &&
        AnyOf(filter.languages,
              [&](const std::string& code) {
                return HasItem(entry.language_code, code) || HasItem(entry.language, code);
              }) &&
        AnyOf(filter.targets, [&](const std::string& area) { return HasItem(entry.target, area); });
    if (!passes) continue;
    OnAirLine& line = lines.emplace_back(
        OnAirLine{slot, entry.khz, entry.station, country, entry.language, entry.target, 0,
                  answer == OnAir::kMaybe, SourceOf(entry.source), entry.station_code, entry.site});
    if (entry.has_coordinates) {
      line.has_coordinates = true;
      line.latitude = entry.latitude;
      line.longitude = entry.longitude;
    }
  }
}

}  // namespace exchange

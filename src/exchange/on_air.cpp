#include "exchange/on_air.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "exchange/eibi_days.h"
#include "exchange/eibi_filter.h"
#include "exchange/itu_countries.h"
#include "exchange/station_builder.h"
#include "exchange/unicode_case.h"
#include "platform/cp437.h"
#include "platform/letters.h"

namespace exchange {
namespace {

// Frequencies are kept to two decimals, which a double holds only nearly:
// a frequency this close to an edge of a range is taken to lie on it.
constexpr double kEdgeSlack = 0.001;

bool WithinRange(double khz, double low, double high) {
  return khz >= low - kEdgeSlack && khz <= high + kEdgeSlack;
}

template <typename Match>
bool AnyOf(const std::vector<std::string>& wanted, Match match) {
  return wanted.empty() || std::any_of(wanted.begin(), wanted.end(), match);
}

bool Contains(const std::vector<std::string>& parts, const std::string& text_utf8) {
  return AnyOf(parts,
               [&](const std::string& part) { return ContainsFoldingCase(text_utf8, part); });
}

// A frequency in whole hundredths of a kHz, the step the schedules keep.
long long Hundredths(double khz) {
  return std::llround(khz * 100);
}

auto TextKey(const OnAirLine& line) {
  return std::tie(line.station, line.country, line.language, line.target);
}

// Sorts one hour's lines onto `out` by frequency, then by their texts,
// without the repeated ones. An hour of a big file holds tens of thousands
// of lines on a few thousand frequencies: they are ordered by the number
// first, through a small key of each, and only the few lines of each
// frequency by their texts.
void AppendSorted(const std::vector<OnAirLine>& hour, std::vector<OnAirLine>& out) {
  std::vector<std::pair<long long, std::uint32_t>> keys;
  keys.reserve(hour.size());
  for (std::uint32_t i = 0; i < hour.size(); ++i) keys.emplace_back(Hundredths(hour[i].khz), i);
  std::sort(keys.begin(), keys.end());
  const auto by_text = [&hour](const auto& a, const auto& b) {
    return TextKey(hour[a.second]) < TextKey(hour[b.second]);
  };
  out.reserve(out.size() + hour.size());
  for (auto run = keys.begin(); run != keys.end();) {
    const auto end =
        std::find_if(run, keys.end(), [&](const auto& k) { return k.first != run->first; });
    std::sort(run, end, by_text);
    for (auto k = run; k != end; ++k) {
      if (k == run || TextKey(hour[k->second]) != TextKey(hour[(k - 1)->second])) {
        out.push_back(hour[k->second]);
      }
    }
    run = end;
  }
}

// The day an entry on the air in `slot` began: the day before for the part
// of a run past midnight.
stations::DayNumber DayBegun(const EibiEntry& entry, HourSlot slot) {
  const bool past_midnight = entry.end_minute <= entry.start_minute;
  if (past_midnight && slot.hour * 60 < entry.end_minute) return slot.day - 1;
  return slot.day;
}

}  // namespace

HourSlot HoursFrom(HourSlot slot, int hours) {
  const int total = slot.hour + hours;
  const int days = total >= 0 ? total / 24 : -((23 - total) / 24);
  HourSlot moved;
  moved.hour = total - 24 * days;
  moved.day = slot.day == stations::kNoDate ? slot.day : slot.day + days;
  return moved;
}

void StationFileOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                               std::vector<OnAirLine>& lines) const {
  for (const stations::Station* s = list_.First(); s != nullptr; s = list_.Next(s)) {
    const bool by_name = !filter.stations.empty() || !filter.countries.empty();
    if (by_name && (!Contains(filter.stations, platform::Cp437TextToUtf8(s->Name.View())) ||
                    !Contains(filter.countries, platform::Cp437TextToUtf8(s->Country.View())))) {
      continue;
    }
    for (int column = 1; column <= stations::kFrequencySlots; ++column) {
      const stations::Real6& cell = s->Grid.At(slot.hour, column);
      if (cell.IsZero()) continue;  // an empty cell
      const double khz = cell.ToDouble();
      if (!WithinRange(khz, filter.low_khz, filter.high_khz)) continue;
      lines.push_back({slot, khz, s->Name.View(), s->Country.View(), {}, {}, 0});
    }
  }
}

void EibiOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                        std::vector<OnAirLine>& lines) const {
  // The entries' own filter for what they say of themselves; the country
  // is the name their ITU code stands for, as the imported Station's.
  const EibiFilter own{.languages = filter.languages,
                       .targets = filter.targets,
                       .stations = filter.stations,
                       .active_only = true};
  for (const EibiEntry& entry : entries_) {
    if ((HoursOnAir(entry.start_minute, entry.end_minute) >> slot.hour & 1) == 0) continue;
    if (!WithinRange(entry.khz, filter.low_khz, filter.high_khz)) continue;
    const stations::DayNumber begun = DayBegun(entry, slot);
    if (!DayRuleIncludes(entry.days, begun) ||
        !WithinStartStop(entry.start_date, entry.stop_date, begun)) {
      continue;
    }
    const std::string_view named = CountryOfItu(entry.itu);
    const std::string_view country = named.empty() ? std::string_view(entry.itu) : named;
    if (!Passes(own, entry) || !AnyOf(filter.countries, [&](const std::string& part) {
          return ContainsFoldingCase(country, part) || platform::SameIgnoringCase(entry.itu, part);
        })) {
      continue;
    }
    lines.push_back({slot, entry.khz, entry.station, country, entry.language, entry.target, 0});
  }
}

std::vector<OnAirLine> OnAirFrom(const OnAirSchedule& schedule, HourSlot first, int next_hours,
                                 const OnAirFilter& filter) {
  std::vector<OnAirLine> out;
  for (int h = 0; h <= next_hours; ++h) {
    std::vector<OnAirLine> hour;
    schedule.Collect(HoursFrom(first, h), filter, hour);
    AppendSorted(hour, out);
  }
  return out;
}

WhatsOnAnswer WhatsOn(const OnAirSchedule& schedule, double khz, double tolerance, HourSlot slot,
                      const OnAirFilter& filter) {
  OnAirFilter near = filter;
  near.low_khz = std::max(filter.low_khz, khz - tolerance);
  near.high_khz = std::min(filter.high_khz, khz + tolerance);
  WhatsOnAnswer answer;
  // The hour asked, then one hour before and after it, then two, ... to the
  // hour opposite on the clock, which is both twelve hours before and after.
  for (int away = 0; away <= 12 && answer.lines.empty(); ++away) {
    const int sides = away == 0 || away == 12 ? 1 : 2;
    for (int side = 0; side < sides; ++side) {
      const int hours = side == 0 ? -away : away;
      std::vector<OnAirLine> hour;
      schedule.Collect(HoursFrom(slot, hours), near, hour);
      std::vector<OnAirLine> sorted;
      AppendSorted(hour, sorted);
      std::stable_sort(sorted.begin(), sorted.end(), [khz](const OnAirLine& a, const OnAirLine& b) {
        return Hundredths(std::fabs(a.khz - khz)) < Hundredths(std::fabs(b.khz - khz));
      });
      for (OnAirLine& line : sorted) {
        line.hours_away = hours;
        answer.lines.push_back(std::move(line));
      }
    }
    answer.around = away > 0;
  }
  if (answer.lines.empty()) answer.around = false;
  return answer;
}

}  // namespace exchange

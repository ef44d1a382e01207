#include "exchange/frequency_index.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "exchange/itu_countries.h"
#include "platform/cp437.h"

namespace exchange {
namespace {

// Frequencies are kept to two decimals, which a double holds only nearly:
// a frequency this close to an edge of a range is taken to lie on it.
constexpr double kEdgeSlack = 0.001;

long long Hundredths(double khz) {
  return std::llround(khz * 100);
}

// "0530" for minute 330 of the day; 1440 is "2400".
std::string ClockText(int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d", minute / 60 % 25, minute % 60);
  return text;
}

bool SameBroadcast(const FrequencyIndex& index, const FollowLine& a, const FollowLine& b) {
  if (Hundredths(a.entry->khz) != Hundredths(b.entry->khz)) return false;
  const BroadcastTexts& x = index.TextsOf(*a.entry);
  const BroadcastTexts& y = index.TextsOf(*b.entry);
  return std::tie(x.station, x.language, x.target) == std::tie(y.station, y.language, y.target);
}

// Drops the later of two lines of one broadcast; the certain one of two is
// kept, as `lines` are ordered certain first.
void DropRepeated(const FrequencyIndex& index, std::vector<FollowLine>& lines) {
  std::vector<FollowLine> kept;
  kept.reserve(lines.size());
  for (const FollowLine& line : lines) {
    const bool seen = std::any_of(kept.begin(), kept.end(), [&](const FollowLine& k) {
      return SameBroadcast(index, k, line);
    });
    if (!seen) kept.push_back(line);
  }
  lines = std::move(kept);
}

}  // namespace

void FrequencyIndex::AddStation(const stations::Station& s) {
  const auto texts = static_cast<std::uint32_t>(texts_.size());
  bool kept = false;
  const std::size_t first = entries_.size();
  for (int hour = 0; hour < 24; ++hour) {
    for (int column = 1; column <= stations::kFrequencySlots; ++column) {
      const stations::Real6& cell = s.Grid.At(hour, column);
      if (cell.IsZero()) continue;  // an empty cell
      const double khz = cell.ToDouble();
      // The Station's frequency of another hour: the same broadcast.
      auto same = std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(first),
                               entries_.end(), [&](const FrequencyEntry& e) {
                                 return Hundredths(e.khz) == Hundredths(khz);
                               });
      if (same == entries_.end()) {
        entries_.push_back({khz, texts, 0, false, {}});
        same = entries_.end() - 1;
      }
      same->hours |= std::uint32_t{1} << hour;
      kept = true;
    }
  }
  if (!kept) return;
  texts_.push_back({platform::Cp437TextToUtf8(s.Name.View()),
                    platform::Cp437TextToUtf8(s.Country.View()),
                    {},
                    {}});
}

void FrequencyIndex::AddEibi(const EibiEntry& entry) {
  const AirRule rule = AirRuleOf(entry);
  if (IsInactive(rule.persistence)) return;
  const std::string_view named = CountryOfItu(entry.itu);
  const auto texts = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back({entry.station_text, named.empty() ? entry.itu_text : std::string(named),
                    entry.language_text, entry.target_text});
  entries_.push_back({entry.khz, texts, 0, true, rule});
}

void FrequencyIndex::Finish() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const FrequencyEntry& a, const FrequencyEntry& b) { return a.khz < b.khz; });
}

std::span<const FrequencyEntry> FrequencyIndex::Between(double low_khz, double high_khz) const {
  const auto low = std::lower_bound(
      entries_.begin(), entries_.end(), low_khz - kEdgeSlack,
      [](const FrequencyEntry& e, double khz) { return e.khz < khz; });
  const auto high =
      std::upper_bound(low, entries_.end(), high_khz + kEdgeSlack,
                       [](double khz, const FrequencyEntry& e) { return khz < e.khz; });
  return {low, high};
}

OnAir EntryAnswer(const FrequencyEntry& entry, stations::DayNumber day, int hour) {
  if (entry.eibi) return HourAnswer(entry.rule, day, hour);
  return (entry.hours >> hour & 1) != 0 ? OnAir::kYes : OnAir::kNo;
}

std::string EntryHours(const FrequencyEntry& entry) {
  if (entry.eibi) {
    return ClockText(entry.rule.start_minute) + "-" + ClockText(entry.rule.end_minute);
  }
  constexpr std::uint32_t kAllDay = (std::uint32_t{1} << 24) - 1;
  if (entry.hours == kAllDay) return "0000-2400";
  auto on = [&](int hour) { return (entry.hours >> ((hour + 24) % 24) & 1) != 0; };
  // Spans are read from an hour off the air, so one across midnight is one.
  int start = 0;
  while (on(start)) ++start;
  std::string text;
  for (int h = start; h < start + 24; ++h) {
    if (!on(h) || on(h - 1)) continue;
    int end = h;
    while (on(end)) ++end;
    if (!text.empty()) text += ',';
    text += ClockText(h % 24 * 60) + "-" + ClockText(end % 24 == 0 ? 1440 : end % 24 * 60);
  }
  return text;
}

FollowAnswer Follow(const FrequencyIndex& index, double khz, double tolerance, HourSlot slot) {
  FollowAnswer answer;
  for (const FrequencyEntry& entry : index.Between(khz - tolerance, khz + tolerance)) {
    const double away = std::fabs(entry.khz - khz);
    const OnAir now = EntryAnswer(entry, slot.day, slot.hour);
    if (now != OnAir::kNo) {
      answer.now.push_back({&entry, away, now == OnAir::kMaybe, slot.hour});
      continue;
    }
    for (int hour = slot.hour + 1; hour < 24; ++hour) {
      const OnAir later = EntryAnswer(entry, slot.day, hour);
      if (later == OnAir::kNo) continue;
      answer.next.push_back({&entry, away, later == OnAir::kMaybe, hour});
      break;
    }
  }
  auto nearest = [&](const FollowLine& a, const FollowLine& b) {
    if (Hundredths(a.away_khz) != Hundredths(b.away_khz)) return a.away_khz < b.away_khz;
    if (Hundredths(a.entry->khz) != Hundredths(b.entry->khz)) return a.entry->khz < b.entry->khz;
    return index.TextsOf(*a.entry).station < index.TextsOf(*b.entry).station;
  };
  std::stable_sort(answer.now.begin(), answer.now.end(),
                   [&](const FollowLine& a, const FollowLine& b) {
                     if (a.maybe != b.maybe) return !a.maybe;
                     return nearest(a, b);
                   });
  std::stable_sort(answer.next.begin(), answer.next.end(),
                   [&](const FollowLine& a, const FollowLine& b) {
                     if (a.from_hour != b.from_hour) return a.from_hour < b.from_hour;
                     if (a.maybe != b.maybe) return !a.maybe;
                     return nearest(a, b);
                   });
  DropRepeated(index, answer.now);
  DropRepeated(index, answer.next);
  // A broadcast on the air now that another entry gives again later is no
  // news.
  std::erase_if(answer.next, [&](const FollowLine& line) {
    return std::any_of(answer.now.begin(), answer.now.end(),
                       [&](const FollowLine& on) { return SameBroadcast(index, on, line); });
  });
  return answer;
}

}  // namespace exchange

#include "exchange/on_air.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "exchange/ascii_text.h"
#include "exchange/eibi_filter.h"
#include "exchange/itu_countries.h"
#include "exchange/on_air_rule.h"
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

// The first eight bytes of a text as one number, zeros after a shorter
// one: two texts whose numbers differ are in the order of their numbers.
std::uint64_t Prefix(std::string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = prefix << 8 | (i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  }
  return prefix;
}

// Sorts one hour's lines in place by frequency, then by their texts, and
// drops the repeated ones. An hour of a big file holds tens of thousands of
// lines: they are ordered through a small key of each (the frequency in
// hundredths and the start of the station's name, which tell most lines
// apart without reading their texts), and then moved once each into their
// places, without a second copy of the hour.
void SortHour(std::vector<OnAirLine>& hour) {
  struct Key {
    long long hundredths;
    std::uint64_t prefix;
    std::uint32_t line;
  };
  std::vector<Key> keys;
  keys.reserve(hour.size());
  for (std::uint32_t i = 0; i < hour.size(); ++i) {
    keys.push_back({Hundredths(hour[i].khz), Prefix(hour[i].station), i});
  }
  std::sort(keys.begin(), keys.end(), [&hour](const Key& a, const Key& b) {
    if (a.hundredths != b.hundredths) return a.hundredths < b.hundredths;
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const auto order = TextKey(hour[a.line]) <=> TextKey(hour[b.line]);
    if (order != 0) return order < 0;
    // The certain line of two the same is the one kept.
    if (hour[a.line].maybe != hour[b.line].maybe) return !hour[a.line].maybe;
    return a.line < b.line;
  });
  // Place i takes the line keys[i] names: each cycle of places is followed
  // once, its first line held aside.
  std::vector<bool> placed(hour.size(), false);
  for (std::uint32_t start = 0; start < hour.size(); ++start) {
    if (placed[start]) continue;
    OnAirLine held = hour[start];
    std::uint32_t place = start;
    for (;;) {
      placed[place] = true;
      const std::uint32_t from = keys[place].line;
      if (from == start) break;
      hour[place] = hour[from];
      place = from;
    }
    hour[place] = held;
  }
  // A repeated line goes; what sources it came from stay with the one kept.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hour.size(); ++i) {
    if (kept > 0 && Hundredths(hour[kept - 1].khz) == Hundredths(hour[i].khz) &&
        TextKey(hour[kept - 1]) == TextKey(hour[i])) {
      hour[kept - 1].sources |= hour[i].sources;
      continue;
    }
    if (kept != i) hour[kept] = hour[i];
    ++kept;
  }
  hour.resize(kept);
}

// `into` takes on `other`, the same broadcast from another source: its
// sources, its certainty, and the texts and site `into` lacks.
void TakeOn(OnAirLine& into, const OnAirLine& other) {
  into.sources |= other.sources;
  into.maybe = into.maybe && other.maybe;
  for (auto field : {&OnAirLine::country, &OnAirLine::language, &OnAirLine::target,
                     &OnAirLine::station_code, &OnAirLine::site}) {
    if ((into.*field).empty()) into.*field = other.*field;
  }
  if (!into.has_coordinates && other.has_coordinates) {
    into.has_coordinates = true;
    into.latitude = other.latitude;
    into.longitude = other.longitude;
  }
}

// One broadcast that schedules of different sources give on one frequency
// is one line: the lines of `hour`, sorted by frequency, taken on by the
// first of theirs.
void MergeSources(std::vector<OnAirLine>& hour) {
  std::vector<bool> gone(hour.size(), false);
  bool any = false;
  for (std::size_t first = 0; first < hour.size();) {
    std::size_t end = first + 1;
    while (end < hour.size() && Hundredths(hour[end].khz) == Hundredths(hour[first].khz)) ++end;
    for (std::size_t i = first; i + 1 < end; ++i) {
      if (gone[i] || hour[i].sources == 0) continue;
      for (std::size_t j = i + 1; j < end; ++j) {
        if (gone[j] || hour[j].sources == 0 || (hour[i].sources & hour[j].sources) != 0) continue;
        if (!SameBroadcaster(hour[i], hour[j])) continue;
        TakeOn(hour[i], hour[j]);
        gone[j] = any = true;
      }
    }
    first = end;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < hour.size(); ++i) {
    if (gone[i]) continue;
    if (kept != i) hour[kept] = hour[i];
    ++kept;
  }
  hour.resize(kept);
}

// A name as SameBroadcaster compares it: its ASCII spelling's letters and
// digits, small.
std::string NameKey(std::string_view name) {
  std::string key;
  for (const char c : AsciiSpelling(name)) {
    if (platform::IsLetter(c) || platform::IsDigit(c)) key += platform::LowerLetter(c);
  }
  return key;
}

bool Matches(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  return shorter == longer || (shorter.size() >= 3 && longer.starts_with(shorter));
}

// Only the lines the filter's distance keeps: after the sources are
// merged, so that a line takes the site of any source that gives one.
void KeepWithin(const OnAirFilter& filter, std::vector<OnAirLine>& hour) {
  if (filter.within_km < 0) return;
  std::erase_if(hour, [&](const OnAirLine& line) {
    return !line.has_coordinates ||
           DistanceKm(filter.listener, {line.latitude, line.longitude}) > filter.within_km;
  });
}

// The lines maybe on the air after those certainly, each kept in its order.
void PutMaybeLast(std::vector<OnAirLine>& hour) {
  std::stable_partition(hour.begin(), hour.end(), [](const OnAirLine& l) { return !l.maybe; });
}

// The station's name and country pass the filter's.
bool PassesNames(const OnAirFilter& filter, std::string_view name, std::string_view country) {
  if (filter.stations.empty() && filter.countries.empty()) return true;
  return Contains(filter.stations, platform::Cp437TextToUtf8(name)) &&
         Contains(filter.countries, platform::Cp437TextToUtf8(country));
}

// What WhatsOn asks each hour: `filter` narrowed to `tolerance` kHz around `khz`.
OnAirFilter NearFilter(const OnAirFilter& filter, double khz, double tolerance) {
  OnAirFilter near = filter;
  near.low_khz = std::max(filter.low_khz, khz - tolerance);
  near.high_khz = std::min(filter.high_khz, khz + tolerance);
  return near;
}

}  // namespace

std::string SourcesText(std::uint8_t sources) {
  static constexpr std::string_view kNames[] = {"STM", "EiBi", "HFCC", "Aoki"};
  std::string text;
  for (std::size_t bit = 0; bit < std::size(kNames); ++bit) {
    if ((sources >> bit & 1) == 0) continue;
    if (!text.empty()) text += '+';
    text += kNames[bit];
  }
  return text;
}

bool SameBroadcaster(const OnAirLine& a, const OnAirLine& b) {
  return SameBroadcaster(a.station, a.station_code, b.station, b.station_code);
}

bool SameBroadcaster(std::string_view station_a, std::string_view code_a,
                     std::string_view station_b, std::string_view code_b) {
  return SameBroadcasterKeys(NameKey(station_a), NameKey(code_a), NameKey(station_b),
                             NameKey(code_b));
}

std::string BroadcasterKey(std::string_view name) {
  return NameKey(name);
}

bool SameBroadcasterKeys(const std::string& name_a, const std::string& code_a,
                         const std::string& name_b, const std::string& code_b) {
  return Matches(name_a, name_b) || (!code_a.empty() && code_a == name_b) ||
         (!code_b.empty() && code_b == name_a);
}

HourSlot HoursFrom(HourSlot slot, int hours) {
  const int total = slot.hour + hours;
  const int days = total >= 0 ? total / 24 : -((23 - total) / 24);
  HourSlot moved;
  moved.hour = total - 24 * days;
  moved.day = slot.day == stations::kNoDate ? slot.day : slot.day + days;
  return moved;
}

StationCellsOnAir StationCellsOnAir::ForOnAirFrom(HourSlot first, int next_hours,
                                                  const OnAirFilter& filter) {
  std::uint32_t hours = 0;
  for (int h = 0; h <= next_hours; ++h) hours |= std::uint32_t{1} << HoursFrom(first, h).hour;
  return StationCellsOnAir(hours, filter.low_khz, filter.high_khz);
}

StationCellsOnAir StationCellsOnAir::ForWhatsOn(double khz, double tolerance,
                                                const OnAirFilter& filter) {
  const OnAirFilter near = NearFilter(filter, khz, tolerance);
  return StationCellsOnAir((std::uint32_t{1} << 24) - 1, near.low_khz, near.high_khz);
}

void StationCellsOnAir::Add(const stations::Station& s) {
  const auto station = static_cast<std::uint32_t>(stations_.size());
  bool kept = false;
  for (int hour = 0; hour < 24; ++hour) {
    if ((hours_ >> hour & 1) == 0) continue;
    for (int column = 1; column <= stations::kFrequencySlots; ++column) {
      const stations::Real6& cell = s.Grid.At(hour, column);
      if (cell.IsZero()) continue;  // an empty cell
      const double khz = cell.ToDouble();
      if (!WithinRange(khz, low_khz_, high_khz_)) continue;
      cells_[hour].push_back({khz, station});
      kept = true;
    }
  }
  if (!kept) return;
  const std::string_view name = s.Name.View(), country = s.Country.View();
  stations_.push_back({static_cast<std::uint32_t>(texts_.size()),
                       static_cast<std::uint8_t>(name.size()),
                       static_cast<std::uint8_t>(country.size())});
  texts_ += name;
  texts_ += country;
}

void StationCellsOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                                std::vector<OnAirLine>& lines) const {
  lines.reserve(lines.size() + cells_[slot.hour].size());
  // A station's cells of an hour follow each other: its names are looked
  // at once for them all.
  std::uint32_t station = UINT32_MAX;
  bool passes = false;
  std::string_view name, country;
  for (const Cell& cell : cells_[slot.hour]) {
    if (cell.station != station) {
      station = cell.station;
      const Texts& texts = stations_[station];
      name = std::string_view(texts_).substr(texts.at, texts.name_size);
      country = std::string_view(texts_).substr(texts.at + texts.name_size, texts.country_size);
      passes = PassesNames(filter, name, country);
    }
    if (!passes || !WithinRange(cell.khz, filter.low_khz, filter.high_khz)) continue;
    if (filter.maybe_only) continue;  // a station file's hours are certain
    // A station file has no languages, target areas or sites.
    if (!filter.languages.empty() || !filter.targets.empty() || filter.within_km >= 0) continue;
    lines.push_back({slot, cell.khz, name, country, {}, {}, 0, false, kFromStationFile});
  }
}

EibiOnAir::EibiOnAir(const std::vector<EibiEntry>& entries) : entries_(entries) {
  rules_.reserve(entries.size());
  for (const EibiEntry& entry : entries) rules_.push_back(AirRuleOf(entry));
}

void EibiOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                        std::vector<OnAirLine>& lines) const {
  // The entries' own filter for what they say of themselves; the country
  // is the name their ITU code stands for, as the imported Station's.
  const EibiFilter own{.languages = filter.languages,
                       .targets = filter.targets,
                       .stations = filter.stations,
                       .active_only = true};
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const EibiEntry& entry = entries_[i];
    if (!WithinRange(entry.khz, filter.low_khz, filter.high_khz)) continue;
    const OnAir answer = HourAnswer(rules_[i], slot.day, slot.hour);
    if (answer == OnAir::kNo || (filter.maybe_only && answer == OnAir::kYes)) continue;
    const std::string_view named = CountryOfItu(entry.itu);
    const std::string_view country = named.empty() ? std::string_view(entry.itu_text) : named;
    if (!Passes(own, entry) || !AnyOf(filter.countries, [&](const std::string& part) {
          return ContainsFoldingCase(country, part) || platform::SameIgnoringCase(entry.itu, part);
        })) {
      continue;
    }
    lines.push_back({slot, entry.khz, entry.station_text, country, entry.language_text,
                     entry.target_text, 0, answer == OnAir::kMaybe, kFromEibi});
  }
}

std::vector<OnAirLine> OnAirFrom(const OnAirSchedule& schedule, HourSlot first, int next_hours,
                                 const OnAirFilter& filter) {
  std::vector<OnAirLine> out;
  for (int h = 0; h <= next_hours; ++h) {
    std::vector<OnAirLine> hour;
    schedule.Collect(HoursFrom(first, h), filter, hour);
    SortHour(hour);
    MergeSources(hour);
    KeepWithin(filter, hour);
    PutMaybeLast(hour);
    if (out.empty()) {
      out = std::move(hour);
    } else {
      out.insert(out.end(), hour.begin(), hour.end());
    }
  }
  return out;
}

WhatsOnAnswer WhatsOn(const OnAirSchedule& schedule, double khz, double tolerance, HourSlot slot,
                      const OnAirFilter& filter) {
  const OnAirFilter near = NearFilter(filter, khz, tolerance);
  WhatsOnAnswer answer;
  // The hour asked, then one hour before and after it, then two, ... to the
  // hour opposite on the clock, which is both twelve hours before and after.
  for (int away = 0; away <= 12 && answer.lines.empty(); ++away) {
    const int sides = away == 0 || away == 12 ? 1 : 2;
    for (int side = 0; side < sides; ++side) {
      const int hours = side == 0 ? -away : away;
      std::vector<OnAirLine> hour;
      schedule.Collect(HoursFrom(slot, hours), near, hour);
      SortHour(hour);
      MergeSources(hour);
      KeepWithin(near, hour);
      std::stable_sort(hour.begin(), hour.end(), [khz](const OnAirLine& a, const OnAirLine& b) {
        return Hundredths(std::fabs(a.khz - khz)) < Hundredths(std::fabs(b.khz - khz));
      });
      PutMaybeLast(hour);
      for (OnAirLine& line : hour) {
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

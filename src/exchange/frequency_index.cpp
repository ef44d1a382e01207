#include "exchange/frequency_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "exchange/itu_countries.h"
#include "exchange/schedule_on_air.h"
#include "exchange/schedule_rule.h"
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

// What tells one broadcast from another.
auto BroadcastKey(const FrequencyIndex& index, const FollowLine& line) {
  const BroadcastTexts& t = index.TextsOf(*line.entry);
  return std::tie(line.entry->hundredths, t.station, t.language, t.target);
}

// Drops the later of two lines of one broadcast (the certain one of two is
// kept, as `lines` are ordered certain first), and every line of a
// broadcast in `also_not` (none when null); the others keep their order.
void DropRepeated(const FrequencyIndex& index, std::vector<FollowLine>& lines,
                  const std::vector<FollowLine>* also_not = nullptr) {
  struct Keyed {
    const FollowLine* line;
    std::size_t at;  // in `lines`, or lines.size() + n for also_not's n
  };
  std::vector<Keyed> keyed;
  const std::size_t others = also_not == nullptr ? 0 : also_not->size();
  keyed.reserve(others + lines.size());
  // The lines of `also_not` first, so that each is the one of its run kept.
  for (std::size_t i = 0; i < others; ++i) keyed.push_back({&(*also_not)[i], lines.size() + i});
  for (std::size_t i = 0; i < lines.size(); ++i) keyed.push_back({&lines[i], i});
  auto before = [&](const Keyed& a, const Keyed& b) {
    const auto order = BroadcastKey(index, *a.line) <=> BroadcastKey(index, *b.line);
    if (order != 0) return order < 0;
    const bool a_other = a.at >= lines.size(), b_other = b.at >= lines.size();
    if (a_other != b_other) return a_other;
    return a.at < b.at;
  };
  std::sort(keyed.begin(), keyed.end(), before);
  std::vector<bool> keep(lines.size(), false);
  std::size_t run = 0;  // the first of the run of one broadcast
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    const bool first =
        i == 0 || BroadcastKey(index, *keyed[i - 1].line) != BroadcastKey(index, *keyed[i].line);
    if (first) run = i;
    if (keyed[i].at >= lines.size()) continue;
    if (first) {
      keep[keyed[i].at] = true;
    } else if (keyed[run].at < lines.size()) {
      // The sources of the one dropped stay with the one kept.
      lines[keyed[run].at].sources |= lines[keyed[i].at].sources;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (keep[i]) lines[kept++] = lines[i];
  }
  lines.resize(kept);
}

// Drops each line of `next` that is a broadcast of `now` from another
// source on the same frequency: it is on the air already.
void DropOnTheAirNow(const FrequencyIndex& index, std::vector<FollowLine>& next,
                     const std::vector<FollowLine>& now) {
  std::vector<std::string> names(now.size()), codes(now.size());
  std::vector<bool> keyed(now.size(), false);
  std::erase_if(next, [&](const FollowLine& line) {
    std::string name, code;
    bool line_keyed = false;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i].entry->hundredths != line.entry->hundredths ||
          (now[i].sources & line.sources) != 0) {
        continue;
      }
      if (!line_keyed) {
        const BroadcastTexts& t = index.TextsOf(*line.entry);
        name = BroadcasterKey(t.station);
        code = BroadcasterKey(t.station_code);
        line_keyed = true;
      }
      if (!keyed[i]) {
        const BroadcastTexts& t = index.TextsOf(*now[i].entry);
        names[i] = BroadcasterKey(t.station);
        codes[i] = BroadcasterKey(t.station_code);
        keyed[i] = true;
      }
      if (SameBroadcasterKeys(names[i], codes[i], name, code)) return true;
    }
    return false;
  });
}

// The index holds more than one source.
bool SeveralSources(const FrequencyIndex& index) {
  const std::uint8_t sources = index.Sources();
  return (sources & (sources - 1)) != 0;
}

// Each line of `lines` that is one broadcast with an earlier one from
// another source (coming on in the same hour) goes, its sources and
// certainty taken on by the earlier; the others keep their order. Only the
// lines of one frequency are compared, a few of the hundreds near it.
void MergeSources(const FrequencyIndex& index, std::vector<FollowLine>& lines) {
  if (!SeveralSources(index)) return;
  std::vector<std::uint32_t> order(lines.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return lines[a].entry->hundredths < lines[b].entry->hundredths;
  });
  std::vector<bool> gone(lines.size(), false);
  bool any = false;
  // The names and codes of one frequency's lines as they are compared,
  // each made once.
  std::vector<std::string> names, codes;
  for (std::size_t first = 0; first < order.size();) {
    std::size_t end = first + 1;
    const std::int32_t hundredths = lines[order[first]].entry->hundredths;
    std::uint8_t sources = lines[order[first]].sources;
    while (end < order.size() && lines[order[end]].entry->hundredths == hundredths) {
      sources |= lines[order[end]].sources;
      ++end;
    }
    if (sources == lines[order[first]].sources) {
      first = end;  // one source alone
      continue;
    }
    names.clear();
    codes.clear();
    for (std::size_t k = first; k < end; ++k) {
      const BroadcastTexts& t = index.TextsOf(*lines[order[k]].entry);
      names.push_back(BroadcasterKey(t.station));
      codes.push_back(BroadcasterKey(t.station_code));
    }
    for (std::size_t a = first; a + 1 < end; ++a) {
      FollowLine& earlier = lines[order[a]];
      if (gone[order[a]]) continue;
      for (std::size_t b = a + 1; b < end; ++b) {
        const FollowLine& later = lines[order[b]];
        if (gone[order[b]] || later.from_hour != earlier.from_hour ||
            (later.sources & earlier.sources) != 0 ||
            !SameBroadcasterKeys(names[a - first], codes[a - first], names[b - first],
                                 codes[b - first])) {
          continue;
        }
        earlier.sources |= later.sources;
        earlier.maybe = earlier.maybe && later.maybe;
        gone[order[b]] = any = true;
      }
    }
    first = end;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!gone[i]) lines[kept++] = lines[i];
  }
  lines.resize(kept);
}

}  // namespace

void FrequencyIndex::AddStation(const stations::Station& s) {
  // Each frequency of the Station once, with every hour that has it.
  struct Cell {
    std::int32_t hundredths;
    int hour;
  };
  std::array<Cell, 24 * stations::kFrequencySlots> cells;
  std::size_t count = 0;
  for (int hour = 0; hour < 24; ++hour) {
    for (int column = 1; column <= stations::kFrequencySlots; ++column) {
      const stations::Real6& cell = s.Grid.At(hour, column);
      if (cell.IsZero()) continue;  // an empty cell
      cells[count++] = {static_cast<std::int32_t>(Hundredths(cell.ToDouble())), hour};
    }
  }
  if (count == 0) return;
  std::sort(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Cell& a, const Cell& b) { return a.hundredths < b.hundredths; });
  const auto texts = static_cast<std::uint32_t>(texts_.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i == 0 || cells[i].hundredths != cells[i - 1].hundredths) {
      entries_.push_back({cells[i].hundredths, texts, 0, FrequencyEntry::kNoRule});
    }
    entries_.back().hours |= std::uint32_t{1} << cells[i].hour;
  }
  texts_.push_back({platform::Cp437TextToUtf8(s.Name.View()),
                    platform::Cp437TextToUtf8(s.Country.View()),
                    {},
                    {},
                    {},
                    kFromStationFile});
  sources_ |= kFromStationFile;
}

void FrequencyIndex::AddEibi(const EibiEntry& entry) {
  const AirRule rule = AirRuleOf(entry);
  if (IsInactive(rule.persistence)) return;
  const std::string_view named = CountryOfItu(entry.itu);
  const auto texts = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back({entry.station_text,
                    named.empty() ? entry.itu_text : std::string(named),
                    entry.language_text,
                    entry.target_text,
                    {},
                    kFromEibi});
  sources_ |= kFromEibi;
  entries_.push_back({static_cast<std::int32_t>(Hundredths(entry.khz)), texts, 0,
                      static_cast<std::uint32_t>(rules_.size())});
  rules_.push_back(rule);
}

void FrequencyIndex::AddBroadcast(const ScheduleEntry& entry) {
  const std::string_view named = CountryOfItu(entry.country_code);
  const auto texts = static_cast<std::uint32_t>(texts_.size());
  const std::uint8_t source = SourceOf(entry.source);
  texts_.push_back({entry.station, named.empty() ? entry.country : std::string(named),
                    entry.language, entry.target, entry.station_code, source});
  sources_ |= source;
  entries_.push_back({static_cast<std::int32_t>(Hundredths(entry.khz)), texts, 0,
                      static_cast<std::uint32_t>(rules_.size())});
  rules_.push_back(AirRuleOf(entry));
}

void FrequencyIndex::Finish() {
  // In the order they were added within a frequency: by their texts, which
  // are numbered as they come.
  std::sort(entries_.begin(), entries_.end(), [](const FrequencyEntry& a, const FrequencyEntry& b) {
    return std::tie(a.hundredths, a.texts) < std::tie(b.hundredths, b.texts);
  });
  texts_.shrink_to_fit();
  rules_.shrink_to_fit();
}

FrequencyIndex::Run FrequencyIndex::Between(double low_khz, double high_khz) const {
  // The hundredths from the first at or above `low_khz` to the last at or
  // below `high_khz`, a frequency kEdgeSlack off an edge on it.
  const auto low_hundredths = static_cast<std::int32_t>(std::ceil((low_khz - kEdgeSlack) * 100));
  const auto high_hundredths = static_cast<std::int32_t>(std::floor((high_khz + kEdgeSlack) * 100));
  const auto low =
      std::lower_bound(entries_.begin(), entries_.end(), low_hundredths,
                       [](const FrequencyEntry& e, std::int32_t h) { return e.hundredths < h; });
  const auto high =
      std::upper_bound(low, entries_.end(), high_hundredths,
                       [](std::int32_t h, const FrequencyEntry& e) { return h < e.hundredths; });
  return {low, high};
}

OnAir FrequencyIndex::Answer(const FrequencyEntry& entry, stations::DayNumber day, int hour) const {
  if (entry.rule != FrequencyEntry::kNoRule) return HourAnswer(rules_[entry.rule], day, hour);
  return (entry.hours >> hour & 1) != 0 ? OnAir::kYes : OnAir::kNo;
}

std::string FrequencyIndex::Hours(const FrequencyEntry& entry) const {
  if (entry.rule == FrequencyEntry::kNoRule) return HourSpans(entry.hours);
  const AirRule& rule = rules_[entry.rule];
  std::string text = ClockText(rule.start_minute);
  text += '-';
  text += ClockText(rule.end_minute);
  return text;
}

std::string HourSpans(std::uint32_t hours) {
  constexpr std::uint32_t kAllDay = (std::uint32_t{1} << 24) - 1;
  if (hours == kAllDay) return "0000-2400";
  auto on = [&](int hour) { return (hours >> ((hour + 24) % 24) & 1) != 0; };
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
    const double away = std::fabs(entry.Khz() - khz);
    const OnAir now = index.Answer(entry, slot.day, slot.hour);
    if (now != OnAir::kNo) {
      answer.now.push_back(
          {&entry, away, now == OnAir::kMaybe, slot.hour, index.TextsOf(entry).source});
      continue;
    }
    for (int hour = slot.hour + 1; hour < 24; ++hour) {
      const OnAir later = index.Answer(entry, slot.day, hour);
      if (later == OnAir::kNo) continue;
      answer.next.push_back(
          {&entry, away, later == OnAir::kMaybe, hour, index.TextsOf(entry).source});
      break;
    }
  }
  auto nearest = [&](const FollowLine& a, const FollowLine& b) {
    if (Hundredths(a.away_khz) != Hundredths(b.away_khz)) return a.away_khz < b.away_khz;
    if (a.entry->hundredths != b.entry->hundredths)
      return a.entry->hundredths < b.entry->hundredths;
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
  MergeSources(index, answer.now);
  // A broadcast on the air now that another entry gives again later is no
  // news, nor is one that another source has on the air now.
  DropRepeated(index, answer.next, &answer.now);
  if (SeveralSources(index)) DropOnTheAirNow(index, answer.next, answer.now);
  MergeSources(index, answer.next);
  return answer;
}

}  // namespace exchange

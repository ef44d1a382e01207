#include "exchange/broadcast_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "exchange/eibi_entries.h"
#include "exchange/itu_countries.h"
#include "exchange/on_air.h"
#include "exchange/schedule_on_air.h"
#include "exchange/schedule_rule.h"
#include "exchange/unicode_case.h"
#include "platform/cp437.h"
#include "stations/station_list.h"

namespace exchange {
namespace {

constexpr int kDayMinutes = 24 * 60;
constexpr std::uint32_t kAllHours = (std::uint32_t{1} << 24) - 1;

// The broadcasts of one daily or weekly time that start within the span
// asked: one for each day `on` says it is on the air.
template <typename OnDay>
void AddDays(const PlanQuestion& question, int start_minute, const Broadcast& shape, OnDay on,
             std::vector<Broadcast>& out) {
  const long long first = MinutesOf(question.from);
  const long long end = first + static_cast<long long>(question.days) * kDayMinutes;
  for (stations::DayNumber day = question.from.day; day <= question.from.day + question.days;
       ++day) {
    const long long start = MinutesOf({day, start_minute});
    if (start < first || start >= end) continue;
    const OnAir answer = on(day);
    if (answer == OnAir::kNo) continue;
    Broadcast broadcast = shape;
    broadcast.start = {day, start_minute};
    broadcast.maybe = answer == OnAir::kMaybe;
    out.push_back(std::move(broadcast));
  }
}

// The days of the week an entry is certainly on the air, when every week
// is the same: no start or stop date, and five weeks from `day` on in which
// each day says what the same day a week later says, none of them maybe.
std::uint8_t WeeklyDays(const AirRule& rule, int start_minute, stations::DayNumber day) {
  if (rule.start_date != 0 || rule.stop_date != 0 || rule.first_day != stations::kNoDate ||
      rule.last_day != stations::kNoDate) {
    return 0;
  }
  std::uint8_t weekdays = 0;
  for (int i = 0; i < 5 * 7; ++i) {
    const OnAir answer = BroadcastDay(rule, day + i, start_minute);
    if (answer == OnAir::kMaybe || answer != BroadcastDay(rule, day + i + 7, start_minute)) {
      return 0;
    }
    if (i < 7 && answer == OnAir::kYes) {
      weekdays |= static_cast<std::uint8_t>(1 << WeekdayOf(day + i));
    }
  }
  return weekdays;
}

// Frequencies are kept to two decimals, which a double holds only nearly:
// one this close to an edge of the range asked lies on it.
bool WithinAsked(const PlanQuestion& question, double khz) {
  constexpr double kEdgeSlack = 0.001;
  return khz >= question.low_khz - kEdgeSlack && khz <= question.high_khz + kEdgeSlack;
}

// The end of a run of `hours` hours from `hour`, as a broadcast's end.
int RunEnd(int hour, int hours) {
  const int end = hour + hours;
  return end > 24 ? (end - 24) * 60 : end * 60;
}

// Minutes since day 0 at which `b` ends.
long long EndOf(const Broadcast& b) {
  const long long start = MinutesOf(b.start);
  long long end = start - b.start.minute + b.end_minute;
  if (end <= start) end += kDayMinutes;
  return end;
}

// Each broadcast of `plan` (sorted by start) that is one with an earlier one
// from another source (the same frequency, times that overlap, names that
// match) goes, its sources and certainty taken on by the earlier. A plan is
// one station's: its broadcasts are few.
void MergeSources(std::vector<Broadcast>& plan) {
  std::vector<bool> gone(plan.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (gone[i]) continue;
    Broadcast& earlier = plan[i];
    const long long end = EndOf(earlier);
    for (std::size_t j = i + 1; j < plan.size() && MinutesOf(plan[j].start) < end; ++j) {
      const Broadcast& later = plan[j];
      if (gone[j] || std::llround(later.khz * 100) != std::llround(earlier.khz * 100) ||
          (later.sources & earlier.sources) != 0 ||
          !SameBroadcaster(earlier.station, earlier.station_code, later.station,
                           later.station_code)) {
        continue;
      }
      earlier.sources |= later.sources;
      earlier.maybe = earlier.maybe && later.maybe;
      gone[j] = any = true;
    }
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (gone[i]) continue;
    if (kept != i) plan[kept] = std::move(plan[i]);
    ++kept;
  }
  plan.resize(kept);
}

}  // namespace

OnAir BroadcastDay(const AirRule& rule, stations::DayNumber day, int start_minute) {
  const OnAir answer = DayAnswer(rule, day);
  if (answer != OnAir::kYes) return answer;
  return HourAnswer(rule, day, start_minute / 60) == OnAir::kYes ? OnAir::kYes : OnAir::kMaybe;
}

long long MinutesOf(UtcMinute at) {
  return static_cast<long long>(at.day) * kDayMinutes + at.minute;
}

UtcMinute MinuteFrom(long long minutes) {
  long long day = minutes / kDayMinutes;
  long long minute = minutes % kDayMinutes;
  if (minute < 0) {
    minute += kDayMinutes;
    --day;
  }
  return {static_cast<stations::DayNumber>(day), static_cast<int>(minute)};
}

void PlanStations(const stations::StationListType& list, const PlanQuestion& question,
                  std::string_view file, std::vector<Broadcast>& out) {
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    const std::string name = platform::Cp437TextToUtf8(s->Name.View());
    if (std::none_of(
            question.stations.begin(), question.stations.end(),
            [&name](const std::string& part) { return ContainsFoldingCase(name, part); })) {
      continue;
    }
    // Each frequency's hours, by frequency in hundredths of a kHz.
    std::map<long long, std::uint32_t> hours;
    for (int hour = 0; hour < 24; ++hour) {
      for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
        const stations::Real6& cell = s->Grid.At(hour, slot);
        if (cell.IsZero()) continue;
        hours[std::llround(cell.ToDouble() * 100)] |= std::uint32_t{1} << hour;
      }
    }
    Broadcast shape;
    shape.station = name;
    shape.country = platform::Cp437TextToUtf8(s->Country.View());
    shape.weekly = 0x7F;
    shape.sources = kFromStationFile;
    for (const auto& [hundredths, mask] : hours) {
      shape.khz = static_cast<double>(hundredths) / 100;
      if (!WithinAsked(question, shape.khz)) continue;
      for (int hour = 0; hour < 24; ++hour) {
        if ((mask >> hour & 1) == 0) continue;
        // A run begins where the hour before has not the frequency; every
        // hour having it is one run from 00.
        const int before = (hour + 23) % 24;
        if (mask != kAllHours ? (mask >> before & 1) != 0 : hour != 0) continue;
        int length = 1;
        while (length < 24 && (mask >> ((hour + length) % 24) & 1) != 0) ++length;
        shape.end_minute = RunEnd(hour, length);
        shape.source = std::string(file) + ":" + name + ":" + std::to_string(hundredths) + ":" +
                       std::to_string(hour);
        AddDays(
            question, hour * 60, shape, [](stations::DayNumber) { return OnAir::kYes; }, out);
      }
    }
  }
}

void PlanEibi(const std::vector<EibiEntry>& entries, const PlanQuestion& question,
              std::string_view file, std::vector<Broadcast>& out) {
  std::vector<ScheduleEntry> records;
  records.reserve(entries.size());
  for (const EibiEntry& entry : entries) {
    ScheduleEntry& record = records.emplace_back(ScheduleEntryOf(entry));
    // The country EiBi gives by its ITU code, in words.
    const std::string_view named = CountryOfItu(entry.itu);
    if (!named.empty()) record.country = named;
  }
  PlanSchedule(records, question, file, out);
}

void PlanSchedule(const std::vector<ScheduleEntry>& entries, const PlanQuestion& question,
                  std::string_view file, std::vector<Broadcast>& out) {
  for (const ScheduleEntry& entry : entries) {
    if (IsInactive(entry.persistence) ||
        std::none_of(question.stations.begin(), question.stations.end(),
                     [&entry](const std::string& part) {
                       return ContainsFoldingCase(entry.station, part);
                     }) ||
        !WithinAsked(question, entry.khz)) {
      continue;
    }
    Broadcast shape;
    shape.end_minute = entry.end_minute;
    shape.khz = entry.khz;
    shape.station = entry.station;
    shape.station_code = entry.station_code;
    shape.country = entry.country;
    shape.language = entry.language;
    shape.target = entry.target;
    shape.sources = SourceOf(entry.source);
    const AirRule rule = AirRuleOf(entry);
    shape.weekly = WeeklyDays(rule, entry.start_minute, question.from.day);
    shape.source = std::string(file) + ":" + std::to_string(entry.line);
    AddDays(
        question, entry.start_minute, shape,
        [&](stations::DayNumber day) { return BroadcastDay(rule, day, entry.start_minute); }, out);
  }
}

void SortPlan(std::vector<Broadcast>& plan) {
  const auto key = [](const Broadcast& b) {
    return std::tuple<long long, long long, const std::string&, int, bool>(
        MinutesOf(b.start), std::llround(b.khz * 100), b.station, b.end_minute, b.maybe);
  };
  std::stable_sort(plan.begin(), plan.end(),
                   [&key](const Broadcast& a, const Broadcast& b) { return key(a) < key(b); });
  plan.erase(std::unique(plan.begin(), plan.end(),
                         [&key](const Broadcast& a, const Broadcast& b) {
                           return key(a) == key(b) && a.language == b.language &&
                                  a.target == b.target;
                         }),
             plan.end());
  MergeSources(plan);
}

}  // namespace exchange

/*
 * Turns schedule entries into Stations: the entries are summed per full name into a Gathered, the
 * full names are mapped to names a Station can hold, and one Station is made from each Gathered.
 * HoursOnAir gives an entry's hours as bits, which decide both the hour rows a frequency goes into
 * and its rank when a row overflows. Names are settled only after gathering, since whether a cut
 * name is free depends on the whole set. The list is touched last, once the Stations are sorted.
 */
#include "exchange/station_builder.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <string_view>

#include "exchange/itu_countries.h"

namespace exchange {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

struct Frequency {
  double khz = 0;
  std::uint32_t hours = 0;  // bit h: on the air in hour h
  int HourCount() const { return std::popcount(hours); }
};

// What the entries of one station name add up to.
struct Gathered {
  std::vector<Frequency> frequencies;
  std::map<std::string, int> itu_counts;
  std::string first_itu;  // the code of the station's first entry
};

void Add(Gathered& station, const EibiEntry& entry) {
  const std::uint32_t hours = HoursOnAir(entry.start_minute, entry.end_minute);
  auto found = std::find_if(station.frequencies.begin(), station.frequencies.end(),
                            [&](const Frequency& f) { return f.khz == entry.khz; });
  if (found == station.frequencies.end()) {
    station.frequencies.push_back({entry.khz, hours});
  } else {
    // Hours are merged, not added: entries for 10 to 12 and 11 to 13 UTC on one frequency give
    // hours 10, 11 and 12, a HourCount of 3 and not 4.
    found->hours |= hours;
  }
  // Must come before the count goes up: the empty map is what marks the first entry.
  if (station.itu_counts.empty()) station.first_itu = entry.itu;
  ++station.itu_counts[entry.itu];
}

// The station's ITU code: the one most of its entries have, the first on a tie.
std::string ItuOf(const Gathered& station) {
  std::string best = station.first_itu;
  // Needs a station that Add has filled; with no entry counted, at() would throw.
  int most = station.itu_counts.at(best);
  for (const auto& [code, count] : station.itu_counts) {
    // Strictly more, so the first entry's code wins a tie with it. When two other codes tie above
    // it, the map's order decides for the lower code.
    if (count > most) {
      best = code;
      most = count;
    }
  }
  return best;
}

std::string_view TrimmedRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The Station names of the full names, all distinct and at most 17 characters.
std::map<std::string, std::string> StationNames(const std::map<std::string, Gathered>& gathered,
                                                BuildReport& report) {
  constexpr std::size_t kCapacity = stations::Station::kNameCapacity;
  std::map<std::string, std::string> names;
  std::set<std::string> taken;
  // Names that fit are taken first, so that no cut name can claim one of them, wherever it sorts.
  for (const auto& [full, station] : gathered) {
    if (full.size() <= kCapacity) {
      names[full] = full;
      taken.insert(full);
    }
  }
  // The next number to try for each cut name, so that many names cut alike
  // cost one step each.
  std::map<std::string, int> next_number;
  for (const auto& [full, station] : gathered) {
    if (full.size() <= kCapacity) continue;
    const std::string cut(TrimmedRight(std::string_view(full).substr(0, kCapacity)));
    std::string name = cut;
    if (taken.count(name) != 0) {
      // With 17 characters, "Shortwave Service North" becomes "Shortwave Service" and "Shortwave
      // Service South" then "Shortwave Servi~2". The loop still checks `taken`, because a
      // different cut may share those 15 characters, or a full name may already look like this.
      int& n = next_number.try_emplace(cut, 2).first->second;
      do {
        const std::string suffix = std::string(1, '~').append(std::to_string(n++));
        name =
            std::string(TrimmedRight(std::string_view(full).substr(0, kCapacity - suffix.size())))
                .append(suffix);
      } while (taken.count(name) != 0);
    }
    names[full] = name;
    taken.insert(name);
    report.renamed.push_back({full, name});
  }
  return names;
}

// More hours on the air first, the lower frequency first on equal hours.
bool UsedMore(const Frequency* a, const Frequency* b) {
  if (a->HourCount() != b->HourCount()) return a->HourCount() > b->HourCount();
  return a->khz < b->khz;
}

// Fills `row` with up to six of `candidates`, the most used, in rising
// frequency order; returns how many did not fit.
int FillRow(std::vector<const Frequency*> candidates, stations::Station& s, int row) {
  // Two sorts: the first decides which frequencies stay when there are too many, the second puts
  // those in rising order.
  std::sort(candidates.begin(), candidates.end(), UsedMore);
  const int dropped = std::max(0, static_cast<int>(candidates.size()) - stations::kFrequencySlots);
  if (dropped > 0) candidates.resize(stations::kFrequencySlots);
  std::sort(candidates.begin(), candidates.end(),
            [](const Frequency* a, const Frequency* b) { return a->khz < b->khz; });
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    s.Grid.At(row, static_cast<int>(i) + 1) = stations::Real6::FromDouble(candidates[i]->khz);
  }
  return dropped;
}

}  // namespace

std::uint32_t HoursOnAir(int start_minute, int end_minute) {
  std::uint32_t hours = 0;
  // An end at or before the start lies on the next day, and equal times mean a full day. 23:00 to
  // 01:00 is 1380 to 1500, which sets bits 23 and 0; an end exactly on the hour leaves that hour
  // out.
  const int end = end_minute > start_minute ? end_minute : end_minute + kMinutesPerDay;
  for (int hour = start_minute / 60; hour * 60 < end; ++hour) hours |= 1u << (hour % 24);
  return hours;
}

void BuildStations(const std::vector<EibiEntry>& entries, stations::DayNumber date,
                   stations::StationListType& list, BuildReport& report) {
  report = BuildReport{};
  report.entries = static_cast<int>(entries.size());
  std::map<std::string, Gathered> gathered;
  for (const EibiEntry& entry : entries) Add(gathered[entry.station], entry);
  const std::map<std::string, std::string> names = StationNames(gathered, report);

  std::vector<stations::Station*> made;
  for (const auto& [full, station] : gathered) {
    auto* s = new stations::Station;
    s->Name.SetText(names.at(full));
    const std::string itu = ItuOf(station);
    const std::string_view country = CountryOfItu(itu);
    // A code without a country name is shown as the code itself.
    s->Country.SetText(country.empty() ? std::string_view(itu) : country);
    s->Date = date;
    int dropped = 0;
    std::vector<const Frequency*> all;
    for (const Frequency& f : station.frequencies) all.push_back(&f);
    for (int hour = 0; hour < 24; ++hour) {
      std::vector<const Frequency*> on_air;
      for (const Frequency* f : all) {
        if ((f->hours >> hour & 1) != 0) on_air.push_back(f);
      }
      dropped += FillRow(std::move(on_air), *s, hour);
    }
    // The return value is left out of `dropped`, which counts hour-row cells only: eight
    // frequencies in each of three hours make 6.
    FillRow(all, *s, stations::PrimariesRow);
    if (dropped > 0) {
      report.dropped.push_back({s->NameText(), dropped});
      report.dropped_total += dropped;
    }
    made.push_back(s);
  }
  // Stable, so names that NameLess ranks equal keep the order of their full names.
  std::stable_sort(made.begin(), made.end(),
                   [](const stations::Station* a, const stations::Station* b) {
                     return stations::NameLess(a->Name.View(), b->Name.View());
                   });
  std::sort(report.dropped.begin(), report.dropped.end(),
            [](const BuildReport::Dropped& a, const BuildReport::Dropped& b) {
              return stations::NameLess(a.station, b.station);
            });
  for (stations::Station* s : made) list.Append(s);
  report.stations = static_cast<int>(made.size());
}

}  // namespace exchange

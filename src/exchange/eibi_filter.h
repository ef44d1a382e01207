// Which entries of a schedule are imported: by language, target area, ITU
// country code, a part of the station's name, whether the entry is active,
// and a day it must be on the air. An empty filter passes every entry.
#pragma once

#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "stations/day_number.h"

namespace exchange {

struct EibiFilter {
  // Each list passes an entry that matches any of its texts; an empty list
  // passes every entry. Letters compare without case.
  std::vector<std::string> languages{};        // one of the entry's languages ("E" in "E,F")
  std::vector<std::string> targets{};          // the target area ("Eu", "NAm")
  std::vector<std::string> itus{};             // the ITU code ("G", "USA")
  std::vector<std::string> stations{};         // a part of the station's name
  bool active_only = false;                    // skip entries with persistence 8
  stations::DayNumber on = stations::kNoDate;  // the days and dates include this day
};

bool Passes(const EibiFilter& filter, const EibiEntry& entry);

// Removes from `entries` those the filter does not pass; the rest keep their order.
void KeepPassing(const EibiFilter& filter, std::vector<EibiEntry>& entries);

}  // namespace exchange

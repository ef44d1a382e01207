// Which entries of a schedule are imported: by language, target area, ITU
// country code, a part of the station's name, whether the entry is active,
// and a day it must be on the air. An empty filter passes every entry. When
// no entry passes, FiltersMatchingNothing says which of the filters' values
// no entry matches even on its own (a code mistyped, a name misspelt).
#pragma once

#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "stations/day_number.h"

namespace exchange {

struct EibiFilter {
  // Each list passes an entry that matches any of its texts; an empty list
  // passes every entry. Codes compare without the case of ASCII letters; a
  // part of a name compares in Unicode without case (unicode_case.h).
  std::vector<std::string> languages{};        // one of the entry's languages ("E" in "E,F")
  std::vector<std::string> targets{};          // the target area ("Eu", "NAm")
  std::vector<std::string> itus{};             // the ITU code ("G", "USA")
  std::vector<std::string> stations{};         // a part of the station's name, in UTF-8
  bool active_only = false;                    // skip inactive entries (persistence 8, 98)
  // Certainly on the air this day, by the days, the dates and the
  // persistence; an entry only maybe on the air does not pass.
  stations::DayNumber on = stations::kNoDate;
};

bool Passes(const EibiFilter& filter, const EibiEntry& entry);

// Removes from `entries` those the filter does not pass; the rest keep their order.
void KeepPassing(const EibiFilter& filter, std::vector<EibiEntry>& entries);

// One value of a filter, or --active or --on, that passes none of the entries
// by itself.
struct UnmatchedFilter {
  enum class Kind { kLanguage, kTarget, kItu, kStation, kActive, kOn };
  Kind kind;
  std::string value;  // as in the EibiFilter; empty for kActive and kOn
};

// The values of `filter` that pass none of `entries` on their own, in the
// order of the EibiFilter's fields and of each list.
std::vector<UnmatchedFilter> FiltersMatchingNothing(const EibiFilter& filter,
                                                    const std::vector<EibiEntry>& entries);

}  // namespace exchange

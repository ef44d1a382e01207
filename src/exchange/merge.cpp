/*
 * Merges by collecting pointers to the stations to keep, sorting those, and copying each station
 * once at the end, so neither input list is changed.
 */
#include "exchange/merge.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace exchange {

void MergeStations(const stations::StationListType& first, const stations::StationListType& second,
                   stations::StationListType& out, MergeReport& report) {
  report = MergeReport{};
  std::set<std::string_view> replacing;
  for (const stations::Station* s = second.First(); s != nullptr; s = second.Next(s)) {
    replacing.insert(s->Name.View());
  }
  std::vector<const stations::Station*> merged;
  for (const stations::Station* s = first.First(); s != nullptr; s = first.Next(s)) {
    if (replacing.count(s->Name.View()) != 0) {
      // This counts stations of the first list, not names: two called "X" replaced by one "X" add
      // 2 here and 1 to `added`.
      ++report.replaced;
    } else {
      merged.push_back(s);
      ++report.kept;
    }
  }
  for (const stations::Station* s = second.First(); s != nullptr; s = second.Next(s)) {
    merged.push_back(s);
    ++report.added;
  }
  // The sort must be stable, or stations of the same name could lose their list order.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const stations::Station* a, const stations::Station* b) {
                     return stations::NameLess(a->Name.View(), b->Name.View());
                   });
  for (const stations::Station* s : merged) out.Append(new stations::Station(*s));
}

}  // namespace exchange

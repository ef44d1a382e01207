#include "tests/fuzz/support/schedule_checks.h"

#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/utf8.h"
#include "stations/station.h"

namespace kestrel_test {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    int length = 0;
    if (!platform::DecodeUtf8(text, at, c, length)) return false;
    at += static_cast<std::size_t>(length);
  }
  return true;
}

void CheckBuiltStations(const exchange::BuildReport& report, int entries,
                        stations::StationListType& list) {
  Check(report.entries == entries);
  Check(report.stations == list.Count());
  std::set<std::string> names;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    Check(s->Name.View().size() <= 17 && !s->Name.View().empty());
    Check(names.insert(std::string(s->Name.View())).second);
  }
  list.DisposeAll();
}

}  // namespace kestrel_test

// dump and check: what a station file holds, as text, and whether Kestrel
// reads it (and if not, where it breaks).
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

#include "exchange/iso_date.h"
#include "exchange/plural.h"
#include "stations/day_number.h"
#include "stations/station_list.h"
#include "tools/kestrel_stm/command_runs.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/station_files.h"

namespace kestrel_stm {
namespace {

std::string DateText(stations::DayNumber n) {
  stations::CalendarDate date;
  if (!stations::DateOf(n, date)) return "none (day number " + std::to_string(n) + ")";
  return exchange::IsoDateText(n);
}

// A frequency with two decimals, every digit of it however large: the exact
// value of the stored real rounded to two decimals, as the program shows it.
std::string FrequencyText(const stations::Real6& value) {
  // Room for every digit of the largest double, its sign, point and decimals.
  std::array<char, std::numeric_limits<double>::max_exponent10 + 8> text;
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value.ToDouble(),
                                          std::chars_format::fixed, 2);
  if (error != std::errc{}) return "?";
  return std::string(text.data(), end);
}

void Dump(const stations::StationListType& list) {
  int number = 0;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    if (number > 0) std::printf("\n");
    std::printf("Station %d: %s\n", ++number, StationText(s->NameText()).c_str());
    std::printf("Country: %s\n", StationText(s->CountryText()).c_str());
    std::printf("Date: %s\n", DateText(s->Date).c_str());
    std::printf("Daylight saving: %s\n", s->DaylightSaving ? "yes" : "no");
    for (int row = 0; row < stations::kGridRows; ++row) {
      std::string line;
      for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
        const stations::Real6& cell = s->Grid.At(row, slot);
        if (cell.IsZero()) continue;
        line += ' ';
        line += FrequencyText(cell);
      }
      if (line.empty()) continue;
      if (row == stations::PrimariesRow) {
        std::printf("--:%s\n", line.c_str());
      } else {
        std::printf("%02d:%s\n", row, line.c_str());
      }
    }
  }
}

}  // namespace

int RunDump(const Invocation& invocation) {
  stations::StationListType list;
  if (!ReadStationFile(invocation.paths[0], list)) return kFileProblem;
  Dump(list);
  return kDone;
}

int RunCheck(const Invocation& invocation) {
  const std::string& path = invocation.paths[0];
  stations::StationListType list;
  if (!ReadStationFile(path, list)) return kFileProblem;
  std::printf("%s: %s, reads correctly\n", HostText(path).c_str(),
              exchange::Plural(list.Count(), "station", "stations").c_str());
  return kDone;
}

}  // namespace kestrel_stm

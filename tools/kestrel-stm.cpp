// kestrel-stm: shows what a station file holds, or checks that Kestrel can
// read it.
//
//   kestrel-stm dump FILE    every station as text
//   kestrel-stm check FILE   says whether the file reads, and if not, where it breaks
//
// Exit codes: 0 the file reads, 1 it does not, 2 wrong usage.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/host/cp437.h"
#include "stations/day_number.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tool_platform.h"

namespace {

constexpr int kFileReads = 0;
constexpr int kBadFile = 1;
constexpr int kUsage = 2;

int Usage() {
  std::fputs(
      "usage: kestrel-stm dump FILE     print every station as text\n"
      "       kestrel-stm check FILE    check that the file can be read\n",
      stderr);
  return kUsage;
}

std::string DateText(stations::DayNumber n) {
  stations::CalendarDate date;
  if (!stations::DateOf(n, date)) return "none (day number " + std::to_string(n) + ")";
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

void Dump(const stations::StationListType& list) {
  int number = 0;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    if (number > 0) std::printf("\n");
    // Names and countries as the program shows them: a control byte in a
    // file is printed as its picture, never sent to the terminal as itself.
    std::printf("Station %d: %s\n", ++number, platform::Cp437TextToUtf8(s->NameText()).c_str());
    std::printf("Country: %s\n", platform::Cp437TextToUtf8(s->CountryText()).c_str());
    std::printf("Date: %s\n", DateText(s->Date).c_str());
    std::printf("Daylight saving: %s\n", s->DaylightSaving ? "yes" : "no");
    for (int row = 0; row < stations::kGridRows; ++row) {
      std::string line;
      for (int slot = 1; slot <= stations::kFrequencySlots; ++slot) {
        const stations::Real6& cell = s->Grid.At(row, slot);
        if (cell.IsZero()) continue;
        char khz[32];
        std::snprintf(khz, sizeof khz, " %.2f", cell.ToDouble());
        line += khz;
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

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string_view command = argv[1];
  const std::string path = argv[2];
  if (command != "dump" && command != "check") return Usage();

  tools::InstallToolPc();
  stations::StationListType list;
  stations::StationFileProblem problem;
  if (!stations::ReadStations(path, list, problem)) {
    std::fprintf(stderr, "kestrel-stm: %s: %s\n", path.c_str(), problem.what.c_str());
    return kBadFile;
  }
  if (command == "dump") {
    Dump(list);
  } else {
    std::printf("%s: %d station%s, reads correctly\n", path.c_str(), list.Count(),
                list.Count() == 1 ? "" : "s");
  }
  return kFileReads;
}

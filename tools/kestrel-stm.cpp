// kestrel-stm: shows what a station file holds, checks that Kestrel can
// read it, and moves stations in and out of other formats.
//
//   kestrel-stm dump FILE    every station as text
//   kestrel-stm check FILE   says whether the file reads, and if not, where it breaks
//   kestrel-stm import-eibi CSV OUT.STM [filters]
//   kestrel-stm export-csv FILE
//   kestrel-stm import-csv CSV OUT.STM
//   kestrel-stm merge A.STM B.STM OUT.STM
//                            see exchange/commands.h
//
// Exit codes: 0 the file reads (or was written), 1 it does not (or a file
// cannot be read or written), 2 wrong usage.

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/commands.h"
#include "exchange/text_file.h"
#include "platform/cp437.h"
#include "stations/day_number.h"
#include "stations/station_file.h"
#include "stations/station_list.h"
#include "tool_platform.h"
#include "tool_text.h"

namespace {

constexpr int kFileReads = 0;
constexpr int kBadFile = 1;
constexpr int kUsage = 2;

int Usage() {
  std::fputs(
      "usage: kestrel-stm dump FILE     print every station as text\n"
      "       kestrel-stm check FILE    check that the file can be read\n"
      "       kestrel-stm import-eibi CSV OUT.STM [--lang CODE] [--target AREA] [--itu CODE]\n"
      "                 [--station TEXT] [--active] [--on YYYY-MM-DD]\n"
      "                                 make a station file from an EiBi schedule\n"
      "       kestrel-stm export-csv FILE       print the stations as CSV\n"
      "       kestrel-stm import-csv CSV OUT.STM  make a station file from that CSV\n"
      "       kestrel-stm merge A.STM B.STM OUT.STM  A's stations, B's replacing those of\n"
      "                                 the same name, in name order\n",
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

// Station text (code page 437 bytes) as the program shows it: every byte as
// its glyph, so no control byte of a file reaches the terminal.
std::string StationText(const std::string& text) {
  return platform::Cp437TextToUtf8(text);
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

// The exchange command named `command`, or nullptr.
int (*ExchangeCommand(std::string_view command))(const std::vector<std::string>&) {
  if (command == "import-eibi") return exchange::RunImportEibi;
  if (command == "export-csv") return exchange::RunExportCsv;
  if (command == "import-csv") return exchange::RunImportCsv;
  if (command == "merge") return exchange::RunMerge;
  return nullptr;
}

int main(int argc, char** argv) {
  if (argc >= 2) {
    if (auto* run = ExchangeCommand(argv[1])) {
      tools::InstallToolPc();
      exchange::StationMessageText = platform::Cp437TextToUtf8;
      exchange::HostMessageText = tools::MessageText;
      const int code = run(std::vector<std::string>(argv + 2, argv + argc));
      return code == exchange::kCommandUsage ? Usage() : code;
    }
  }
  if (argc != 3) return Usage();
  const std::string_view command = argv[1];
  const std::string path = argv[2];
  if (command != "dump" && command != "check") return Usage();

  tools::InstallToolPc();
  stations::StationListType list;
  stations::StationFileProblem problem;
  // A directory is said to be one, not that it cannot be opened.
  if (exchange::IsDirectory(path)) problem.what = "is a directory";
  if (!problem.what.empty() || !stations::ReadStations(path, list, problem)) {
    std::fprintf(stderr, "kestrel-stm: %s: %s\n", tools::MessageText(path).c_str(),
                 tools::MessageText(problem.what).c_str());
    return kBadFile;
  }
  if (command == "dump") {
    Dump(list);
  } else {
    std::printf("%s: %d station%s, reads correctly\n", tools::MessageText(path).c_str(),
                list.Count(), list.Count() == 1 ? "" : "s");
  }
  return kFileReads;
}

// A broadcast schedule of the size published each season, for the
// benchmarks that read one: a generated EiBi CSV of 15 000 lines for about
// 2 500 stations (some names in Latin-1) from 2300 to 26 100 kHz, every
// tenth entry inactive.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace bench {

inline constexpr int kEibiLines = 15000;
inline constexpr int kEibiStationNames = 2500;

// The first line of an EiBi CSV, naming its columns.
inline constexpr const char* kEibiHeader =
    "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
    "Stop:60;\n";

// A broadcast's line of an EiBi CSV, to Europe from one site; the times in
// minutes of the day, 1440 written as 2400.
inline std::string EibiLine(int khz, int start, int end, const char* days, const char* itu,
                            const std::string& station, const char* language, int persistence) {
  char line[256];
  std::snprintf(line, sizeof line, "%d;%02d%02d-%02d%02d;%s;%s;%s;%s;Eu;Site;%d;;\n", khz,
                start / 60, start % 60, end / 60, end % 60, days, itu, station.c_str(), language,
                persistence);
  return line;
}

inline std::string GeneratedSchedule() {
  static const char* const kItus[] = {"USA", "G", "D", "F", "CHN", "J", "RUS", "IND", "B", "XQZ"};
  static const char* const kDays[] = {"", "", "", "Mo-Fr", "SaSu", "1245", "irr", "24Oct"};
  static const char* const kLanguages[] = {"E", "F", "S", "A", "C", "R", "G", "P"};
  std::mt19937 random(15000);
  std::string text = kEibiHeader;
  for (int i = 1; i < kEibiLines; ++i) {
    const int station = static_cast<int>(random() % kEibiStationNames);
    const int start = static_cast<int>(random() % 48) * 30;
    const int end = (start + 30 * (1 + static_cast<int>(random() % 8))) % 1440;
    // Drawn in this order, so that every compiler makes the same schedule.
    const int persistence = random() % 10 == 0 ? 8 : 1;
    const char* const language = kLanguages[random() % 8];
    const char* const days = kDays[random() % 8];
    const int khz = 2300 + 5 * static_cast<int>(random() % 4760);
    // Every seventh name in Latin-1, every fifth one cut to the same 17 characters.
    const std::string name = station % 7 == 0 ? "R\xE1"
                                                "dio Na\xE7\xE3o"
                                              : "Radio International";
    text += EibiLine(khz, start, end, days, kItus[station % 10],
                     name + " " + std::to_string(station), language, persistence);
  }
  return text;
}

}  // namespace bench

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

inline std::string GeneratedSchedule() {
  static const char* const kItus[] = {"USA", "G", "D", "F", "CHN", "J", "RUS", "IND", "B", "XQZ"};
  static const char* const kDays[] = {"", "", "", "Mo-Fr", "SaSu", "1245", "irr", "24Oct"};
  static const char* const kLanguages[] = {"E", "F", "S", "A", "C", "R", "G", "P"};
  std::mt19937 random(15000);
  std::string text =
      "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;"
      "Stop:60;\n";
  char line[256];
  for (int i = 1; i < kEibiLines; ++i) {
    const int station = static_cast<int>(random() % kEibiStationNames);
    const int start = static_cast<int>(random() % 48) * 30;
    const int end = (start + 30 * (1 + static_cast<int>(random() % 8))) % 1440;
    // Every seventh name in Latin-1, every fifth one cut to the same 17 characters.
    std::snprintf(line, sizeof line, "%d;%02d%02d-%02d%02d;%s;%s;%s %d;%s;Eu;Site;%d;;\n",
                  2300 + 5 * static_cast<int>(random() % 4760), start / 60, start % 60, end / 60,
                  end % 60, kDays[random() % 8], kItus[station % 10],
                  station % 7 == 0 ? "R\xE1"
                                     "dio Na\xE7\xE3o"
                                   : "Radio International",
                  station, kLanguages[random() % 8], random() % 10 == 0 ? 8 : 1);
    text += line;
  }
  return text;
}

}  // namespace bench

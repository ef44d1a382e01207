// What scan prints: each frequency read, by frequency, with its median
// S-meter reading (S-units, dB relative to S9 and the bar of
// signal_level.h) and the stations expected there; then a chart of the band,
// a column a frequency (or a few side by side when the band has more than
// the width holds, the strongest shown) rising to its level on the bar's
// scale, a row an S-unit up to S9 and 10 dB above, with the kHz under it.
// Or the same as CSV. Texts in UTF-8, for HostText.
#pragma once

#include <string>
#include <vector>

#include "tools/kestrel_stm/band_scan.h"

namespace kestrel_stm {

struct ScanRow {
  ScanReading reading;
  std::string stations;  // those scheduled there, UTF-8: "Name (E, Eu); Other"
};

inline constexpr std::size_t kChartWidth = 79;

std::string ScanTable(std::vector<ScanRow> rows);
std::string ScanChart(std::vector<ScanRow> rows);
// "khz,s_meter,db,samples,stations": a frequency not read has its S-meter
// and dB empty.
std::string ScanCsv(std::vector<ScanRow> rows);

}  // namespace kestrel_stm

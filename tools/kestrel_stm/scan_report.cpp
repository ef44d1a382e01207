#include "tools/kestrel_stm/scan_report.h"

#include <algorithm>
#include <cstdio>

#include "exchange/csv_text.h"
#include "tools/kestrel_stm/on_air_output.h"
#include "tools/kestrel_stm/signal_level.h"

namespace kestrel_stm {
namespace {

// The lower blocks of one to eight eighths of a cell.
constexpr const char* kRisingBlocks[] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
constexpr int kS9Cells = 9;
constexpr std::size_t kLabelWidth = 5;  // "S9+60"

void SortByFrequency(std::vector<ScanRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ScanRow& a, const ScanRow& b) {
    return a.reading.hertz < b.reading.hertz;
  });
}

std::string Khz(std::int64_t hertz) {
  return KhzText(static_cast<double>(hertz) / 1000);
}

std::string DbText(int db) {
  char text[16];
  std::snprintf(text, sizeof text, "%+d dB", db);
  return text;
}

std::string Padded(std::string text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string pad(width - text.size(), ' ');
  return right ? pad + text : text + pad;
}

// A row's label on the chart: "S1" to "S9", then "S9+10", "S9+20", ...
std::string CellLabel(int cell) {
  std::string label = cell <= kS9Cells ? "S" : "S9+";
  label += std::to_string(cell <= kS9Cells ? cell : (cell - kS9Cells) * 10);
  return label;
}

}  // namespace

std::string ScanTable(std::vector<ScanRow> rows) {
  SortByFrequency(rows);
  std::string out = "     kHz  S-meter  dB      Signal           Stations\n";
  for (const ScanRow& row : rows) {
    const ScanReading& r = row.reading;
    std::string line = Padded(Khz(r.hertz), 8, true) + "  ";
    if (r.measured) {
      line += Padded(SUnitsText(r.db), 9) + Padded(DbText(r.db), 8) + SignalBar(r.db);
    } else {
      line += Padded("-", 17) + Padded("", kSignalBarCells);
    }
    line += "  " + row.stations;
    if (!r.measured && !r.refused.empty()) line += " [not read: " + r.refused + "]";
    out += line + "\n";
  }
  return out;
}

std::string ScanChart(std::vector<ScanRow> rows) {
  SortByFrequency(rows);
  if (rows.empty()) return "";
  // The columns: a frequency each, or the strongest of a few side by side.
  const std::size_t room = kChartWidth - kLabelWidth - 2;
  const std::size_t per_column = (rows.size() + room - 1) / room;
  struct Column {
    std::int64_t hertz = 0;
    int eighths = -1;  // none read
  };
  std::vector<Column> columns;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % per_column == 0) columns.push_back({rows[i].reading.hertz, -1});
    if (rows[i].reading.measured) {
      columns.back().eighths = std::max(columns.back().eighths, SignalEighths(rows[i].reading.db));
    }
  }
  // A bar a column, with a space between them where the width has room.
  const std::size_t width = std::clamp<std::size_t>(room / columns.size(), 1, 6);
  const std::size_t bar = width > 1 ? width - 1 : 1;
  int top = kS9Cells;
  for (const Column& c : columns) top = std::max(top, (c.eighths + 7) / 8);

  std::string out;
  for (int cell = top; cell >= 1; --cell) {
    std::string line = Padded(CellLabel(cell), kLabelWidth, true) + " │";
    for (const Column& c : columns) {
      const int above = c.eighths - (cell - 1) * 8;
      const char* block = above >= 8  ? kRisingBlocks[7]
                          : above > 0 ? kRisingBlocks[above - 1]
                                      : " ";
      for (std::size_t b = 0; b < bar; ++b) line += block;
      if (width > bar) line += ' ';
    }
    while (line.ends_with(' ')) line.pop_back();
    out += line + "\n";
  }
  std::string axis = std::string(kLabelWidth + 1, ' ') + "└";
  for (std::size_t i = 0; i < columns.size() * width; ++i) axis += "─";
  out += axis + "\n";
  // The kHz under their columns, as many as stand apart.
  std::string labels(kLabelWidth + 2, ' ');
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::size_t at = kLabelWidth + 2 + i * width;
    const std::string khz = std::to_string(columns[i].hertz / 1000);
    if (at < labels.size() + (labels.size() > kLabelWidth + 2 ? 1 : 0)) continue;
    if (at + khz.size() > kChartWidth) break;
    labels.resize(at, ' ');
    labels += khz;
  }
  if (labels.size() + 4 <= kChartWidth) labels += " kHz";
  return out + labels + "\n";
}

std::string ScanCsv(std::vector<ScanRow> rows) {
  SortByFrequency(rows);
  std::string out = "khz,s_meter,db,samples,stations\n";
  for (const ScanRow& row : rows) {
    const ScanReading& r = row.reading;
    out += Khz(r.hertz);
    out += ',';
    if (r.measured) out += SUnitsText(r.db);
    out += ',';
    if (r.measured) out += std::to_string(r.db);
    out += ',';
    out += std::to_string(r.samples);
    out += ',';
    exchange::AppendQuotedUtf8CsvText(row.stations, out);
    out += "\n";
  }
  return out;
}

}  // namespace kestrel_stm

#include "tools/kestrel_stm/reception_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "exchange/display_width.h"
#include "tools/kestrel_stm/messages.h"
#include "tools/kestrel_stm/on_air_output.h"

namespace kestrel_stm {
namespace {

constexpr std::size_t kColumns = 9;
using Row = std::array<std::string, kColumns>;
// Columns of numbers stand to the right.
constexpr std::array<bool, kColumns> kRight = {false, true,  false, true, false,
                                               false, false, false, false};

// The columns a text takes on a terminal (texts are printable by then).
std::size_t Width(const std::string& text) {
  return static_cast<std::size_t>(exchange::DisplayWidth(text));
}

Row RowOf(const exchange::Reception& r) {
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", r.utc.year, r.utc.month, r.utc.day,
                r.utc.hour, r.utc.minute);
  return {when,
          KhzText(r.khz),
          r.mode,
          r.s_meter_db ? std::to_string(*r.s_meter_db) : "",
          r.code,
          HostText(r.station),
          HostText(r.language),
          HostText(r.target),
          HostText(r.note)};
}

}  // namespace

std::string ReceptionTable(const std::vector<exchange::Reception>& receptions) {
  std::vector<Row> rows = {
      {"UTC", "kHz", "Mode", "dB/S9", "Code", "Station", "Lang", "Target", "Note"}};
  for (const exchange::Reception& r : receptions) rows.push_back(RowOf(r));
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }
  std::string out;
  for (const Row& row : rows) {
    std::string line;
    std::size_t pending = 0;  // blanks owed before the next text
    for (std::size_t c = 0; c < kColumns; ++c) {
      // A column no reception fills (no S-meter, no note) is left out.
      if (std::all_of(rows.begin() + 1, rows.end(), [c](const Row& r) { return r[c].empty(); })) {
        continue;
      }
      const std::size_t blanks = widths[c] - Width(row[c]);
      if (!line.empty()) pending += 2;
      if (kRight[c]) pending += blanks;
      if (!row[c].empty()) {
        line.append(pending, ' ');
        pending = 0;
        line += row[c];
      }
      if (!kRight[c]) pending += blanks;
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace kestrel_stm

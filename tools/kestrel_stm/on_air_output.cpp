#include "tools/kestrel_stm/on_air_output.h"

#include <cmath>
#include <cstdlib>

#include "exchange/csv_text.h"
#include "exchange/iso_date.h"
#include "tools/kestrel_stm/messages.h"

namespace kestrel_stm {
namespace {

using exchange::OnAirLine;

std::string HourText(int hour) {
  return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10)};
}

std::string OffsetText(double khz, double asked) {
  const double offset = khz - asked;
  // A distance that rounds to nothing has no sign.
  if (std::llabs(std::llround(offset * 100)) == 0) return "0.00";
  std::string text(offset > 0 ? "+" : "-");
  return text += KhzText(std::fabs(offset));
}

std::string WhenText(int hours_away) {
  if (hours_away == 0) return "";
  const int hours = std::abs(hours_away);
  return std::to_string(hours) + (hours == 1 ? " hour " : " hours ") +
         (hours_away < 0 ? "earlier" : "later");
}

struct Column {
  std::string head;
  bool right = false;                // numbers are aligned on the right
  std::vector<std::string> cells{};  // code page 437, one glyph a byte
};

// The cells of each line, in the columns the answer has.
std::vector<Column> Columns(const OnAirAnswer& answer) {
  bool around = false;
  for (const OnAirLine& line : answer.lines) around = around || line.hours_away != 0;
  std::vector<Column> columns = {{"UTC"}, {"kHz", true}};
  if (answer.near_khz) columns.push_back({"Off", true});
  columns.push_back({"Station"});
  columns.push_back({"Country"});
  if (answer.languages) {
    columns.push_back({"Lang"});
    columns.push_back({"Target"});
  }
  if (around) columns.push_back({"When"});
  for (const OnAirLine& line : answer.lines) {
    std::size_t c = 0;
    columns[c++].cells.emplace_back(HourText(line.slot.hour));
    columns[c++].cells.emplace_back(KhzText(line.khz));
    if (answer.near_khz) columns[c++].cells.emplace_back(OffsetText(line.khz, *answer.near_khz));
    columns[c++].cells.emplace_back(line.station);
    columns[c++].cells.emplace_back(line.country);
    if (answer.languages) {
      columns[c++].cells.emplace_back(line.language);
      columns[c++].cells.emplace_back(line.target);
    }
    if (around) columns[c++].cells.emplace_back(WhenText(line.hours_away));
  }
  return columns;
}

}  // namespace

std::string KhzText(double khz) {
  // In whole hundredths, which the schedules' frequencies are: tens of
  // thousands of lines are written without the cost of a printf each.
  const long long hundredths = std::llround(std::fabs(khz) * 100);
  std::string text = khz < 0 && hundredths != 0 ? "-" : "";
  text += std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + hundredths % 100 / 10);
  text += static_cast<char>('0' + hundredths % 10);
  return text;
}

std::string OnAirTable(const OnAirAnswer& answer) {
  const std::vector<Column> columns = Columns(answer);
  std::vector<std::size_t> widths;
  for (const Column& column : columns) {
    std::size_t width = column.head.size();
    for (const std::string& cell : column.cells) width = std::max(width, cell.size());
    widths.push_back(width);
  }
  std::string out;
  std::string line;
  for (std::size_t row = 0; row <= answer.lines.size(); ++row) {
    line.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string& cell = row == 0 ? columns[c].head : columns[c].cells[row - 1];
      if (c > 0) line += "  ";
      if (columns[c].right) line.append(widths[c] - cell.size(), ' ');
      line += cell;
      if (!columns[c].right) line.append(widths[c] - cell.size(), ' ');
    }
    while (line.ends_with(' ')) line.pop_back();
    out += StationText(line);
    out += '\n';
  }
  return out;
}

std::string OnAirCsv(const OnAirAnswer& answer) {
  std::string out = answer.dated ? "date,utc,khz" : "utc,khz";
  out += ",station,country";
  if (answer.languages) out += ",language,target";
  if (answer.near_khz) out += ",offset_khz,hours_away";
  out += "\n";
  for (const OnAirLine& line : answer.lines) {
    if (answer.dated) out += exchange::IsoDateText(line.slot.day) + ",";
    out += HourText(line.slot.hour) + "," + KhzText(line.khz) + ",";
    out += exchange::QuotedCsvText(line.station) + "," + exchange::QuotedCsvText(line.country);
    if (answer.languages) {
      out += ',';
      out += exchange::QuotedCsvText(line.language);
      out += ',';
      out += exchange::QuotedCsvText(line.target);
    }
    if (answer.near_khz) {
      out += ',';
      out += OffsetText(line.khz, *answer.near_khz);
      out += ',';
      out += std::to_string(line.hours_away);
    }
    out += "\n";
  }
  return out;
}

}  // namespace kestrel_stm

/*
 * Renders the lines of an answer as an aligned table or as CSV, both with the same number writers.
 * The table goes over the lines twice: the first pass fills one reused row per line just to
 * measure the columns, the second fills it again and prints it padded to those widths. The row
 * holds views, not copies, so it has to be measured or printed before it is filled again. CSV
 * needs no widths and is written in a single pass.
 */
#include "tools/kestrel_stm/on_air_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/csv_text.h"
#include "exchange/iso_date.h"
#include "platform/cp437.h"

namespace kestrel_stm {
namespace {

using exchange::OnAirLine;

// A frequency in whole hundredths of a kHz, which the schedules' frequencies
// are: tens of thousands of lines are written without the cost of a printf
// or a string of their own each.
void AppendKhzText(double khz, std::string& out) {
  // Rounding to hundredths before splitting lets a carry reach the whole part: 5.999 becomes 600
  // and is written 6.00.
  const long long hundredths = std::llround(std::fabs(khz) * 100);
  // The sign is decided after rounding, so -0.004 is written 0.00 and not -0.00.
  if (khz < 0 && hundredths != 0) out += '-';
  // Room for the longest long long, 19 digits and a sign, so to_chars cannot run out of space and
  // its error code needs no test.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
  out.append(digits, end);
  out += '.';
  out += static_cast<char>('0' + hundredths % 100 / 10);
  out += static_cast<char>('0' + hundredths % 10);
}

void AppendOffsetText(double khz, double asked, std::string& out) {
  const double offset = khz - asked;
  // A distance that rounds to nothing has no sign.
  if (std::llabs(std::llround(offset * 100)) == 0) {
    out += "0.00";
    return;
  }
  // AppendKhzText marks negative values only, so the sign is written here and the bare distance
  // passed on: 6070 against 6075 asked gives -5.00, 6080 gives +5.00.
  out += offset > 0 ? '+' : '-';
  AppendKhzText(std::fabs(offset), out);
}

std::string WhenText(int hours_away) {
  if (hours_away == 0) return "";
  const int hours = std::abs(hours_away);
  return std::to_string(hours) + (hours == 1 ? " hour " : " hours ") +
         (hours_away < 0 ? "earlier" : "later");
}

// The fullest table has UTC, kHz, Off, Station, Country, Lang, Target and When. Add stores without
// a bounds test, so a new column has to raise this number too.
constexpr std::size_t kMostColumns = 8;

// The cells of one row of the table, heads or a line's, in the columns the
// answer has; the texts hold until the next Fill.
class TableRow {
 public:
  TableRow(const OnAirAnswer& answer, bool around) : answer_(answer), around_(around) {}

  void FillHeads() {
    count_ = 0;
    Add("UTC", false);
    Add("kHz", true);
    if (answer_.near_khz) Add("Off", true);
    Add("Station", false);
    Add("Country", false);
    if (answer_.eibi) {
      Add("Lang", false);
      Add("Target", false);
    }
    if (around_) Add("When", false);
  }

  void Fill(const OnAirLine& line) {
    count_ = 0;
    // The numbers are built in one buffer, big enough never to move.
    numbers_.clear();
    numbers_ += HourText(line.slot.hour);
    Add(std::string_view(numbers_).substr(0, 2), false);
    AppendKhzText(line.khz, numbers_);
    // The view is taken before the offset is appended, so it ends with the frequency: hour 5 and
    // 6070 kHz make "056070.00", cut into "05" and "6070.00".
    Add(std::string_view(numbers_).substr(2), true);
    if (answer_.near_khz) {
      const std::size_t from = numbers_.size();
      AppendOffsetText(line.khz, *answer_.near_khz, numbers_);
      Add(std::string_view(numbers_).substr(from), true);
    }
    Add(line.station, false);
    Add(line.country, false);
    if (answer_.eibi) {
      Add(line.language, false);
      Add(line.target, false);
    }
    if (around_) {
      // Kept in a member because Add stores only a view; a temporary's text would be gone before
      // the row is printed.
      when_ = WhenText(line.hours_away);
      Add(when_, false);
    }
  }

  std::size_t Count() const { return count_; }
  std::string_view Cell(std::size_t c) const { return cells_[c]; }
  bool Right(std::size_t c) const { return right_[c]; }

 private:
  void Add(std::string_view cell, bool right) {
    cells_[count_] = cell;
    right_[count_++] = right;
  }

  const OnAirAnswer& answer_;
  const bool around_;
  // Starts as 64 blanks to get its room at once; clear() in Fill drops the text but keeps the
  // room, so appending a later number does not invalidate the views of earlier ones.
  std::string numbers_ = std::string(64, ' ');
  std::string when_;
  std::array<std::string_view, kMostColumns> cells_{};
  std::array<bool, kMostColumns> right_{};
  std::size_t count_ = 0;
};

// One row in the columns' widths, the blanks after its last text left off,
// as the listener reads it.
void AppendRow(const TableRow& row, const std::array<std::size_t, kMostColumns>& widths,
               std::string& line, std::string& out) {
  line.clear();
  for (std::size_t c = 0; c < row.Count(); ++c) {
    const std::string_view cell = row.Cell(c);
    if (c > 0) line += "  ";
    // The width must already cover the cell, as the unsigned difference would wrap round for a
    // longer one; OnAirTable ensures this by measuring the heads and every line first.
    if (row.Right(c)) line.append(widths[c] - cell.size(), ' ');
    line += cell;
    if (!row.Right(c)) line.append(widths[c] - cell.size(), ' ');
  }
  while (line.ends_with(' ')) line.pop_back();
  // Converted only after padding: an accented letter is one byte in code page 437 but two in
  // UTF-8, so padding by UTF-8 length would push the columns out of line.
  platform::AppendCp437TextAsUtf8(line, out);
  out += '\n';
}

}  // namespace

// Holds for 0 to 99, one character for each digit; Fill counts on exactly two when it cuts its
// buffer.
std::string HourText(int hour) {
  return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10)};
}

std::string KhzText(double khz) {
  std::string text;
  AppendKhzText(khz, text);
  return text;
}

std::string OnAirTable(const OnAirAnswer& answer) {
  // One line from another hour gives the whole table its When column; lines of the hour asked
  // leave that cell empty.
  bool around = false;
  for (const OnAirLine& line : answer.lines) around = around || line.hours_away != 0;
  TableRow row(answer, around);
  std::array<std::size_t, kMostColumns> widths{};
  const auto widen = [&] {
    for (std::size_t c = 0; c < row.Count(); ++c) widths[c] = std::max(widths[c], row.Cell(c).size());
  };
  row.FillHeads();
  widen();
  for (const OnAirLine& line : answer.lines) {
    row.Fill(line);
    widen();
  }
  std::size_t width = 0;
  for (const std::size_t w : widths) width += w + 2;
  std::string out;
  out.reserve((answer.lines.size() + 1) * (width + 1));
  std::string line;
  // The measuring pass left the last line in the row, so the heads have to be filled in again.
  row.FillHeads();
  AppendRow(row, widths, line, out);
  for (const OnAirLine& each : answer.lines) {
    row.Fill(each);
    AppendRow(row, widths, line, out);
  }
  return out;
}

std::string OnAirCsv(const OnAirAnswer& answer) {
  std::string out = answer.eibi ? "date,utc,khz" : "utc,khz";
  out += ",station,country";
  if (answer.eibi) out += ",language,target";
  // Depends on the question and not on the lines: hours_away is a column even when it is 0 in
  // every row, where the table would drop When.
  if (answer.near_khz) out += ",offset_khz,hours_away";
  out += "\n";
  out.reserve(answer.lines.size() * 64);
  for (const OnAirLine& line : answer.lines) {
    if (answer.eibi) (out += exchange::IsoDateText(line.slot.day)) += ',';
    (out += HourText(line.slot.hour)) += ',';
    AppendKhzText(line.khz, out);
    out += ',';
    exchange::AppendQuotedCsvText(line.station, out);
    out += ',';
    exchange::AppendQuotedCsvText(line.country, out);
    if (answer.eibi) {
      out += ',';
      exchange::AppendQuotedCsvText(line.language, out);
      out += ',';
      exchange::AppendQuotedCsvText(line.target, out);
    }
    if (answer.near_khz) {
      out += ',';
      AppendOffsetText(line.khz, *answer.near_khz, out);
      out += ',';
      out += std::to_string(line.hours_away);
    }
    out += '\n';
  }
  return out;
}

}  // namespace kestrel_stm

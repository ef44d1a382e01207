#include "tools/kestrel_stm/on_air_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/csv_text.h"
#include "exchange/display_width.h"
#include "exchange/iso_date.h"
#include "platform/cp437.h"
#include "tools/tool_text.h"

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

// Any line's site has coordinates, and the listener's place is known.
bool ShowsSites(const OnAirAnswer& answer) {
  return answer.qth && std::any_of(answer.lines.begin(), answer.lines.end(),
                                   [](const OnAirLine& line) { return line.has_coordinates; });
}

// The distance in whole km and the bearing in whole degrees of the line's
// site from the listener, or blanks when it has no coordinates.
void AppendDistance(const OnAirLine& line, const exchange::GeoPoint& qth, std::string& km,
                    std::string& degrees) {
  km.clear();
  degrees.clear();
  if (!line.has_coordinates) return;
  const exchange::GeoPoint site{line.latitude, line.longitude};
  km = std::to_string(std::lround(exchange::DistanceKm(qth, site)));
  degrees = std::to_string(std::lround(exchange::InitialBearing(qth, site)) % 360);
}

std::string WhenText(int hours_away) {
  if (hours_away == 0) return "";
  const int hours = std::abs(hours_away);
  return std::to_string(hours) + (hours == 1 ? " hour " : " hours ") +
         (hours_away < 0 ? "earlier" : "later");
}

constexpr std::size_t kMostColumns = 13;

// The cells of one row of the table, heads or a line's, in the columns the
// answer has, and the columns each takes; the texts hold until the next
// Fill. UTF-8 texts are held as the terminal is to show them.
class TableRow {
 public:
  TableRow(const OnAirAnswer& answer, bool around, bool maybe)
      : answer_(answer),
        around_(around),
        maybe_(maybe),
        utf8_(answer.text == exchange::LineText::kUtf8),
        sites_(ShowsSites(answer)) {}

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
    if (sites_) {
      Add("Site", false);
      Add("km", true);
      Add("Bearing", true);
    }
    if (answer_.sources) Add("Src", false);
    if (around_) Add("When", false);
    if (maybe_) Add("?", false);
  }

  void Fill(const OnAirLine& line) {
    count_ = 0;
    // The numbers are built in one buffer, big enough never to move.
    numbers_.clear();
    numbers_ += HourText(line.slot.hour);
    Add(std::string_view(numbers_).substr(0, 2), false);
    AppendKhzText(line.khz, numbers_);
    Add(std::string_view(numbers_).substr(2), true);
    if (answer_.near_khz) {
      const std::size_t from = numbers_.size();
      AppendOffsetText(line.khz, *answer_.near_khz, numbers_);
      Add(std::string_view(numbers_).substr(from), true);
    }
    AddText(0, line.station);
    AddText(1, line.country);
    if (answer_.eibi) {
      AddText(2, line.language);
      AddText(3, line.target);
    }
    if (sites_) {
      AddText(4, line.site);
      AppendDistance(line, *answer_.qth, km_, degrees_);
      Add(km_, true);
      Add(degrees_, true);
    }
    if (answer_.sources) {
      sources_ = exchange::SourcesText(line.sources);
      Add(sources_, false);
    }
    if (around_) {
      when_ = WhenText(line.hours_away);
      Add(when_, false);
    }
    if (maybe_) Add(line.maybe ? "maybe" : "", false);
  }

  std::size_t Count() const { return count_; }
  std::string_view Cell(std::size_t c) const { return cells_[c]; }
  bool Right(std::size_t c) const { return right_[c]; }
  // The columns of cell `c`: its bytes, but for UTF-8 its display width.
  std::size_t Width(std::size_t c) const {
    return utf8_ ? static_cast<std::size_t>(exchange::DisplayWidth(cells_[c])) : cells_[c].size();
  }
  bool Utf8() const { return utf8_; }

 private:
  void Add(std::string_view cell, bool right) {
    cells_[count_] = cell;
    right_[count_++] = right;
  }
  // A text of the line, the `n`th; UTF-8 with every control and every byte
  // that starts no character made its glyph.
  void AddText(std::size_t n, std::string_view text) {
    if (!utf8_) {
      Add(text, false);
      return;
    }
    shown_[n] = tools::MessageText(text);
    Add(shown_[n], false);
  }

  const OnAirAnswer& answer_;
  const bool around_;
  const bool maybe_;
  const bool utf8_;
  const bool sites_;
  std::array<std::string, 5> shown_;
  std::string km_, degrees_, sources_;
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
    const std::size_t blanks = widths[c] - row.Width(c);
    if (c > 0) line += "  ";
    if (row.Right(c)) line.append(blanks, ' ');
    line += row.Cell(c);
    if (!row.Right(c)) line.append(blanks, ' ');
  }
  while (line.ends_with(' ')) line.pop_back();
  if (row.Utf8()) {
    out += line;
  } else {
    platform::AppendCp437TextAsUtf8(line, out);
  }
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
  bool around = false, maybe = false;
  for (const OnAirLine& line : answer.lines) {
    around = around || line.hours_away != 0;
    maybe = maybe || line.maybe;
  }
  TableRow row(answer, around, maybe);
  std::array<std::size_t, kMostColumns> widths{};
  const auto widen = [&] {
    for (std::size_t c = 0; c < row.Count(); ++c) widths[c] = std::max(widths[c], row.Width(c));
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
  if (answer.near_khz) out += ",offset_khz,hours_away";
  if (answer.eibi) out += ",on_air";
  const bool sites = ShowsSites(answer);
  if (sites) out += ",site,km,bearing";
  if (answer.sources) out += ",source";
  out += "\n";
  std::string km, degrees;
  out.reserve(answer.lines.size() * 64);
  const auto quoted = answer.text == exchange::LineText::kUtf8 ? exchange::AppendQuotedUtf8CsvText
                                                               : exchange::AppendQuotedCsvText;
  for (const OnAirLine& line : answer.lines) {
    if (answer.eibi) (out += exchange::IsoDateText(line.slot.day)) += ',';
    (out += HourText(line.slot.hour)) += ',';
    AppendKhzText(line.khz, out);
    out += ',';
    quoted(line.station, out);
    out += ',';
    quoted(line.country, out);
    if (answer.eibi) {
      out += ',';
      quoted(line.language, out);
      out += ',';
      quoted(line.target, out);
    }
    if (answer.near_khz) {
      out += ',';
      AppendOffsetText(line.khz, *answer.near_khz, out);
      out += ',';
      out += std::to_string(line.hours_away);
    }
    if (answer.eibi) out += line.maybe ? ",maybe" : ",yes";
    if (sites) {
      out += ',';
      quoted(line.site, out);
      AppendDistance(line, *answer.qth, km, degrees);
      ((out += ',') += km) += ',';
      out += degrees;
    }
    if (answer.sources) (out += ',') += exchange::SourcesText(line.sources);
    out += '\n';
  }
  return out;
}

}  // namespace kestrel_stm

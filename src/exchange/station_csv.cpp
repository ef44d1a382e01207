/*
 * Writes Stations as CSV lines, one for each cell that is not zero, and reads such lines back. The
 * export tests each number by parsing it with the import's own ParseKhz and falls back to raw
 * bytes, so a change to what ParseKhz takes also changes what is written. The import checks a line
 * in order: station number, station fields, agreement with the station's first line, then the
 * cell. Stations are held aside until the last line has passed, so a failed import leaves the list
 * as it was and reports the line and the reason.
 */
#include "exchange/station_csv.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "exchange/csv_text.h"
#include "exchange/iso_date.h"
#include "exchange/plural.h"
#include "exchange/text_file.h"
#include "stations/station.h"

namespace exchange {
namespace {

constexpr std::string_view kRawPrefix = "raw:";
// By index: 0 number, 1 name, 2 country, 3 date, 4 dst, 5 hour, 6 column, 7 kHz, 8 spare. The
// parsers below use these indexes directly, and the import's message spells out the 9.
constexpr std::size_t kColumns = 9;

std::string RowText(int row) {
  if (row == stations::PrimariesRow) return "primary";
  // The braces build the text from two characters, so row 7 gives "07".
  return {static_cast<char>('0' + row / 10), static_cast<char>('0' + row % 10)};
}

// What the lines of one Station share, after its number.
std::string StationFields(const stations::Station& s) {
  return QuotedCsvText(s.Name.View()) + "," + QuotedCsvText(s.Country.View()) + "," +
         IsoDateText(s.Date) + "," + (s.DaylightSaving ? "yes" : "no");
}

// The whole text must be the number: "12x", a leading space or plus sign, and a value too large
// for int all fail. A minus sign passes, so callers check the range; `value` may be changed even
// on failure.
bool ParseInteger(std::string_view text, int& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseDate(std::string_view text, stations::DayNumber& day) {
  // A date is tried first, then a bare day number, which is taken only when the calendar has no
  // date for it. `day` is written even when the result is false.
  day = ParseIsoDate(text);
  if (day != stations::kNoDate) return true;
  int number = 0;
  if (!ParseInteger(text, number)) return false;
  stations::CalendarDate unused;
  day = number;
  return !stations::DateOf(day, unused);  // a real date is written as a date
}

bool ParseRow(std::string_view text, int& row) {
  if (text == "primary") {
    row = stations::PrimariesRow;
    return true;
  }
  // A spreadsheet writes the hour back as a number: "0" for "00".
  return text.size() <= 2 && text.find_first_not_of("0123456789") == text.npos &&
         ParseInteger(text, row) && row <= 23;
}

// The cell of `text`: a decimal number of kHz within the editor's range, or
// raw: and any six bytes; false with what is wrong after the quoted text.
bool ParseKhz(std::string_view text, stations::Real6& cell, std::string& what) {
  // Set ahead as the reason for the early returns; only the range check replaces it. It means
  // nothing when the cell is read.
  what = "is neither a number nor raw: and 12 hexadecimal digits";
  if (text.starts_with(kRawPrefix)) {
    text.remove_prefix(kRawPrefix.size());
    if (text.size() != 2 * stations::Real6::kSize) return false;
    stations::Real6::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int high = HexDigitValue(text[2 * i]);
      const int low = HexDigitValue(text[2 * i + 1]);
      if (high < 0 || low < 0) return false;
      // The high digit comes first: "4F" is 4 * 16 + 15 = 79. The bytes are kept in the order
      // KhzText writes them, without a range check.
      bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    cell = stations::Real6(bytes);
    return true;
  }
  double khz = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), khz);
  // from_chars also reads "nan" and "inf", which are no numbers of kHz.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(khz)) {
    return false;
  }
  if (khz < 0 || khz > stations::kHighestCellKhz) {
    what = "is outside 0 to " + std::to_string(static_cast<int>(stations::kHighestCellKhz)) +
           " kHz, the frequencies a station holds";
    return false;
  }
  cell = stations::Real6::FromDouble(khz);
  return true;
}

template <std::size_t Capacity>
bool SetBytes(stations::ShortString<Capacity>& to, const std::string& text) {
  // A text that is too long is refused before SetText sees it, and `to` stays unchanged.
  if (text.size() > Capacity) return false;
  to.SetText(text);
  return true;
}

// Reads the station fields of `fields` into `s`; the reason when they do not read.
bool ParseStationFields(const std::vector<std::string>& fields, stations::Station& s,
                        std::string& why) {
  // The first field that fails gives the reason. The fields before it are already in `s` by then,
  // so the caller must discard `s` on failure.
  if (!SetBytes(s.Name, fields[1])) {
    why = "the name is longer than 17 characters";
  } else if (!SetBytes(s.Country, fields[2])) {
    why = "the country is longer than 18 characters";
  } else if (!ParseDate(fields[3], s.Date)) {
    why = "the date \"" + fields[3] +
          "\" is neither YYYY-MM-DD nor a day number outside the calendar";
  } else if (fields[4] != "yes" && fields[4] != "no") {
    why = "dst is \"" + fields[4] + "\", not yes or no";
  } else if (!SetBytes(s.Spare, fields[8])) {
    why = "the spare is longer than 1 character";
  } else {
    s.DaylightSaving = fields[4] == "yes";
    return true;
  }
  return false;
}

// Compares parsed values, not the text of the lines, so a difference in quoting alone does not
// count. The grid is left out, since a later line's Station holds no cells when this is asked.
bool SameStationFields(const stations::Station& a, const stations::Station& b) {
  return a.Name.View() == b.Name.View() && a.Country.View() == b.Country.View() &&
         a.Date == b.Date && a.DaylightSaving == b.DaylightSaving &&
         a.Spare.View() == b.Spare.View();
}

// Reads the cell of `fields` into `s`; the reason when it does not read.
bool ParseCell(const std::vector<std::string>& fields, stations::Station& s,
               std::vector<bool>& seen, std::string& why) {
  // All three empty is how a station without cells is written. If only one or two are empty, the
  // checks below refuse the line.
  const bool none = fields[5].empty() && fields[6].empty() && fields[7].empty();
  if (none) return true;
  int row = 0, column = 0;
  stations::Real6 cell;
  std::string what;
  if (!ParseRow(fields[5], row)) {
    why = "the hour \"" + fields[5] + "\" is not 00 to 23 or primary";
  } else if (!ParseInteger(fields[6], column) || column < 1 || column > stations::kFrequencySlots) {
    why = "the column \"" + fields[6] + "\" is not 1 to 6";
  } else if (!ParseKhz(fields[7], cell, what)) {
    why = "the kHz \"" + fields[7] + "\" " + what;
  } else if (seen[row * stations::kFrequencySlots + column - 1]) {
    // Row and column have passed their checks by now, so the index is in range: row 2, column 3 is
    // 2 * 6 + 3 - 1 = 14. A repeat is refused even when its kHz is the same.
    why = "the cell " + RowText(row) + " " + fields[6] + " is given twice";
  } else {
    seen[row * stations::kFrequencySlots + column - 1] = true;
    s.Grid.At(row, column) = cell;
    return true;
  }
  return false;
}

// `value` written with `precision` in `format`, when that reads back to `cell`.
bool ReadsBack(const stations::Real6& cell, double value, std::chars_format format, int precision,
               std::string& text) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  if (result.ec != std::errc()) return false;
  const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
  stations::Real6 back;
  std::string what;
  // Going through ParseKhz proves both that the import accepts the text and that it gives the same
  // cell. `text` is changed only on success.
  if (!ParseKhz(written, back, what) || back != cell) return false;
  text = written;
  return true;
}

}  // namespace

std::string KhzText(const stations::Real6& cell) {
  // Plain decimals for frequencies ("9410", "16.4"), the shortest mantissa for
  // the rest of the range; values outside it raw, as the import takes no
  // such number.
  const double value = cell.ToDouble();
  std::string text;
  if (value >= 0 && value <= stations::kHighestCellKhz) {
    // The fewest decimals that read back win: 16.4 fails as "16" and passes as "16.4". A tiny
    // value turns into zeros even at six decimals, so it moves on to the second loop, which can
    // write an exponent.
    for (int decimals = 0; decimals <= 6; ++decimals) {
      if (ReadsBack(cell, value, std::chars_format::fixed, decimals, text)) return text;
    }
    for (int precision = 1; precision <= 17; ++precision) {
      if (ReadsBack(cell, value, std::chars_format::general, precision, text)) return text;
    }
  }
  // Reached by negative values, values above the highest, and cells that no decimal text gives
  // back exactly.
  std::string raw(kRawPrefix);
  for (std::uint8_t byte : cell.bytes()) AppendHexByte(byte, raw);
  return raw;
}

std::string ExportStationsCsv(const stations::StationListType& list) {
  std::string out(kStationCsvHeader);
  out += '\n';
  int number = 0;
  for (const stations::Station* s = list.First(); s != nullptr; s = list.Next(s)) {
    const std::string head = std::to_string(++number) + "," + StationFields(*s) + ",";
    const std::string spare = std::string(1, ',').append(QuotedCsvText(s->Spare.View())) + "\n";
    bool any = false;
    for (int row = 0; row < stations::kGridRows; ++row) {
      for (int column = 1; column <= stations::kFrequencySlots; ++column) {
        const stations::Real6& cell = s->Grid.At(row, column);
        // A zero cell needs no line, because the import starts from a new Station.
        if (cell == stations::Real6()) continue;
        out += head + RowText(row) + "," + std::to_string(column) + "," + KhzText(cell) + spare;
        any = true;
      }
    }
    // Hour, column and kHz stay empty but the line still has nine fields. Without it the station
    // would be lost and the numbers would have a gap, which the import refuses.
    if (!any) out += head + ",," + spare;
  }
  return out;
}

bool ImportStationsCsv(std::string_view text, stations::StationListType& list,
                       CsvProblem& problem) {
  std::vector<std::unique_ptr<stations::Station>> read;
  std::vector<bool> seen;
  std::vector<std::string> fields;
  int number = 0;
  std::string_view line;
  // Must precede the comparison with the header, which a byte order mark would make fail.
  SkipByteOrderMark(text);
  while (TakeLine(text, line)) {
    // Blank lines are counted before they are skipped, so the number reported is the line's place
    // in the file.
    problem = {++number, ""};
    if (number == 1) {
      if (line != kStationCsvHeader) {
        problem.what =
            "this is not a station CSV: line 1 is not \"" + std::string(kStationCsvHeader) + "\"";
        return false;
      }
      continue;
    }
    if (line.empty()) continue;
    if (!SplitCsvLine(line, fields, problem.what)) return false;
    if (fields.size() != kColumns) {
      problem.what =
          "it has " + Plural(static_cast<int>(fields.size()), "field", "fields") + ", not 9";
      return false;
    }
    int station = 0;
    const int current = static_cast<int>(read.size());
    // Lines of one station must stand together, numbered from 1 without gaps: after three stations
    // only 3 or 4 is accepted. The test for less than 1 stops a "0" on the first data line, which
    // would equal `current` and reach read.back() with nothing in it.
    if (!ParseInteger(fields[0], station) || (station != current && station != current + 1) ||
        station < 1) {
      problem.what =
          "the station number \"" + fields[0] + "\" is not " +
          (current == 0 ? "1" : std::to_string(current) + " or " + std::to_string(current + 1));
      return false;
    }
    // Each line is read into a Station of its own, which either becomes the next station or serves
    // only for comparison with the current one.
    auto s = std::make_unique<stations::Station>();
    if (!ParseStationFields(fields, *s, problem.what)) return false;
    if (station == current + 1) {
      read.push_back(std::move(s));
      // `seen` covers the current station only, so it starts over with each new one.
      seen.assign(stations::kGridRows * stations::kFrequencySlots, false);
    } else if (!SameStationFields(*read.back(), *s)) {
      problem.what = "its name, country, date, dst or spare differ from station " +
                     std::to_string(station) + "'s first line";
      return false;
    }
    if (!ParseCell(fields, *read.back(), seen, problem.what)) return false;
  }
  if (number == 0) {
    problem = {0, "this is not a station CSV: the file is empty"};
    return false;
  }
  // release() hands each Station over to the list, and nothing after this point can fail the
  // import.
  for (auto& s : read) list.Append(s.release());
  problem = {};
  return true;
}

}  // namespace exchange

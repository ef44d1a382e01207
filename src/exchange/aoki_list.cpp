#include "exchange/aoki_list.h"

#include <algorithm>

#include "exchange/eibi_csv.h"
#include "exchange/fixed_columns.h"
#include "exchange/text_file.h"
#include "platform/letters.h"

namespace exchange {
namespace {

constexpr std::string_view kHeaderNames[AokiColumns::kFields] = {
    "FRE", "STATION", "UTC", "", "Language", "Pow", "Azi", "Location", "ADM", "L/L", "Remarks"};

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (platform::SameIgnoringCase(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

// The column of the word `name` in `header` (a whole word, any case), or npos.
std::size_t WordAt(std::string_view header, std::string_view name) {
  for (std::size_t at = 0; at + name.size() <= header.size(); ++at) {
    const bool starts = at == 0 || header[at - 1] == ' ';
    const std::size_t end = at + name.size();
    const bool ends = end == header.size() || header[end] == ' ';
    if (starts && ends && platform::SameIgnoringCase(header.substr(at, name.size()), name)) {
      return at;
    }
  }
  return header.npos;
}

// A line of a broadcast: a frequency in the first field and a time where
// the header puts it.
bool LooksLikeBroadcast(const FixedColumnLine& line, const AokiColumns& columns) {
  const std::string fre =
      line.Span(columns.start[AokiColumns::kFre], columns.start[AokiColumns::kStation]);
  return !fre.empty() && platform::IsDigit(fre.front());
}

bool ParseTimeSpan(std::string_view text, ScheduleEntry& entry) {
  if (text.size() != 9 || text[4] != '-') return false;
  if (!ParseHhmm(text.substr(0, 4), false, entry.start_minute) ||
      !ParseHhmm(text.substr(5, 4), true, entry.end_minute)) {
    return false;
  }
  if (entry.end_minute == 0) entry.end_minute = 24 * 60;
  return entry.end_minute != entry.start_minute;
}

// Seven positions, Sunday first, each its digit or ".".
bool ParseDays(std::string_view text, std::uint8_t& weekdays) {
  if (text.size() != 7) return false;
  weekdays = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    if (text[i] == '.') continue;
    if (text[i] != static_cast<char>('1' + i)) return false;
    weekdays |= static_cast<std::uint8_t>(1u << ((i + 6) % 7));
  }
  return weekdays != 0;
}

// The season code among the remarks' words ("a26", "b25"), or "".
std::string SeasonIn(std::string_view remarks) {
  std::size_t at = 0;
  while (at < remarks.size()) {
    const std::size_t end = std::min(remarks.find(' ', at), remarks.size());
    const std::string_view word = remarks.substr(at, end - at);
    if (word.size() == 3 && (word[0] == 'a' || word[0] == 'b') && AllDigits(word.substr(1))) {
      return std::string(word);
    }
    at = end + 1;
  }
  return "";
}

bool ParseEntry(const FixedColumnLine& line, const AokiColumns& columns, ScheduleEntry& entry,
                std::string& why) {
  auto field = [&](AokiColumns::Field f) {
    const std::size_t end = f + 1 < AokiColumns::kFields ? columns.start[f + 1] : line.Width();
    return line.Span(columns.start[f], end);
  };
  const std::string fre = field(AokiColumns::kFre);
  std::string what;
  if (!ParseKhz(fre, entry.khz, what)) {
    why = "the frequency " + QuotedField(fre) + " " + what;
    return false;
  }
  entry.station = field(AokiColumns::kStation);
  if (entry.station.empty()) {
    why = "it names no station";
    return false;
  }
  const std::string utc = field(AokiColumns::kUtc);
  if (!ParseTimeSpan(utc, entry)) {
    why = "the time " + QuotedField(utc) + " is not a span HHMM-HHMM";
    return false;
  }
  const std::string days = field(AokiColumns::kDays);
  if (!ParseDays(days, entry.weekdays)) {
    why = "the days " + QuotedField(days) + " are not seven days from Sunday (\"1......\")";
    return false;
  }
  entry.language = entry.language_code = field(AokiColumns::kLanguage);
  if (!ParseAmount(field(AokiColumns::kPow), entry.power_kw)) entry.power_kw = 0;
  const std::string azimuth = field(AokiColumns::kAzi);
  if (azimuth == "ND") {
    entry.non_directional = true;
  } else if (AllDigits(azimuth) && azimuth.size() <= 3 && DigitsValue(azimuth) <= 360) {
    entry.azimuth = DigitsValue(azimuth) % 360;
  }
  entry.site = field(AokiColumns::kLocation);
  entry.country = entry.country_code = field(AokiColumns::kAdm);
  entry.has_coordinates =
      ParseAokiPosition(field(AokiColumns::kLatLon), entry.latitude, entry.longitude);
  if (!entry.has_coordinates) entry.latitude = entry.longitude = 0;
  entry.remarks = field(AokiColumns::kRemarks);
  entry.season = SeasonIn(entry.remarks);
  return true;
}

// Degrees, minutes and seconds, then the hemisphere.
bool ParseAngle(std::string_view text, std::size_t degree_digits, char positive, char negative,
                double& value) {
  if (text.size() != degree_digits + 5 || !AllDigits(text.substr(0, degree_digits + 4))) {
    return false;
  }
  const int degrees = DigitsValue(text.substr(0, degree_digits));
  const int minutes = DigitsValue(text.substr(degree_digits, 2));
  const int seconds = DigitsValue(text.substr(degree_digits + 2, 2));
  value = degrees + minutes / 60.0 + seconds / 3600.0;
  const char hemisphere = text.back();
  if (minutes > 59 || seconds > 59 || value > (degree_digits == 2 ? 90 : 180)) return false;
  if (hemisphere == negative) {
    value = -value;
  } else if (hemisphere != positive) {
    return false;
  }
  return true;
}

}  // namespace

bool IsAokiTitle(std::string_view line) {
  return ContainsIgnoringCase(line, "Shortwave") && ContainsIgnoringCase(line, "Frequ") &&
         ContainsIgnoringCase(line, "List");
}

bool IsAokiHeader(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first != line.npos && line.substr(first).starts_with("FRE") &&
         WordAt(line, "STATION") != line.npos && WordAt(line, "UTC") != line.npos;
}

AokiColumns AokiColumnsOf(std::string_view header) {
  AokiColumns columns;
  for (std::size_t f = 0; f < AokiColumns::kFields; ++f) {
    if (kHeaderNames[f].empty()) continue;
    const std::size_t at = WordAt(header, kHeaderNames[f]);
    if (at != header.npos) columns.start[f] = f == AokiColumns::kFre ? 0 : at;
  }
  // The days have no name of their own: they follow the time, "HHMM-HHMM ".
  columns.start[AokiColumns::kDays] = columns.start[AokiColumns::kUtc] + 10;
  // Names out of their order measure nothing.
  for (std::size_t f = 1; f < AokiColumns::kFields; ++f) {
    if (columns.start[f] <= columns.start[f - 1]) return AokiColumns{};
  }
  return columns;
}

bool ParseAokiPosition(std::string_view text, double& latitude, double& longitude) {
  return text.size() == 15 && ParseAngle(text.substr(0, 7), 2, 'N', 'S', latitude) &&
         ParseAngle(text.substr(7, 8), 3, 'E', 'W', longitude);
}

bool ParseAokiList(std::string_view text, Schedule& schedule, std::string& why) {
  schedule = Schedule{};
  SkipByteOrderMark(text);
  AokiColumns columns;
  bool known = false;  // the title or the header was seen
  bool started = false;
  int number = 0;
  std::string_view line;
  while (TakeLine(text, line)) {
    ++number;
    // Blank lines and rules of dashes are passed over anywhere, and a header
    // anywhere (repeated on each page) measures the lines after it.
    if (line.find_first_not_of(" \t-=") == line.npos) continue;
    if (IsAokiHeader(line)) {
      columns = AokiColumnsOf(line);
      known = true;
      continue;
    }
    if (!started && IsAokiTitle(line)) {
      known = true;
      continue;
    }
    const FixedColumnLine fixed(line);
    if (!started && !LooksLikeBroadcast(fixed, columns)) continue;
    if (!known) {
      schedule = Schedule{};
      why =
          "this is not an Aoki list: no title \"... Shortwave Frequency List ...\" nor header "
          "\"FRE STATION UTC ...\" comes before line " +
          std::to_string(number);
      return false;
    }
    started = true;
    if (fixed.Encoding() == SourceEncoding::kLatin1) schedule.encoding = SourceEncoding::kLatin1;
    ScheduleEntry entry;
    entry.source = ScheduleSource::kAoki;
    entry.line = number;
    std::string reason;
    if (ParseEntry(fixed, columns, entry, reason)) {
      schedule.entries.push_back(std::move(entry));
    } else {
      schedule.bad_lines.push_back({number, std::move(reason)});
    }
  }
  if (!known) {
    why =
        "this is not an Aoki list: it has no title \"... Shortwave Frequency List ...\" nor "
        "header \"FRE STATION UTC ...\"";
    return false;
  }
  return true;
}

}  // namespace exchange

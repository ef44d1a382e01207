#include "exchange/eibi_csv.h"

#include <array>
#include <charconv>

#include "exchange/plural.h"
#include "exchange/text_file.h"
#include "platform/letters.h"
#include "stations/station.h"

namespace exchange {
namespace {

constexpr std::size_t kFields = 11;
constexpr std::array<std::string_view, kFields> kHeaderNames = {
    "kHz", "Time(UTC)", "Days", "ITU", "Station", "Lng", "Target", "Remarks", "P", "Start", "Stop"};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The fields are views into `line`, so the text behind it must outlive them. An empty line gives
// one empty field, not none.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t end = line.find(';');
    fields.push_back(Trimmed(line.substr(0, end)));
    if (end == line.npos) break;
    line.remove_prefix(end + 1);
  }
  // The header and many files end each line with a separator.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

bool IsHeader(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() < kFields) return false;
  for (std::size_t i = 0; i < kFields; ++i) {
    // A header name may carry a number after a colon: "kHz:75" is compared as "kHz", and a name
    // without a colon is compared whole.
    const std::string_view name = fields[i].substr(0, fields[i].find(':'));
    if (!platform::SameIgnoringCase(name, kHeaderNames[i])) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The caller must have checked that these are digits. At most two are passed, so the int cannot
// overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "HHMM" as minutes after midnight; 2400 only as an end.
bool ParseClock(std::string_view text, bool end, int& minutes) {
  if (text.size() != 4 || !AllDigits(text)) return false;
  const int hours = Number(text.substr(0, 2));
  const int mins = Number(text.substr(2, 2));
  minutes = hours * 60 + mins;
  // "2400" gives 1440 and passes only as an end; "2430" gives 1470 and fails as either. `minutes`
  // is set even when the answer is false.
  return mins <= 59 && (hours <= 23 || (end && minutes == 24 * 60));
}

// The start and the end; an end of 0000 is midnight at the end of the day.
// An entry that ends as it starts ("1226-1226", a time signal or a short
// announcement) is on the air for that minute.
bool ParseTime(std::string_view text, EibiEntry& entry) {
  if (text.size() != 9 || text[4] != '-') return false;
  if (!ParseClock(text.substr(0, 4), false, entry.start_minute) ||
      !ParseClock(text.substr(5, 4), true, entry.end_minute)) {
    return false;
  }
  if (entry.end_minute == entry.start_minute) entry.end_minute = entry.start_minute + 1;
  if (entry.end_minute == 0) entry.end_minute = 24 * 60;
  return true;
}

// A field quoted in a reason, in UTF-8 as the reasons are.
std::string Quoted(std::string_view text, SourceEncoding encoding) {
  std::string quoted(1, '"');
  quoted.append(ToUtf8(text, encoding));
  quoted += '"';
  return quoted;
}

// The entry of `line`, or the reason it is none.
bool ParseEntry(std::string_view line, SourceEncoding encoding, EibiEntry& entry,
                std::string& why) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() < 5 || fields.size() > kFields) {
    why = "it has " + Plural(static_cast<int>(fields.size()), "field", "fields") + ", not 11";
    return false;
  }
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
  std::string what;
  if (!ParseKhz(field(0), entry.khz, what)) {
    why = "the frequency " + Quoted(field(0), encoding) + " " + what;
    return false;
  }
  if (!ParseTime(field(1), entry)) {
    why = "the time " + Quoted(field(1), encoding) + " is not a span HHMM-HHMM";
    return false;
  }
  // Days written in a way not known are kept: such an entry is maybe on
  // the air on any of them.
  ParseDays(field(2), entry.days);
  if (field(4).empty()) {
    why = "it names no station";
    return false;
  }
  const std::string_view persistence = field(8);
  if (!persistence.empty() && (!AllDigits(persistence) || persistence.size() > 2)) {
    why = "the persistence " + Quoted(persistence, encoding) + " is not a number";
    return false;
  }
  entry.persistence = persistence.empty() ? 0 : Number(persistence);
  if (!ParseDayMonth(field(9), entry.start_date)) {
    why = "the start date " + Quoted(field(9), encoding) + " is not a day DDMM";
    return false;
  }
  if (!ParseDayMonth(field(10), entry.stop_date)) {
    why = "the stop date " + Quoted(field(10), encoding) + " is not a day DDMM";
    return false;
  }
  // The blanks around a name go (no-break spaces too, which become blanks
  // here), and a name of nothing but blanks and combining accents is none.
  entry.station = ToCp437(field(4), encoding);
  const std::size_t first = entry.station.find_first_not_of(' ');
  if (first == std::string::npos) {
    why = "it names no station";
    return false;
  }
  entry.station.erase(entry.station.find_last_not_of(' ') + 1);
  entry.station.erase(0, first);
  entry.itu = ToCp437(field(3), encoding);
  entry.itu_text = ToUtf8(field(3), encoding);
  entry.station_text = ToUtf8(field(4), encoding);
  entry.language = ToCp437(field(5), encoding);
  entry.language_text = ToUtf8(field(5), encoding);
  entry.target = ToCp437(field(6), encoding);
  entry.target_text = ToUtf8(field(6), encoding);
  entry.remarks = ToCp437(field(7), encoding);
  entry.remarks_text = ToUtf8(field(7), encoding);
  entry.days_text = ToUtf8(field(2), encoding);
  return true;
}

}  // namespace

bool ParseKhz(std::string_view text, double& khz, std::string& what) {
  // A minus sign is let through here so that "-5" is reported as not above 0 rather than as no
  // number.
  const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), khz);
  // from_chars alone would also take "1e3", "inf" and "nan", which the check of the characters
  // shuts out. The check of ptr refuses "12.3.4", where reading stops after "12.3".
  if (digits.empty() || digits.find_first_not_of("0123456789.") != digits.npos ||
      result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    what = "is not a number of kHz";
  } else if (khz <= 0) {
    what = "is not above 0 kHz";
  } else if (khz > stations::kHighestCellKhz) {
    what = "is above " + std::to_string(static_cast<int>(stations::kHighestCellKhz)) +
           " kHz, the highest a station holds";
  } else {
    return true;
  }
  return false;
}

AirRule AirRuleOf(const EibiEntry& entry) {
  return {.start_minute = entry.start_minute,
          .end_minute = entry.end_minute,
          .days = entry.days,
          .start_date = entry.start_date,
          .stop_date = entry.stop_date,
          .persistence = entry.persistence};
}

bool StartsAsEibiSchedule(std::string_view start) {
  SkipByteOrderMark(start);
  std::string_view line;
  return TakeLine(start, line) && IsHeader(line);
}

bool ParseEibiSchedule(std::string_view text, EibiSchedule& schedule, std::string& why) {
  schedule = EibiSchedule{};
  SkipByteOrderMark(text);
  int number = 0;
  std::string_view line;
  while (TakeLine(text, line)) {
    // Blank lines are counted too, so the numbers in entries and bad_lines match the lines of the
    // file. A blank first line fails as the header.
    if (++number == 1) {
      if (!IsHeader(line)) {
        why = "this is not an EiBi schedule: line 1 is not its header \"kHz:75;Time(UTC):93;...\"";
        return false;
      }
      continue;
    }
    if (Trimmed(line).empty()) continue;
    EibiEntry entry;
    entry.line = number;
    std::string reason;
    // Schedules pieced together from several sources mix UTF-8 and Latin-1
    // lines, so each line is read in the encoding its own bytes show.
    const SourceEncoding encoding = DetectEncoding(line);
    // One Latin-1 line marks the whole schedule; a later UTF-8 line does not set it back.
    if (encoding == SourceEncoding::kLatin1) schedule.encoding = encoding;
    if (ParseEntry(line, encoding, entry, reason)) {
      schedule.entries.push_back(std::move(entry));
    } else {
      schedule.bad_lines.push_back({number, reason});
    }
  }
  if (number == 0) {
    why = "this is not an EiBi schedule: the file is empty";
    return false;
  }
  // True even when every line after the header was bad; bad_lines is where the caller learns of
  // that.
  return true;
}

}  // namespace exchange

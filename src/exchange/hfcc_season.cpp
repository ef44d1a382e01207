#include "exchange/hfcc_season.h"

#include <algorithm>

#include "exchange/eibi_csv.h"
#include "exchange/fixed_columns.h"
#include "exchange/text_file.h"
#include "platform/calendar.h"

namespace exchange {
namespace {

// The lowest FREQ that is a frequency in kHz; below it the field is a band.
constexpr double kLowestKhz = 10;

// The name of each code of a LANGUAGE field ("Eng", "E,F"), joined by ", ".
std::string LanguageNames(const std::string& field, const HfccTables& tables) {
  std::string names;
  std::size_t at = 0;
  while (at < field.size()) {
    const std::size_t end = std::min(field.find_first_of(" ,/+", at), field.size());
    if (end > at) {
      const std::string code = field.substr(at, end - at);
      const auto found = tables.languages.find(code);
      if (!names.empty()) names += ", ";
      names += found == tables.languages.end() ? code : found->second;
    }
    at = end + 1;
  }
  return names;
}

std::string NameOf(const std::map<std::string, std::string>& table, const std::string& code) {
  const auto found = table.find(code);
  return found == table.end() ? code : found->second;
}

// The entry of `line`, or the reason it is none.
bool ParseEntry(const FixedColumnLine& line, const HfccTables& tables, ScheduleEntry& entry,
                std::string& why) {
  const std::string freq = line.Columns(1, 5);
  double khz = 0;
  if (ParseAmount(freq, khz) && khz > 0 && khz < kLowestKhz) {
    why = "the frequency " + QuotedField(freq) + " is a band in MHz, not a frequency";
    return false;
  }
  std::string what;
  if (!ParseKhz(freq, entry.khz, what)) {
    why = "the frequency " + QuotedField(freq) + " " + what;
    return false;
  }
  const std::string start = line.Columns(7, 10), stop = line.Columns(12, 15);
  if (!ParseHhmm(start, false, entry.start_minute)) {
    why = "the start " + QuotedField(start) + " is not a time HHMM";
    return false;
  }
  if (!ParseHhmm(stop, true, entry.end_minute)) {
    why = "the stop " + QuotedField(stop) + " is not a time HHMM";
    return false;
  }
  if (entry.end_minute == 0) entry.end_minute = 24 * 60;
  if (entry.end_minute == entry.start_minute) {
    why = "it starts and stops at " + start;
    return false;
  }
  const std::string days = line.Columns(73, 79);
  if (!ParseHfccDays(days, entry.weekdays)) {
    why = "the days " + QuotedField(days) + " are not digits 1 (Sunday) to 7";
    return false;
  }
  const std::string from = line.Columns(81, 86), to = line.Columns(88, 93);
  if (!ParseHfccDate(from, entry.start_date)) {
    why = "the start date " + QuotedField(from) + " is not a day DDMMYY";
    return false;
  }
  if (!ParseHfccDate(to, entry.stop_date)) {
    why = "the stop date " + QuotedField(to) + " is not a day DDMMYY";
    return false;
  }
  entry.station_code = line.Columns(118, 120);
  if (entry.station_code.empty()) {
    why = "it names no broadcaster";
    return false;
  }
  entry.station = NameOf(tables.broadcasters, entry.station_code);
  entry.country_code = line.Columns(114, 116);
  entry.country = NameOf(tables.admins, entry.country_code);
  entry.language_code = line.Columns(103, 112);
  entry.language = LanguageNames(entry.language_code, tables);
  entry.target = line.Columns(17, 46);
  const std::string site = line.Columns(48, 50);
  entry.site = site;
  if (const HfccSite* found = FindHfccSite(tables, site, entry.country_code)) {
    entry.site = found->name;
    entry.has_coordinates = found->has_coordinates;
    entry.latitude = found->latitude;
    entry.longitude = found->longitude;
  }
  // A power or an azimuth that is no number is not given.
  if (!ParseAmount(line.Columns(52, 55), entry.power_kw)) entry.power_kw = 0;
  const std::string azimuth = line.Columns(57, 63);
  const std::string degrees = azimuth.substr(0, azimuth.find(' '));
  if (degrees == "ND") {
    entry.non_directional = true;
  } else if (AllDigits(degrees) && degrees.size() <= 3 && DigitsValue(degrees) <= 360) {
    entry.azimuth = DigitsValue(degrees) % 360;
  }
  switch (line.Columns(95, 95).c_str()[0]) {
    case 'D':
      entry.modulation = Modulation::kAm;
      break;
    case 'N':
      entry.modulation = Modulation::kDrm;
      break;
    case 'T':
      entry.modulation = Modulation::kSsb;
      break;
    default:
      break;
  }
  entry.remarks = line.Columns(152, 158);
  return true;
}

}  // namespace

bool ParseHfccDays(std::string_view text, std::uint8_t& weekdays) {
  std::uint8_t mask = 0;
  bool any = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '1' || c > '7') return false;
    // 1 Sunday, 2 Monday, ... 7 Saturday.
    mask |= static_cast<std::uint8_t>(1u << ((c - '1' + 6) % 7));
    any = true;
  }
  weekdays = any ? mask : kEveryDay;
  return true;
}

bool ParseHfccDate(std::string_view text, ScheduleDate& date) {
  date = ScheduleDate{};
  if (text.empty()) return true;
  if (text.size() != 6 || !AllDigits(text)) return false;
  const int day = DigitsValue(text.substr(0, 2));
  const int month = DigitsValue(text.substr(2, 2));
  const int year = 2000 + DigitsValue(text.substr(4, 2));
  if (month < 1 || month > 12 || day < 1 || day > platform::DaysInMonth(year, month)) return false;
  date = {year, month, day};
  return true;
}

void ParseHfccSeason(std::string_view text, const HfccTables& tables, Schedule& schedule) {
  schedule = Schedule{};
  SkipByteOrderMark(text);
  int number = 0;
  std::string_view line;
  while (TakeLine(text, line)) {
    ++number;
    if (line.starts_with(';') || line.find_first_not_of(" \t") == line.npos) continue;
    const FixedColumnLine columns(line);
    if (columns.Encoding() == SourceEncoding::kLatin1) schedule.encoding = SourceEncoding::kLatin1;
    ScheduleEntry entry;
    entry.source = ScheduleSource::kHfcc;
    entry.line = number;
    std::string why;
    if (ParseEntry(columns, tables, entry, why)) {
      schedule.entries.push_back(std::move(entry));
    } else {
      schedule.bad_lines.push_back({number, std::move(why)});
    }
  }
}

}  // namespace exchange

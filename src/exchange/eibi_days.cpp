#include "exchange/eibi_days.h"

#include "platform/calendar.h"
#include "platform/letters.h"

namespace exchange {
namespace {

constexpr std::string_view kWeekdayNames[7] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
constexpr std::string_view kMonthNames[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// One weekday at the front of `text` (a name or a digit): its number 0 to 6,
// and `text` moved past it; -1 when none.
int TakeWeekday(std::string_view& text) {
  // Digits count from 1 and the result from 0, so "1" is 0, Monday. Only one character is taken,
  // which lets "1245" be read as four days.
  if (!text.empty() && text[0] >= '1' && text[0] <= '7') {
    const int day = text[0] - '1';
    text.remove_prefix(1);
    return day;
  }
  if (text.size() < 2) return -1;
  for (int day = 0; day < 7; ++day) {
    if (platform::SameIgnoringCase(text.substr(0, 2), kWeekdayNames[day])) {
      text.remove_prefix(2);
      return day;
    }
  }
  return -1;
}

// Both ends must be 0 to 6, or the loop would not meet `to`. "Su-Th" is 6 to 3: it sets bit 6,
// wraps to 0 and ends with bits 0 to 3, giving 0x4F.
std::uint8_t WeekdayRun(int from, int to) {
  std::uint8_t days = 0;
  for (int day = from;; day = (day + 1) % 7) {
    days |= static_cast<std::uint8_t>(1 << day);
    if (day == to) return days;
  }
}

// Commas are skipped wherever a day could start, so "Tu,Fr" and "SaSu" take the same path. "1245"
// sets bits 0, 1, 3 and 4, which is 0x1B.
bool ParseWeekdays(std::string_view text, std::uint8_t& days) {
  days = 0;
  while (!text.empty()) {
    if (text[0] == ',') {
      text.remove_prefix(1);
      continue;
    }
    const int from = TakeWeekday(text);
    if (from < 0) return false;
    int to = from;
    if (!text.empty() && text[0] == '-') {
      text.remove_prefix(1);
      to = TakeWeekday(text);
      if (to < 0) return false;
    }
    days |= WeekdayRun(from, to);
  }
  // A field of nothing but commas names no day and is refused.
  return days != 0;
}

bool IsDayOfYear(int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 &&
         day <= platform::DaysInMonth(2000, month);  // a leap year: 29 February is a day
}

// "24Oct" as month * 100 + day.
bool ParseDate(std::string_view text, int& month_day) {
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  // Exactly three characters must follow the one or two digits, so a full month name such as
  // "24October" is refused.
  if (digits == 0 || digits > 2 || text.size() != digits + 3) return false;
  const int day = digits == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
  for (int month = 1; month <= 12; ++month) {
    if (platform::SameIgnoringCase(text.substr(digits), kMonthNames[month - 1])) {
      if (!IsDayOfYear(month, day)) return false;
      month_day = month * 100 + day;
      return true;
    }
  }
  return false;
}

// A number of one or two digits at the front of `text`, and `text` moved
// past it; -1 when none.
int TakeNumber(std::string_view& text) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < 3 && IsDigit(text[digits])) ++digits;
  if (digits == 0 || digits > 2) return -1;
  const int number = digits == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
  text.remove_prefix(digits);
  return number;
}

bool IsOrdinalSuffix(std::string_view text) {
  for (std::string_view suffix : {"st", "nd", "rd", "th"}) {
    if (platform::SameIgnoringCase(text, suffix)) return true;
  }
  return false;
}

// Days of the month: "05th", "1st,15th".
bool ParseMonthDays(std::string_view text, std::uint32_t& days) {
  days = 0;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    const int day = TakeNumber(item);
    if (day < 1 || day > 31 || !IsOrdinalSuffix(item)) return false;
    days |= std::uint32_t{1} << day;
    if (comma == text.npos) break;
    text.remove_prefix(comma + 1);
    if (text.empty()) return false;
  }
  return days != 0;
}

// "1.Sa", "2.Mo", "1WeFr": the nth of the first weekday named, and the
// weekdays named in the week from it.
bool ParseNthWeekday(std::string_view text, DayRule& rule) {
  if (text.size() < 3 || text[0] < '1' || text[0] > '5') return false;
  rule.nth = static_cast<std::int8_t>(text[0] - '0');
  text.remove_prefix(text[1] == '.' ? 2 : 1);
  if (text.empty() || IsDigit(text[0])) return false;
  std::string_view first = text;
  rule.anchor = static_cast<std::uint8_t>(TakeWeekday(first));
  rule.kind = DayRule::Kind::kNthWeekday;
  return ParseWeekdays(text, rule.weekdays);
}

// "Last7", "LastSu": the last of that weekday in the month.
bool ParseLastWeekday(std::string_view text, DayRule& rule) {
  const int day = TakeWeekday(text);
  if (day < 0 || !text.empty()) return false;
  rule.kind = DayRule::Kind::kNthWeekday;
  rule.nth = -1;
  rule.anchor = static_cast<std::uint8_t>(day);
  rule.weekdays = static_cast<std::uint8_t>(1 << day);
  return true;
}

// "MF-15": Monday to Friday up to that day of the month.
bool ParseWeekdaysUpTo(std::string_view text, DayRule& rule) {
  const int last = TakeNumber(text);
  if (last < 1 || last > 31 || !text.empty()) return false;
  rule.weekdays = 0x1F;
  rule.month_days = (std::uint32_t{1} << (last + 1)) - 2;
  return true;
}

// A date "24Oct" or a run of them "24Oct-27Oct".
bool ParseDateRun(std::string_view text, DayRule& rule) {
  rule.kind = DayRule::Kind::kDates;
  const std::size_t dash = text.find('-');
  if (!ParseDate(text.substr(0, dash), rule.first)) return false;
  rule.last = rule.first;
  return dash == text.npos || ParseDate(text.substr(dash + 1), rule.last);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() &&
         platform::SameIgnoringCase(text.substr(0, start.size()), start);
}

// The month name after the digits of a date.
bool HasMonthAfterDigits(std::string_view text) {
  while (!text.empty() && IsDigit(text[0])) text.remove_prefix(1);
  for (std::string_view month : kMonthNames) {
    if (StartsWithIgnoringCase(text, month)) return true;
  }
  return false;
}

bool ParseKnownDays(std::string_view text, DayRule& rule) {
  if (text.empty()) return true;
  // Occasional broadcasts: maybe on the air, never certainly.
  for (std::string_view word : {"harm", "imod", "tent", "test", "ram", "haj"}) {
    if (platform::SameIgnoringCase(text, word)) {
      rule.kind = DayRule::Kind::kIrregular;
      return true;
    }
  }
  for (std::string_view word : {"irr", "alt"}) {
    if (!StartsWithIgnoringCase(text, word)) continue;
    rule.kind = DayRule::Kind::kIrregular;
    return text.size() == 3 || ParseWeekdays(text.substr(3), rule.weekdays);
  }
  if (StartsWithIgnoringCase(text, "MF-")) return ParseWeekdaysUpTo(text.substr(3), rule);
  if (StartsWithIgnoringCase(text, "last")) return ParseLastWeekday(text.substr(4), rule);
  if (!IsDigit(text[0]) || text.find_first_not_of("0123456789,-") == text.npos) {
    return ParseWeekdays(text, rule.weekdays);
  }
  // Digits and letters: a date, days of the month or the nth weekday.
  if (HasMonthAfterDigits(text)) return ParseDateRun(text, rule);
  if (ParseMonthDays(text, rule.month_days)) return true;
  rule.month_days = kEveryDayOfMonth;
  return ParseNthWeekday(text, rule);
}

}  // namespace

bool ParseDays(std::string_view text, DayRule& rule) {
  rule = DayRule{};
  if (ParseKnownDays(text, rule)) return true;
  rule = DayRule{};
  rule.kind = DayRule::Kind::kUnknown;
  return false;
}

bool ParseDayMonth(std::string_view text, int& month_day) {
  month_day = 0;
  // The bracket of the month and year last heard: "[MMYY]".
  if (const std::size_t open = text.find('['); open != text.npos) {
    const std::string_view heard = text.substr(open);
    if (heard.size() != 6 || heard.back() != ']' || !AllDigits(heard.substr(1, 4))) return false;
    text = text.substr(0, open);
  }
  if (text.empty()) return true;
  if (text.size() != 4 || !AllDigits(text)) return false;
  const int day = (text[0] - '0') * 10 + (text[1] - '0');
  const int month = (text[2] - '0') * 10 + (text[3] - '0');
  if (!IsDayOfYear(month, day)) return false;
  month_day = month * 100 + day;
  return true;
}

bool DayRuleIncludes(const DayRule& rule, stations::DayNumber day) {
  return DaysAnswer(rule, day) == OnAir::kYes;
}

bool OnAirOnDay(const DayRule& rule, int start, int stop, stations::DayNumber day) {
  return DayAnswer({.days = rule, .start_date = start, .stop_date = stop}, day) == OnAir::kYes;
}

}  // namespace exchange

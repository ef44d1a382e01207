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

std::uint8_t WeekdayRun(int from, int to) {
  std::uint8_t days = 0;
  for (int day = from;; day = (day + 1) % 7) {
    days |= static_cast<std::uint8_t>(1 << day);
    if (day == to) return days;
  }
}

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

int MonthDayOf(stations::DayNumber day) {
  stations::CalendarDate date;
  if (!stations::DateOf(day, date)) return 0;
  return date.month * 100 + date.day;
}

stations::DayNumber LastSunday(int month, int year) {
  const stations::DayNumber last =
      stations::DayNumberOf(platform::DaysInMonth(year, month), month, year);
  return last - (WeekdayOf(last) + 1) % 7;
}

// The schedules are made for the two broadcast seasons: the summer one from
// the last Sunday of March to the last Sunday of October, and the winter one
// across the new year. A start or a stop date alone is read in the season of
// the day asked, as the schedule in use is that season's: `md` ordered from
// 1 January in summer, from 1 July in winter (so that a stop date of 29
// March is after 15 December, and a start date of 15 January after it).
int SeasonOrder(int md, stations::DayNumber day) {
  stations::CalendarDate date;
  if (!stations::DateOf(day, date)) return md;
  const bool winter =
      day < LastSunday(3, date.year) || day >= LastSunday(10, date.year);
  if (!winter) return md;
  return md >= 701 ? md - 600 : md + 600;
}

// `md` lies in the run from `first` to `last`, which may cross the new year.
bool InRun(int first, int last, int md) {
  if (first <= last) return md >= first && md <= last;
  return md >= first || md <= last;
}

}  // namespace

bool ParseDays(std::string_view text, DayRule& rule) {
  rule = DayRule{};
  if (text.empty()) return true;
  if (platform::SameIgnoringCase(text, "irr")) {
    rule.kind = DayRule::Kind::kIrregular;
    return true;
  }
  // A date has letters after its digits; weekday digits have none.
  const bool date = IsDigit(text[0]) && text.find_first_not_of("0123456789,-") != text.npos;
  if (date) {
    rule.kind = DayRule::Kind::kDates;
    const std::size_t dash = text.find('-');
    if (!ParseDate(text.substr(0, dash), rule.first)) return false;
    rule.last = rule.first;
    return dash == text.npos || ParseDate(text.substr(dash + 1), rule.last);
  }
  return ParseWeekdays(text, rule.weekdays);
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

int WeekdayOf(stations::DayNumber day) {
  return (day % 7 + 5) % 7;  // 1 January 1600, day 0, was a Saturday
}

bool DayRuleIncludes(const DayRule& rule, stations::DayNumber day) {
  switch (rule.kind) {
    case DayRule::Kind::kWeekdays:
      return (rule.weekdays & (1 << WeekdayOf(day))) != 0;
    case DayRule::Kind::kIrregular:
      return false;
    case DayRule::Kind::kDates:
      return InRun(rule.first, rule.last, MonthDayOf(day));
  }
  return false;
}

bool WithinStartStop(int start, int stop, stations::DayNumber day) {
  const int md = MonthDayOf(day);
  if (start != 0 && stop != 0) return InRun(start, stop, md);
  if (start != 0) return SeasonOrder(md, day) >= SeasonOrder(start, day);
  if (stop != 0) return SeasonOrder(md, day) <= SeasonOrder(stop, day);
  return true;
}

bool OnAirOnDay(const DayRule& rule, int start, int stop, stations::DayNumber day) {
  return DayRuleIncludes(rule, day) && WithinStartStop(start, stop, day);
}

}  // namespace exchange

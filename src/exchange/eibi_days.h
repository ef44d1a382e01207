// The days a schedule entry is on the air, from its Days field and its start
// and stop dates. The Days field is empty (daily), weekdays ("Mo-Fr", "Tu,Fr",
// "SaSu", "Su-Th" wrapping past Sunday), weekday digits with 1 = Monday
// ("1245", "1-5"), "irr" (irregular: no day is known), or one date or a run
// of dates ("24Oct", "24Oct-27Oct"). Start and stop dates are "MMDD" or empty;
// a start after the stop is a run across the new year.
#pragma once

#include <cstdint>
#include <string_view>

#include "stations/day_number.h"

namespace exchange {

struct DayRule {
  enum class Kind { kWeekdays, kIrregular, kDates };
  Kind kind = Kind::kWeekdays;
  std::uint8_t weekdays = 0x7F;  // kWeekdays: bit 0 Monday to bit 6 Sunday
  int first = 0, last = 0;       // kDates: month * 100 + day, the run's ends
};

// False when `text` is none of the forms above.
bool ParseDays(std::string_view text, DayRule& rule);

// "MMDD" as month * 100 + day, 0 for an empty field; false when it is not a
// day of the year.
bool ParseMonthDay(std::string_view text, int& month_day);

// 0 Monday to 6 Sunday.
int WeekdayOf(stations::DayNumber day);

// `day` is one on which the rule puts the entry on the air; never for an
// irregular entry.
bool DayRuleIncludes(const DayRule& rule, stations::DayNumber day);

// `day` lies from `start` to `stop` (month * 100 + day, 0 = open), both
// included; a start after the stop runs across the new year.
bool WithinStartStop(int start, int stop, stations::DayNumber day);

}  // namespace exchange

// The days a schedule entry is on the air, from its Days field and its start
// and stop dates. The Days field is empty (daily), weekdays ("Mo-Fr", "Tu,Fr",
// "SaSu", "Su-Th" wrapping past Sunday), weekday digits with 1 = Monday
// ("1245", "1-5"), "irr" (irregular: no day is known), or one date or a run
// of dates ("24Oct", "24Oct-27Oct"). Start and stop dates are day first,
// "DDMM" ("0401" is 4 January), or empty; a date may be followed by the month
// and year the entry was last heard in brackets ("3108[0622]"), which is
// passed over, and the brackets may stand alone for no date ("[0622]"). A
// start after the stop ("3010" to "0503") is a run across the new year.
// Whether an entry is on the air on a day is decided here alone
// (OnAirOnDay), from its Days field and its dates.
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

// A start or stop date "DDMM" (with or without its bracket) as
// month * 100 + day, 0 for an empty field or a bracket alone; false when it
// is not a day of the year (29 February is one).
bool ParseDayMonth(std::string_view text, int& month_day);

// 0 Monday to 6 Sunday.
int WeekdayOf(stations::DayNumber day);

// `day` is one on which the rule puts the entry on the air; never for an
// irregular entry.
bool DayRuleIncludes(const DayRule& rule, stations::DayNumber day);

// `day` lies from `start` to `stop` (month * 100 + day, 0 = open), both
// included; a start after the stop runs across the new year. A start or a
// stop alone is read in the broadcast season of `day`: in the winter season
// (from the last Sunday of October to the last Sunday of March) a stop in
// March is after a day in December and a start in January before it, as in
// that season's schedule; in the summer season, within the calendar year.
bool WithinStartStop(int start, int stop, stations::DayNumber day);

// An entry with these days and start and stop dates is on the air on `day`
// (the day its broadcast begins).
bool OnAirOnDay(const DayRule& rule, int start, int stop, stations::DayNumber day);

}  // namespace exchange

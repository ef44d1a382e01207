// The days of an EiBi schedule entry, from its Days field, and its start
// and stop dates, as an AirRule's (on_air_rule.h). The Days field is empty
// (daily) or one of:
//   weekdays: "Mo-Fr", "Tu,Fr", runs without separators ("SaSu", "MoWeFr"),
//     ranges wrapping past Sunday ("Sa-Th", "Th-Tu"), digits with 1 =
//     Monday ("1245", "1-5");
//   the nth weekday of the month: "1.Sa" (the first Saturday), "2.Mo",
//     "Last7" or "LastSu" (the last Sunday), and "1WeFr" (the first
//     Wednesday and the Friday after it);
//   days of the month: "05th", "1st,15th", and "MF-15" (Monday to Friday
//     up to the 15th);
//   one date or a run of dates: "24Dec", "15Sep", "24Oct-27Oct";
//   irregular or occasional: "irr", "alt" (alternate days or weeks), "altFr"
//     or "irrSa" (on some of those weekdays), "harm" (with harmonics),
//     "imod" (intermodulation), "tent" (tentative), "test", "Ram" (in
//     Ramadan), "Haj" (in the Hajj): maybe on the air, never certainly.
// Start and stop dates are day first, "DDMM" ("0401" is 4 January), or
// empty; a date may be followed by the month and year the entry was last
// heard in brackets ("3108[0622]"), which is passed over, and the brackets
// may stand alone for no date ("[0622]").
#pragma once

#include <cstdint>
#include <string_view>

#include "exchange/on_air_rule.h"
#include "stations/day_number.h"

namespace exchange {

// False when `text` is none of the forms above: then `rule` is of days not
// known (DayRule::Kind::kUnknown, maybe on the air any day).
bool ParseDays(std::string_view text, DayRule& rule);

// A start or stop date "DDMM" (with or without its bracket) as
// month * 100 + day, 0 for an empty field or a bracket alone; false when it
// is not a day of the year (29 February is one).
bool ParseDayMonth(std::string_view text, int& month_day);

// `day` is one on which the days certainly put the entry on the air: never
// for irregular days or days not known.
bool DayRuleIncludes(const DayRule& rule, stations::DayNumber day);

// An entry with these days and start and stop dates is certainly on the air
// on `day` (the day its broadcast begins), as DayAnswer says.
bool OnAirOnDay(const DayRule& rule, int start, int stop, stations::DayNumber day);

}  // namespace exchange

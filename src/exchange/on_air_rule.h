// Whether a broadcast is on the air at a time: yes, no or maybe, from what a
// schedule says of it, whatever the schedule's format: its hours, its days
// (weekdays, the nth weekday of the month, days of the month, dates, or
// irregular), its start and stop dates and its persistence. Each reader
// turns its own notation into an AirRule; the answer is given here alone.
//
// The broadcast seasons: summer (A) from the last Sunday of March to the last
// Sunday of October, winter (B) from then to the last Sunday of March.
//
// The persistence, as EiBi writes it (any other value is answered "maybe"):
//   0 only this season, 1 permanent, 6 only between its dates: the hours,
//     days and dates as written;
//   2, 3 its hours follow the clocks of the northern (2) or southern (3)
//     hemisphere: the schedule's hours hold for the season, but in the weeks
//     when those clocks may have changed and the season has not (2: from
//     the second Sunday of March to the season's start, and from its end to
//     the first Sunday of November, as North America's; 3: from the start
//     of the summer season to the first Sunday of April, and from the first
//     Sunday of September to its end) the broadcast may be an hour earlier or
//     later: an hour it covers in all three ways is "yes", in one or two
//     "maybe";
//   4 winter season only, 5 summer season only;
//   8 inactive: never;
//   90 and above a utility station, 90 + one of the above.
#pragma once

#include <cstdint>

#include "stations/day_number.h"

namespace exchange {

enum class OnAir : std::uint8_t { kNo, kMaybe, kYes };

// Every day of the month, bits 1 to 31.
inline constexpr std::uint32_t kEveryDayOfMonth = 0xFFFFFFFEu;

// The days of a broadcast, weekdays as bits: bit 0 Monday to bit 6 Sunday.
struct DayRule {
  enum class Kind : std::uint8_t {
    kWeekdays,    // on `weekdays` that are days of the month in `month_days`
    kNthWeekday,  // the `nth` `anchor` weekday of the month (-1: the last),
                  // and each day of `weekdays` in the week from it
    kDates,       // from `first` to `last`, month * 100 + day, across the new year when after
    kIrregular,   // maybe on `weekdays`, never on the others
    kUnknown,     // days written in a way not known: maybe on any day
  };
  Kind kind = Kind::kWeekdays;
  std::uint8_t weekdays = 0x7F;
  std::uint32_t month_days = kEveryDayOfMonth;  // kWeekdays: bit d for day d of the month
  std::int8_t nth = 1;                          // kNthWeekday: 1 to 5, or -1
  std::uint8_t anchor = 0;                      // kNthWeekday: 0 Monday to 6 Sunday
  int first = 0, last = 0;                      // kDates
};

struct AirRule {
  // The UTC minutes from 0 to 1439 and the end from 1 to 1440, an end at or
  // before the start being on the next day.
  int start_minute = 0, end_minute = 24 * 60;
  DayRule days;
  // Start and stop dates without a year, month * 100 + day, 0 for none: a
  // start after the stop runs across the new year, and one alone is read in
  // the season of the day asked.
  int start_date = 0, stop_date = 0;
  // Start and stop dates with their year, both included; kNoDate for none.
  stations::DayNumber first_day = stations::kNoDate, last_day = stations::kNoDate;
  int persistence = 1;
};

// 0 Monday to 6 Sunday.
int WeekdayOf(stations::DayNumber day);

// Weekday bits counted from Sunday (bit 0 Sunday to bit 6 Saturday, as the
// schedules that write 1 for Sunday have them) as a DayRule's.
std::uint8_t WeekdaysFromSundayFirst(std::uint8_t sunday_first);

// The summer season (A) holds `day`.
bool InSummerSeason(stations::DayNumber day);

// The persistence marks the broadcast inactive (8, 98).
bool IsInactive(int persistence);

// `day` lies from `start` to `stop` (month * 100 + day, 0 = open), both
// included; a start after the stop runs across the new year. A start or a
// stop alone is read in the broadcast season of `day`: in the winter season
// a stop in March is after a day in December and a start in January before
// it, as in that season's schedule; in the summer season, within the
// calendar year.
bool WithinStartStop(int start, int stop, stations::DayNumber day);

// What the days alone say of `day`.
OnAir DaysAnswer(const DayRule& days, stations::DayNumber day);

// Whether the broadcast that begins on `day` (past midnight it goes on into
// the next) is on the air that day: its days, its dates, its persistence.
OnAir DayAnswer(const AirRule& rule, stations::DayNumber day);

// Whether the broadcast is on the air for any part of the UTC hour `hour`
// of `day`: a broadcast past midnight is on the air after midnight on the
// day after one of its days.
OnAir HourAnswer(const AirRule& rule, stations::DayNumber day, int hour);

}  // namespace exchange

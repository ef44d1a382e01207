// Dates written YYYY-MM-DD, as the exchange commands take them in their
// arguments and in the station CSV: four digits of the year (1600 to 3999),
// two of the month, two of the day. Pure functions; nothing to set up.
#pragma once

#include <string>
#include <string_view>

#include "platform/time.h"
#include "stations/day_number.h"

namespace exchange {

// The day number of `text`; kNoDate when it is not such a date, among them a
// year below 1600, which the station file's calendar would take as 19YY.
stations::DayNumber ParseIsoDate(std::string_view text);

// Day `n` as YYYY-MM-DD, or the day number itself when it is no date (-1).
std::string IsoDateText(stations::DayNumber n);

// A UTC time YYYY-MM-DDTHH:MM, or YYYY-MM-DDTHH:MM:SS, a Z after it or not:
// false when `text` is none (hours 0 to 23, minutes and seconds 0 to 59).
bool ParseIsoUtcTime(std::string_view text, platform::DateTime& utc);
// `utc` as "2027-01-05T06:04:09Z".
std::string IsoUtcTimeText(const platform::DateTime& utc);

}  // namespace exchange

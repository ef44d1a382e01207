// Reads the main file of an HFCC season ("A26all00.TXT"): one broadcast a
// line in fixed columns, 1-indexed and both ends included: FREQ 1-5 (kHz; a
// value below 10 is a band in MHz, no frequency, and the line is skipped),
// START 7-10 and STOP 12-15 (UTC HHMM), the CIRAF zones 17-46, the site
// code LOC 48-50, POWR 52-55 (kW), AZIMUTH 57-63 (degrees, or ND), DAYS
// 73-79 (digits, 1 = Sunday), FDATE 81-86 and TDATE 88-93 (DDMMYY), MOD 95
// (D = AM, N = DRM, T = single sideband), LANGUAGE 103-112, ADM 114-116 and
// BRC 118-120 (the broadcaster); the other columns (slew, antenna,
// alternative frequency, FMO, request number, notes) are not read. A line
// starting with ";" is a comment. The codes are named by the season's side
// tables when given (hfcc_tables.h), else stand for the names.
#pragma once

#include <string>
#include <string_view>

#include "exchange/hfcc_tables.h"
#include "exchange/schedule_entry.h"

namespace exchange {

// Parses `text`, a whole main file. Every line that breaks the format is
// kept aside with its number and reason; blank lines and comments are
// passed over.
void ParseHfccSeason(std::string_view text, const HfccTables& tables, Schedule& schedule);

// The days of a DAYS field ("1234567", "17", " 2 4 6 "; 1 = Sunday) as a
// mask, bit 0 Monday to bit 6 Sunday; a blank field is every day. False
// when it holds anything but the digits 1 to 7 and blanks.
bool ParseHfccDays(std::string_view text, std::uint8_t& weekdays);

// A date "DDMMYY" of the years 2000 to 2099; a blank field is no date.
bool ParseHfccDate(std::string_view text, ScheduleDate& date);

}  // namespace exchange

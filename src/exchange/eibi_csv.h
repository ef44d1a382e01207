// Reads a broadcast schedule in the EiBi CSV format: a header line
// "kHz:75;Time(UTC):93;Days:59;ITU:49;Station:201;Lng:49;Target:62;Remarks:135;P:35;Start:60;Stop:60;"
// and then one entry a line, its fields separated by ";": the frequency in kHz
// (decimals allowed), the time "HHMM-HHMM" UTC, the days, the ITU country
// code, the station, the language, the target area, the remarks (usually the
// transmitter site), the persistence P (on_air_rule.h: 8 = inactive) and the
// start and stop dates, day first ("DDMM", eibi_days.h). Days written in a
// way not known are kept, as days on any of which the entry is maybe on the
// air. Each line is read as UTF-8 when it is well-formed UTF-8,
// else as Latin-1 (Windows-1252), and a byte order mark at the start is
// passed over; the text fields come out in code page 437. A line that breaks
// the format is kept aside with its number and the reason; blank lines are
// passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/cp437_text.h"
#include "exchange/eibi_days.h"
#include "exchange/on_air_rule.h"

namespace exchange {

struct EibiEntry {
  int line = 0;  // from 1, the header being line 1
  double khz = 0;
  int start_minute = 0;  // 0 to 1439
  int end_minute = 0;    // 1 to 1440; at or before the start it ends the next day
  DayRule days;
  std::string itu, station, language, target, remarks;  // code page 437
  // The same as the schedule writes them, in UTF-8.
  std::string itu_text, station_text, language_text, target_text;
  std::string days_text, remarks_text;  // the Days and Remarks fields, in UTF-8
  int persistence = 0;                  // 0 when the field is empty
  int start_date = 0, stop_date = 0;    // month * 100 + day, 0 = none
};

inline constexpr int kInactivePersistence = 8;

// When the entry is on the air, as the rule for every schedule reads it.
AirRule AirRuleOf(const EibiEntry& entry);

struct EibiBadLine {
  int line = 0;
  // In words, the line's own text quoted in UTF-8 (control characters
  // too): "the time \"2500-0100\" is not a span HHMM-HHMM".
  std::string why;
};

struct EibiSchedule {
  std::vector<EibiEntry> entries;  // in line order
  std::vector<EibiBadLine> bad_lines;
  SourceEncoding encoding = SourceEncoding::kUtf8;  // kLatin1 when any line was Latin-1
};

// The frequency of `text`, plain decimal digits ("9410", "5005.5"); false
// with what is wrong with it in words ("is not a number of kHz"). Above 0,
// as a 0 in a Station's cell marks it empty, and at most the highest it holds.
bool ParseKhz(std::string_view text, double& khz, std::string& what);

// `start`, the start of a file, opens with the EiBi header line (after a
// byte order mark, if any): the file is meant as an EiBi schedule.
bool StartsAsEibiSchedule(std::string_view start);

// Parses `text`, a whole file. False, with `why` in words and `schedule`
// empty, when its first line is not the EiBi header: the text is no EiBi
// schedule at all.
bool ParseEibiSchedule(std::string_view text, EibiSchedule& schedule, std::string& why);

}  // namespace exchange

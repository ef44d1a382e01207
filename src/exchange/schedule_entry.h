// One broadcast of a published schedule, as every schedule reader gives it:
// the frequency, the UTC hours, the days and dates, who broadcasts it, in
// which language, to where, from which transmitter site, with what power
// and towards which azimuth, and which source and line it came from. The
// texts are UTF-8, as the source writes them (each line read as UTF-8 when
// it is well-formed UTF-8, else as Latin-1); a code the source's tables do
// not name stands for its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/cp437_text.h"

namespace exchange {

enum class ScheduleSource {
  kEibi,  // EiBi's CSV
  kHfcc,  // the HFCC season file
  kAoki,  // the Aoki / NDXC list
};

enum class Modulation {
  kUnknown,
  kAm,   // double sideband
  kDrm,  // digital
  kSsb,  // single sideband
};

// A date of a schedule: the year when the source gives one, else 0.
struct ScheduleDate {
  int year = 0;   // 0 = every year (the source gives only the day and month)
  int month = 0;  // 0 = no date
  int day = 0;
  bool Given() const { return month != 0; }
  friend bool operator==(const ScheduleDate&, const ScheduleDate&) = default;
};

// Monday to Sunday as bits 0 to 6.
inline constexpr std::uint8_t kEveryDay = 0x7F;

struct ScheduleEntry {
  ScheduleSource source = ScheduleSource::kEibi;
  int line = 0;  // from 1
  double khz = 0;
  int start_minute = 0;  // 0 to 1439
  int end_minute = 0;    // 1 to 1440; at or before the start it ends the next day
  // The days the broadcast begins on, bit 0 Monday to bit 6 Sunday, and the
  // days as EiBi writes them when the mask does not say it all ("1.Sa",
  // "irr", "24Dec"; eibi_days.h); `day_rule` is empty when the mask is the
  // whole rule.
  std::uint8_t weekdays = kEveryDay;
  std::string day_rule;
  ScheduleDate start_date, stop_date;  // not given = open
  std::string station;                 // the station or the broadcaster's name
  std::string station_code;            // the broadcaster's code (HFCC), empty for the others
  std::string language;                // the language's name, or its code
  std::string language_code;
  std::string target;        // the target area in words, or the CIRAF zones ("56,51")
  std::string country;       // the administration or country, its name or its code
  std::string country_code;  // the ITU code of the administration ("NZL")
  std::string site;          // the transmitter site's name, or its code
  bool has_coordinates = false;
  double latitude = 0, longitude = 0;  // degrees, north and east positive
  double power_kw = 0;                 // 0 = not given
  int azimuth = -1;                    // degrees 0 to 359; -1 = not given or non-directional
  bool non_directional = false;        // "ND"
  Modulation modulation = Modulation::kUnknown;
  int persistence = 1;  // as EiBi's P column (on_air_rule.h); 1 = permanent
  std::string season;   // the season code the source gives ("a26"), else empty
  std::string remarks;  // what else the line says
};

// A line that broke its format, kept aside with the reason.
struct ScheduleBadLine {
  int line = 0;
  // In words, the line's own text quoted in UTF-8: "the start \"2500\" is
  // not a time HHMM".
  std::string why;
};

struct Schedule {
  std::vector<ScheduleEntry> entries;  // in line order
  std::vector<ScheduleBadLine> bad_lines;
  SourceEncoding encoding = SourceEncoding::kUtf8;  // kLatin1 when any line was Latin-1
};

}  // namespace exchange

// Reads the Aoki / NDXC shortwave list ("userlist1.txt"): a title line
// ("A26 Shortwave Frequecy List ... Day 1 = Sunday"), a header line naming
// the columns, and one broadcast a line in fixed columns, measured from the
// header ("FRE", "STATION", "UTC", the days, "Language", "Pow", "Azi",
// "Location", "ADM", "L/L", "Remarks"); where the header or one of its
// names is missing, at the columns the list is published with, 0-indexed:
// FRE 0 (kHz), STATION 6, UTC 38 ("HHMM-HHMM"), the days 48 (seven
// positions, Sunday first, each its digit or "." for a day off:
// "1......", ".2345.."), Language 56, Pow 77 (kW), Azi 81 (degrees or ND),
// Location 85, ADM 109, L/L 113 ("DDMMSSNDDDMMSSE") and Remarks 129, which
// may hold the season's code ("a26"). Each line is read as UTF-8 when it is
// well-formed UTF-8, else as Latin-1.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/schedule_entry.h"

namespace exchange {

// Where each field of the list begins, 0-indexed.
struct AokiColumns {
  enum Field {
    kFre,
    kStation,
    kUtc,
    kDays,
    kLanguage,
    kPow,
    kAzi,
    kLocation,
    kAdm,
    kLatLon,
    kRemarks,
    kFields
  };
  std::array<std::size_t, kFields> start{0, 6, 38, 48, 56, 77, 81, 85, 109, 113, 129};
};

// `line` is the list's title ("... Shortwave Frequ... List ...").
bool IsAokiTitle(std::string_view line);

// `line` is the header naming the columns: it begins with "FRE" and names
// "STATION" and "UTC".
bool IsAokiHeader(std::string_view line);

// The columns the header names; those it does not name stay where the list
// is published with them.
AokiColumns AokiColumnsOf(std::string_view header);

// "DDMMSSNDDDMMSSE" as degrees, north and east positive; false when it is
// not such a position.
bool ParseAokiPosition(std::string_view text, double& latitude, double& longitude);

// Parses `text`, a whole list. False, with `why` in words and `schedule`
// empty, when it has neither the title nor the header before its first
// broadcast: the text is no Aoki list at all. The lines that break the
// format are kept aside with their numbers and reasons; blank lines, rules
// of dashes, and the lines before the first broadcast are passed over, and
// a header repeated among the broadcasts measures the lines after it.
bool ParseAokiList(std::string_view text, Schedule& schedule, std::string& why);

}  // namespace exchange

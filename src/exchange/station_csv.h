// Station lists as CSV text and back, each the inverse of the other: every
// Station reads back with the same name, country, date, daylight saving,
// cells and spare. A station file exported and imported again is therefore
// the same file byte for byte when its records are as Kestrel writes the
// stations it makes: name and country lengths within 17 and 18 with zero
// bytes after the characters, a daylight-saving byte of 0 or 1, a spare
// length of 0 or 1, and nothing after the end mark. What else a record holds
// (bytes after a string's characters, a longer length byte, a daylight-saving
// byte of 2, a spare's further bytes) is not in the CSV.
//
// Line 1 is the header "station,name,country,date,dst,hour,column,khz,spare"
// (a UTF-8 byte order mark before it is passed over); then one line per
// frequency cell that holds anything, in list order and row by row:
//
//   station  the Station's number in the list, from 1
//   name, country, spare
//            quoted UTF-8 text (csv_text.h), every byte kept
//   date     YYYY-MM-DD, or the day number itself when it is no date (-1)
//   dst      yes or no
//   hour     00 to 23 (read also without the leading zero), or primary for
//            the primaries row
//   column   1 to 6
//   khz      the shortest decimal that reads back to the same 6-byte real
//            (9410, 16.4); raw: and the cell's six bytes in hexadecimal when
//            the value is outside 0 to 456000 kHz, which is read as a number
//            no more, or when no decimal reads back (a zero whose other bytes
//            are not zero)
//
// A Station whose every cell is zero has one line with hour, column and khz
// empty. Its name, country, date, dst and spare repeat on each of its lines.
#pragma once

#include <string>
#include <string_view>

#include "stations/station_list.h"

namespace exchange {

inline constexpr std::string_view kStationCsvHeader =
    "station,name,country,date,dst,hour,column,khz,spare";

// The whole list as CSV text, every line ended by "\n".
std::string ExportStationsCsv(const stations::StationListType& list);

// The text of one frequency cell as written in the khz column.
std::string KhzText(const stations::Real6& cell);

struct CsvProblem {
  int line = 0;  // from 1; 0 when it concerns the whole text
  std::string what;
};

// Appends the Stations of `text` to `list` in the text's order. On the first
// line that breaks the format nothing is appended and `problem` says where
// and why.
bool ImportStationsCsv(std::string_view text, stations::StationListType& list, CsvProblem& problem);

}  // namespace exchange

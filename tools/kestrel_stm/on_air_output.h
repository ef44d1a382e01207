// The answers of `now` and `whatson` as the listener reads them: a table in
// aligned columns (UTC hour, kHz, for whatson the distance from the
// frequency asked, station, country, for an EiBi schedule the language and
// target area, for lines of the hours around the one asked how far away
// their hour is, and when any line is only maybe on the air a last column
// "?" that says "maybe" for those), or the same as CSV for a spreadsheet or
// a script, one line a row under a header line (from an EiBi schedule, a
// last column on_air of "yes" or "maybe"). A station file's names are shown as
// the program shows them, each byte a glyph of code page 437; a schedule's
// UTF-8 text as it is written, in any script, the columns padded by the
// width a terminal gives it. No byte reaches the terminal as a control: a
// control character in the text is shown as the program's glyph for it (in
// CSV, escaped as export-csv escapes it). Answers from several files, or
// with the listener's place, have more columns (OnAirAnswer).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exchange/on_air.h"
#include "exchange/qth.h"

namespace kestrel_stm {

struct OnAirAnswer {
  const std::vector<exchange::OnAirLine>& lines;
  // The lines are an EiBi schedule's: each has its language and target area,
  // and its day means something (CSV gives it).
  bool eibi = false;
  std::optional<double> near_khz{};                      // whatson: the frequency asked
  exchange::LineText text = exchange::LineText::kCp437;  // how the lines' texts are written
  // The lines come from files of more than one kind: a column Src says each
  // line's sources ("EiBi", "HFCC+Aoki"; CSV: source).
  bool sources = false;
  // Where the listener is: when any line's site has coordinates, columns
  // Site, km and Bearing give the site and its distance and bearing from there
  // (CSV: site, km, bearing), blank for a line without them.
  std::optional<exchange::GeoPoint> qth{};
};

std::string OnAirTable(const OnAirAnswer& answer);
std::string OnAirCsv(const OnAirAnswer& answer);

// A UTC hour in two digits ("05"), and a frequency with two decimals, as
// the program shows them.
std::string HourText(int hour);
std::string KhzText(double khz);

}  // namespace kestrel_stm

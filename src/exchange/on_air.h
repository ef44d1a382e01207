// What a schedule says is on the air, asked one UTC hour at a time: the
// Stations of a station file (each hour row's frequencies; the primaries row
// is no hour and is never on the air) or the entries of an EiBi schedule
// (on the air for any part of the hour as HourAnswer says, on_air_rule.h:
// certainly, or maybe for irregular days or hours that may be an hour
// off). Two questions are answered:
// what is on the air in an hour and the hours after it (OnAirFrom), and what
// is scheduled near a frequency (WhatsOn), which looks into the hours
// around the one asked when that hour has nothing. Pure functions of the
// schedule and the question; the texts stay as the schedule holds them (code
// page 437 from a station file, UTF-8 from an EiBi schedule) for the caller
// to show, and nothing here prints.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/on_air_rule.h"
#include "exchange/qth.h"
#include "stations/day_number.h"
#include "stations/station_list.h"

namespace exchange {

// One UTC hour of one day. A station file's hours are the same every day,
// so its schedule reads only `hour`; an EiBi schedule reads both.
struct HourSlot {
  stations::DayNumber day = stations::kNoDate;
  int hour = 0;  // 0 to 23
};

// The hour `hours` after `slot` (before it when negative), the day moving on
// or back across midnight.
HourSlot HoursFrom(HourSlot slot, int hours);

// Which lines are wanted. Each list passes a line that matches any of its
// texts; an empty list passes every line.
struct OnAirFilter {
  std::vector<std::string> stations{};   // a part of the station's name, UTF-8, any case
  std::vector<std::string> countries{};  // a part of the country, UTF-8, any case
  std::vector<std::string> languages{};  // an EiBi language code, code page 437 ("E" in "E,F")
  std::vector<std::string> targets{};    // an EiBi target area, code page 437 ("Eu")
  double low_khz = 0;
  double high_khz = std::numeric_limits<double>::infinity();
  bool maybe_only = false;  // only the lines maybe on the air
  // Only the lines whose site has coordinates within `within_km` of
  // `listener` (great-circle, qth.h); below 0, every line.
  double within_km = -1;
  GeoPoint listener{};
};

// How the texts of a schedule's lines are written.
enum class LineText {
  kCp437,  // a station file's, each byte a glyph of code page 437
  kUtf8,   // a schedule's own text, as it is written (control characters too)
};

// The sources a line of the on-air question comes from, as bits: a line
// that two schedules of different sources give alike is one line with both.
enum OnAirSource : std::uint8_t {
  kFromStationFile = 1,
  kFromEibi = 2,
  kFromHfcc = 4,
  kFromAoki = 8,
};

// The sources in words, joined by "+" in the order above: "STM", "EiBi",
// "HFCC", "Aoki", "EiBi+HFCC"; "" for none.
std::string SourcesText(std::uint8_t sources);

// One station on one frequency in one hour. Texts as the schedule asked
// writes them (OnAirSchedule::Text), held by it (its Stations or entries),
// so a line is valid as long as the schedule is; `language` and `target`
// only from an EiBi schedule.
struct OnAirLine {
  HourSlot slot;
  double khz = 0;
  std::string_view station, country, language, target;
  int hours_away = 0;        // WhatsOn: from the hour asked to this line's, 0 for that hour itself
  bool maybe = false;        // maybe on the air, not certainly
  std::uint8_t sources = 0;  // OnAirSource bits; 0 when the schedule does not say
  std::string_view station_code{};  // the broadcaster's code (HFCC), else empty
  std::string_view site{};          // the transmitter site, where the source names it
  bool has_coordinates = false;     // the site's, degrees north and east
  double latitude = 0, longitude = 0;
};

// A schedule to ask.
class OnAirSchedule {
 public:
  virtual ~OnAirSchedule() = default;
  // Appends the lines of `slot` that pass `filter`, in no particular order.
  virtual void Collect(HourSlot slot, const OnAirFilter& filter,
                       std::vector<OnAirLine>& lines) const = 0;
  // How the texts of its lines are written.
  virtual LineText Text() const = 0;
};

// The hour rows of a station file taken one Station at a time as the file
// is read: only the cells of the hours and the frequencies to be asked are
// kept, with each station's name and country, so that a file of tens of
// thousands of Stations is asked without holding them all.
class StationCellsOnAir : public OnAirSchedule {
 public:
  // Keeps what OnAirFrom asks with the same hours and filter: the cells of
  // `first` and the `next_hours` hours after it in the filter's frequencies.
  static StationCellsOnAir ForOnAirFrom(HourSlot first, int next_hours, const OnAirFilter& filter);
  // Keeps what WhatsOn asks with the same frequency, tolerance and filter,
  // in whichever hour: the cells of every hour near the frequency.
  static StationCellsOnAir ForWhatsOn(double khz, double tolerance, const OnAirFilter& filter);

  // Keeps what is asked of `s`, the next Station of the file.
  void Add(const stations::Station& s);
  void Collect(HourSlot slot, const OnAirFilter& filter,
               std::vector<OnAirLine>& lines) const override;
  LineText Text() const override { return LineText::kCp437; }

 private:
  // Keeps the cells of the UTC hours in `hours` (bit h for hour h) from
  // `low_khz` to `high_khz`.
  StationCellsOnAir(std::uint32_t hours, double low_khz, double high_khz)
      : hours_(hours), low_khz_(low_khz), high_khz_(high_khz) {}

  struct Texts {
    std::uint32_t at = 0;  // in texts_: the name, then the country
    std::uint8_t name_size = 0, country_size = 0;
  };
  struct Cell {
    double khz = 0;
    std::uint32_t station = 0;  // in stations_
  };
  std::uint32_t hours_;
  double low_khz_, high_khz_;
  std::string texts_;
  std::vector<Texts> stations_;
  std::array<std::vector<Cell>, 24> cells_{};  // by UTC hour, in file and column order
};

// The entries of an EiBi schedule, their texts in UTF-8 as the schedule
// writes them. An entry that runs past midnight is on the air after midnight
// on the day after one of its days: its days and its start and stop dates
// are those of the day it begins.
class EibiOnAir : public OnAirSchedule {
 public:
  // The entries are read once, here: entries added later are not asked.
  explicit EibiOnAir(const std::vector<EibiEntry>& entries);
  void Collect(HourSlot slot, const OnAirFilter& filter,
               std::vector<OnAirLine>& lines) const override;
  LineText Text() const override { return LineText::kUtf8; }

 private:
  const std::vector<EibiEntry>& entries_;
  std::vector<AirRule> rules_;  // each entry's
};

// What is on the air in `first` and the `next_hours` hours after it, hour by
// hour, each hour's lines by frequency (then station, country, language and
// target), those certainly on the air first and then those maybe; a station
// on the same frequency twice in one hour is one line, certain when either
// is. So is one broadcast that schedules of different sources give on the
// same frequency in the same hour under names that match (SameBroadcaster):
// its line lists both sources, and has the texts and site of the first in
// the order above, what it lacks taken from the other.
std::vector<OnAirLine> OnAirFrom(const OnAirSchedule& schedule, HourSlot first, int next_hours,
                                 const OnAirFilter& filter);

// Two lines' stations are one broadcaster: their names, folded for case
// and accents and read without blanks and punctuation ("Radio Exterior de
// España", "RADIO EXTERIOR DE ESPANA"), are the same or one begins with the
// whole of the other, or the broadcaster's code of one is the other's name
// ("BBC").
bool SameBroadcaster(const OnAirLine& a, const OnAirLine& b);
// The same for two stations' names and broadcasters' codes (empty when the
// source gives none), as every reader of several schedules compares them.
bool SameBroadcaster(std::string_view station_a, std::string_view code_a,
                     std::string_view station_b, std::string_view code_b);
// A name or code as SameBroadcaster compares it, for a caller that compares
// one line with many: SameBroadcasterKeys of the keys answers as
// SameBroadcaster of the texts.
std::string BroadcasterKey(std::string_view name);
bool SameBroadcasterKeys(const std::string& name_a, const std::string& code_a,
                         const std::string& name_b, const std::string& code_b);

struct WhatsOnAnswer {
  // Nearest to the frequency first (then the lower frequency, the station),
  // each hour's lines maybe on the air after those certainly.
  std::vector<OnAirLine> lines;
  // True when the hour asked has nothing: the lines are those of the
  // nearest hours around it that have any (the earlier hour first when both
  // are as near), each line's `hours_away` saying which.
  bool around = false;
};

// What is scheduled within `tolerance` kHz of `khz` (both ends included) in
// `slot`, or else in the nearest hours around it; no line when no hour of
// the day has any.
WhatsOnAnswer WhatsOn(const OnAirSchedule& schedule, double khz, double tolerance, HourSlot slot,
                      const OnAirFilter& filter);

}  // namespace exchange

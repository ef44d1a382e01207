// The schedules a listener follows the radio with, held by frequency: every
// broadcast of every file (a station file's Station on one frequency, with
// the UTC hours of its hour rows that have it; an entry of an EiBi schedule,
// an HFCC season or an Aoki list, with its rule), sorted by frequency, read
// once. What is on the air
// near a frequency is then a binary search for the broadcasts within the
// tolerance and the on-air rule of each (on_air_rule.h): yes, no or maybe.
// Pure; the texts are kept in UTF-8 (a station file's code page 437 as the
// glyphs the program shows).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/on_air.h"
#include "exchange/on_air_rule.h"
#include "exchange/schedule_entry.h"
#include "stations/station.h"

namespace exchange {

// One broadcast on one frequency, small: a big station file gives a
// million of them.
struct FrequencyEntry {
  static constexpr std::uint32_t kNoRule = UINT32_MAX;
  std::int32_t hundredths = 0;  // the frequency in hundredths of a kHz
  std::uint32_t texts = 0;      // FrequencyIndex::TextsOf
  // A station file's: bit h set when the Station has the frequency in UTC
  // hour h; an EiBi entry's hours are those of its rule.
  std::uint32_t hours = 0;
  std::uint32_t rule = kNoRule;  // an EiBi entry's: FrequencyIndex::RuleOf
  double Khz() const { return hundredths / 100.0; }
};

// What a broadcast is called, in UTF-8; the language and target area only
// from a schedule of broadcasts, the broadcaster's code only from an HFCC
// season; and which source gives it (an OnAirSource bit, on_air.h).
struct BroadcastTexts {
  std::string station, country, language, target;
  std::string station_code{};
  std::uint8_t source = 0;
};

class FrequencyIndex {
 public:
  // Every hour cell of `s` (the primaries row is no hour).
  void AddStation(const stations::Station& s);
  // An entry of an EiBi schedule; one marked inactive is left out.
  void AddEibi(const EibiEntry& entry);
  // A broadcast of another schedule (an HFCC season, an Aoki list).
  void AddBroadcast(const ScheduleEntry& entry);
  // Sorts what was added; asked only after it.
  void Finish();

  std::size_t Size() const { return entries_.size(); }
  // The sources of what was added, OnAirSource bits.
  std::uint8_t Sources() const { return sources_; }
  using Entries = std::deque<FrequencyEntry>;
  // A run of the index's broadcasts, for a range-for.
  struct Run {
    Entries::const_iterator first, last;
    Entries::const_iterator begin() const { return first; }
    Entries::const_iterator end() const { return last; }
  };
  // The broadcasts from `low_khz` to `high_khz`, both included, by frequency.
  Run Between(double low_khz, double high_khz) const;
  const BroadcastTexts& TextsOf(const FrequencyEntry& entry) const { return texts_[entry.texts]; }

  // Whether `entry` is on the air in UTC hour `hour` of `day`.
  OnAir Answer(const FrequencyEntry& entry, stations::DayNumber day, int hour) const;
  // Its hours as a listener reads them: an EiBi entry's "0530-0700", a
  // station file's spans of hours "0600-0900,1800-2000" ("0000-2400" all day).
  std::string Hours(const FrequencyEntry& entry) const;

 private:
  // Grown a block at a time and sorted in place: the index never needs
  // room for two copies of itself.
  Entries entries_;
  std::vector<BroadcastTexts> texts_;
  std::vector<AirRule> rules_;
  std::uint8_t sources_ = 0;
};

// The spans of the hours in `hours` (bit h for UTC hour h), as Hours gives them.
std::string HourSpans(std::uint32_t hours);

struct FollowLine {
  const FrequencyEntry* entry = nullptr;
  double away_khz = 0;  // from the frequency asked
  bool maybe = false;
  int from_hour = 0;  // next: the UTC hour it comes on the air
  // The sources that give it (OnAirSource bits): more than one when
  // schedules of different sources give the same broadcast.
  std::uint8_t sources = 0;
};

struct FollowAnswer {
  // On the air in the hour asked: those certainly first, then those maybe,
  // each the nearest first (then the lower frequency, then the name).
  std::vector<FollowLine> now;
  // What comes on the air on those frequencies later that UTC day, not on
  // the air in the hour asked: by the hour it comes on, then the nearest.
  std::vector<FollowLine> next;
};

// What is on the air within `tolerance` kHz of `khz` (both ends included)
// in `slot`, and what comes next there that day. A broadcast that two
// entries or two files give alike (frequency, station, language, target) is
// one line, certain when either is; so is one that schedules of different
// sources give on the same frequency under names that match
// (SameBroadcaster, on_air.h), on the air in the hour asked or coming on in
// the same hour: its line is the first of theirs in the order above,
// listing every source. What comes next is no news when a source has it on
// the air now.
FollowAnswer Follow(const FrequencyIndex& index, double khz, double tolerance, HourSlot slot);

}  // namespace exchange

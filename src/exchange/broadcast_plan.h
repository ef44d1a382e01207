// A station's coming broadcasts, for a listener who wants to be tuned in at
// each start: from a station file's hour rows (a frequency in consecutive
// hours is one broadcast, every day, across midnight too) or the entries of
// an EiBi schedule or another public schedule (on their days and between their dates, an entry past
// midnight counted on the day it begins; certainly or maybe, as the rule of
// on_air_rule.h answers), those that start within a span of time. Pure; the texts come out in UTF-8
// for the caller to show.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/eibi_csv.h"
#include "exchange/on_air_rule.h"
#include "exchange/schedule_entry.h"
#include "stations/day_number.h"
#include "stations/station.h"

namespace exchange {

// What the schedules' rule says of the broadcast of `rule` that begins at
// `start_minute` on `day`: on the air that day (DayAnswer), and maybe when
// its start may be an hour off that day (HourAnswer of its first hour).
OnAir BroadcastDay(const AirRule& rule, stations::DayNumber day, int start_minute);

// A moment in UTC to the minute.
struct UtcMinute {
  stations::DayNumber day = stations::kNoDate;
  int minute = 0;  // 0 to 1439
};

// Minutes since day 0; `minutes` may be negative or past a day.
long long MinutesOf(UtcMinute at);
UtcMinute MinuteFrom(long long minutes);

struct Broadcast {
  UtcMinute start;
  int end_minute = 0;  // 1 to 1440; at or before the start's minute it ends the next day
  double khz = 0;
  std::string station, country, language, target;  // UTF-8; language and target only from EiBi
  bool maybe = false;
  // The broadcast repeats every week on these days at the same time (bit 0
  // Monday to bit 6 Sunday: the days it begins), as long as its schedule
  // holds; 0 when it is dated or irregular.
  std::uint8_t weekly = 0;
  // Which entry or hour run it came from: broadcasts of one source share it.
  std::string source;
  // The broadcaster's code (HFCC), else empty.
  std::string station_code;
  // The kinds of schedule that give it, OnAirSource bits (on_air.h): more
  // than one when schedules of different sources give the same broadcast.
  std::uint8_t sources = 0;
};

struct PlanQuestion {
  // A part of the station's name, any case; a broadcast of any of them.
  std::vector<std::string> stations;
  UtcMinute from;      // the broadcasts that start at or after it
  int days = 7;        // and before `days` days after it
  double low_khz = 0;  // on frequencies from `low_khz` to `high_khz`
  double high_khz = std::numeric_limits<double>::infinity();
};

// Adds the broadcasts of the Stations whose names (code page 437) contain
// a station asked; `file` tells sources of different files apart.
void PlanStations(const stations::StationListType& list, const PlanQuestion& question,
                  std::string_view file, std::vector<Broadcast>& out);

// Adds the broadcasts of the active entries of an EiBi schedule whose
// station names contain a station asked: as PlanSchedule of their entry
// records (eibi_entries.h), each country named for its ITU code.
void PlanEibi(const std::vector<EibiEntry>& entries, const PlanQuestion& question,
              std::string_view file, std::vector<Broadcast>& out);

// Adds the broadcasts of the active entries of a public schedule (EiBi's
// entry records, an HFCC season, an Aoki list) whose station names contain
// a station asked.
void PlanSchedule(const std::vector<ScheduleEntry>& entries, const PlanQuestion& question,
                  std::string_view file, std::vector<Broadcast>& out);

// By start, then frequency and station; one of two the same is dropped.
// So is one that a schedule of another source gives on the same frequency
// at overlapping times under a name that matches (SameBroadcaster,
// on_air.h): the first of the two in that order is kept, listing both
// sources, certain when either is.
void SortPlan(std::vector<Broadcast>& plan);

}  // namespace exchange

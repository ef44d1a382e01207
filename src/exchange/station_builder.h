// Builds Stations from schedule entries: one Station per station name, its
// Country from the entries' ITU code, and in each UTC hour row every
// frequency that is on the air for any part of that hour. A row holds six
// frequencies: when more are on the air, those on the air the most hours of
// the day are kept (the lower frequency first on equal hours) and the rest
// are counted as dropped. The primaries row holds the station's six
// most-used frequencies. Each row is in rising frequency order.
//
// Names longer than a Station's 17 characters are cut there; when cutting
// makes two stations' names the same, the later one (in name order) ends in
// "~2", "~3", ... instead, so distinct stations stay distinct. A name that
// fits is never changed.
#pragma once

#include <string>
#include <vector>

#include "exchange/eibi_csv.h"
#include "stations/station_list.h"

namespace exchange {

struct BuildReport {
  int entries = 0;   // entries built from
  int stations = 0;  // Stations made
  struct Dropped {
    std::string station;  // the Station's name
    int frequencies = 0;  // hour-row cells that did not fit
  };
  std::vector<Dropped> dropped;  // stations that lost frequencies, in name order
  int dropped_total = 0;
  struct Renamed {
    std::string from;  // the full name in the schedule
    std::string to;    // the Station's name
  };
  std::vector<Renamed> renamed;  // names that were cut, in name order
};

// Appends to `list` (in name order) the Stations of `entries`, each dated
// `date`, not on daylight-saving time.
void BuildStations(const std::vector<EibiEntry>& entries, stations::DayNumber date,
                   stations::StationListType& list, BuildReport& report);

// The hours 0 to 23 (bit h for hour h) in which an entry from `start_minute`
// to `end_minute` (as in EibiEntry) is on the air for any part of the hour.
std::uint32_t HoursOnAir(int start_minute, int end_minute);

}  // namespace exchange

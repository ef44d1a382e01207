#include "exchange/reception_station.h"

#include <algorithm>
#include <cmath>

namespace exchange {

void SchedulesOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                             std::vector<OnAirLine>& lines) const {
  for (const OnAirSchedule* schedule : schedules_) schedule->Collect(slot, filter, lines);
}

std::vector<OnAirLine> StationsOnAirAt(const OnAirSchedule& schedule, double khz,
                                       double tolerance, HourSlot slot) {
  WhatsOnAnswer answer = WhatsOn(schedule, khz, tolerance, slot, OnAirFilter{});
  std::vector<OnAirLine> stations;
  if (answer.around) return stations;
  for (OnAirLine& line : answer.lines) {
    const bool again = std::any_of(stations.begin(), stations.end(), [&line](const OnAirLine& s) {
      return std::lround(s.khz * 100) == std::lround(line.khz * 100) &&
             s.station == line.station && s.language == line.language && s.target == line.target;
    });
    if (!again) stations.push_back(std::move(line));
  }
  return stations;
}

}  // namespace exchange

#include "exchange/reception_station.h"

#include <utility>

namespace exchange {

void SchedulesOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                             std::vector<OnAirLine>& lines) const {
  for (const OnAirSchedule* schedule : schedules_) schedule->Collect(slot, filter, lines);
}

std::vector<OnAirLine> StationsOnAirAt(const OnAirSchedule& schedule, double khz, double tolerance,
                                       HourSlot slot) {
  WhatsOnAnswer answer = WhatsOn(schedule, khz, tolerance, slot, OnAirFilter{});
  if (answer.around) answer.lines.clear();
  return std::move(answer.lines);
}

}  // namespace exchange

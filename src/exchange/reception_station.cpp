#include "exchange/reception_station.h"

#include <utility>

#include "platform/cp437.h"

namespace exchange {

void SchedulesOnAir::Collect(HourSlot slot, const OnAirFilter& filter,
                             std::vector<OnAirLine>& lines) const {
  for (const OnAirSchedule* schedule : schedules_) {
    const std::size_t first = lines.size();
    schedule->Collect(slot, filter, lines);
    if (schedule->Text() == LineText::kUtf8) continue;
    for (std::size_t i = first; i < lines.size(); ++i) {
      for (std::string_view* text :
           {&lines[i].station, &lines[i].country, &lines[i].language, &lines[i].target}) {
        *text = texts_.emplace_back(platform::Cp437TextToUtf8(*text));
      }
    }
  }
}

std::vector<OnAirLine> StationsOnAirAt(const OnAirSchedule& schedule, double khz, double tolerance,
                                       HourSlot slot) {
  WhatsOnAnswer answer = WhatsOn(schedule, khz, tolerance, slot, OnAirFilter{});
  if (answer.around) answer.lines.clear();
  return std::move(answer.lines);
}

}  // namespace exchange

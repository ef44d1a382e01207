// Which station a reception was of, from the schedules a listener keeps:
// the stations on the air on the frequency at the time of the reception,
// asked of every schedule at once through the on-air question of on_air.h.
// Pure.
#pragma once

#include <vector>

#include "exchange/on_air.h"

namespace exchange {

// Several schedules asked as one: each one's lines of an hour, in turn.
class SchedulesOnAir : public OnAirSchedule {
 public:
  // `schedule` is asked until this goes.
  void Add(const OnAirSchedule& schedule) { schedules_.push_back(&schedule); }
  void Collect(HourSlot slot, const OnAirFilter& filter,
               std::vector<OnAirLine>& lines) const override;

 private:
  std::vector<const OnAirSchedule*> schedules_;
};

// The stations on the air within `tolerance` kHz of `khz` in `slot`, the
// nearest first, a station that two entries or two schedules give alike
// one line, as WhatsOn answers; none when nothing is on the air then (the
// hours around are no answer here).
std::vector<OnAirLine> StationsOnAirAt(const OnAirSchedule& schedule, double khz, double tolerance,
                                       HourSlot slot);

}  // namespace exchange

// Which station a reception was of, from the schedules a listener keeps:
// the stations on the air on the frequency at the time of the reception,
// asked of every schedule at once through the on-air question of on_air.h.
// Pure.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "exchange/on_air.h"

namespace exchange {

// Several schedules asked as one, station files and EiBi schedules mixed:
// each one's lines of an hour in turn, their texts in UTF-8 (a station
// file's code page 437 as the glyphs the program shows, kept here as long
// as this lives).
class SchedulesOnAir : public OnAirSchedule {
 public:
  // `schedule` is asked until this goes.
  void Add(const OnAirSchedule& schedule) { schedules_.push_back(&schedule); }
  void Collect(HourSlot slot, const OnAirFilter& filter,
               std::vector<OnAirLine>& lines) const override;
  LineText Text() const override { return LineText::kUtf8; }

 private:
  std::vector<const OnAirSchedule*> schedules_;
  mutable std::deque<std::string> texts_;  // the station files' texts in UTF-8
};

// The stations on the air within `tolerance` kHz of `khz` in `slot`, the
// nearest first, a station that two entries or two schedules give alike
// one line, as WhatsOn answers; none when nothing is on the air then (the
// hours around are no answer here).
std::vector<OnAirLine> StationsOnAirAt(const OnAirSchedule& schedule, double khz, double tolerance,
                                       HourSlot slot);

}  // namespace exchange

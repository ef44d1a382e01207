// The entries of an HFCC season or an Aoki list asked what is on the air
// (on_air.h), each through the one rule (schedule_rule.h), their texts in
// UTF-8 as the schedule writes them: the station or broadcaster, the country
// (the name its ITU code stands for, else the schedule's own), the language
// and the target (CIRAF zones from an HFCC season). An entry that runs past
// midnight is on the air after midnight on the day after one of its days.
// Each line says its source, the broadcaster's code, and the transmitter
// site with its coordinates where the schedule gives them.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/on_air.h"
#include "exchange/schedule_entry.h"

namespace exchange {

// The OnAirSource bit of a schedule's source.
std::uint8_t SourceOf(ScheduleSource source);

class ScheduleEntriesOnAir : public OnAirSchedule {
 public:
  // The entries are read once, here: entries added later are not asked.
  explicit ScheduleEntriesOnAir(const std::vector<ScheduleEntry>& entries);
  // The filter's languages and targets match one of the entry's items (its
  // codes or its language's name, "E" in "E,F", "28" in "27,28"), letters
  // in either case.
  void Collect(HourSlot slot, const OnAirFilter& filter,
               std::vector<OnAirLine>& lines) const override;
  LineText Text() const override { return LineText::kUtf8; }

 private:
  const std::vector<ScheduleEntry>& entries_;
  std::vector<AirRule> rules_;  // each entry's
};

}  // namespace exchange

// When a schedule entry of any source (schedule_entry.h) is on the air, as
// the one rule for every schedule reads it (on_air_rule.h): its hours, its
// weekdays, and its start and stop dates, with their year where the source
// gives one.
#pragma once

#include "exchange/on_air_rule.h"
#include "exchange/schedule_entry.h"

namespace exchange {

// The entry's rule. Days the weekday mask does not say all of are read
// from `day_rule` as EiBi's day codes; a form not known there is "maybe"
// on any day.
AirRule AirRuleOf(const ScheduleEntry& entry);

}  // namespace exchange

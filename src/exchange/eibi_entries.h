// The entries of an EiBi schedule as the entry record every schedule reader
// gives (schedule_entry.h), so that they are asked what is on the air as
// an HFCC season's or an Aoki list's are: the texts in UTF-8 as the
// schedule writes them, the Days field kept as it is in `day_rule` (the one
// rule reads EiBi's day codes from there), the persistence, and the start
// and stop dates without a year. The remarks, which usually name the
// transmitter site, stay remarks: EiBi gives no site coordinates.
#pragma once

#include "exchange/eibi_csv.h"
#include "exchange/schedule_entry.h"

namespace exchange {

ScheduleEntry ScheduleEntryOf(const EibiEntry& entry);

// Every entry of `eibi`, in its order, with its bad lines and encoding.
Schedule ScheduleOf(const EibiSchedule& eibi);

}  // namespace exchange

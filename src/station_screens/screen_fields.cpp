// The schedule views' fields of StationsState are defined with the record
// (stations/stations_state.cpp), which does not see the screens' headers:
// each name the screens declare is checked here to be of its field's type.
#include <type_traits>

#include "station_screens/schedule_by_name.h"
#include "station_screens/schedule_by_time.h"
#include "stations/stations_state.h"

namespace stations {

static_assert(std::is_same_v<decltype(ScheduleTable), decltype(StationsState::ScheduleTable)&>);
static_assert(std::is_same_v<decltype(HourTexts), decltype(StationsState::HourTexts)&>);
static_assert(std::is_same_v<decltype(StartHour), decltype(StationsState::StartHour)&>);
static_assert(std::is_same_v<decltype(NextHour), decltype(StationsState::NextHour)&>);

}  // namespace stations

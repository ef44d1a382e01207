// What `now` and `whatson` are asked: the UTC hour (from --hour or --at, or
// else the system clock's), how many hours after it, the filters, the
// tolerance around a frequency and the form of the answer, read from the
// options of their command line. The checks of single values are here too,
// for the command table; a value that passed them always reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exchange/on_air.h"
#include "exchange/qth.h"
#include "platform/time.h"
#include "tools/kestrel_stm/command_line.h"

namespace kestrel_stm {

struct OnAirQuestion {
  exchange::HourSlot slot;  // the hour asked and its UTC day
  int next_hours = 0;       // --next
  exchange::OnAirFilter filter;
  double tolerance_khz = 5;  // --tolerance: a broadcast channel
  bool csv = false;
  bool by_language = false;  // --lang or --target given: only an EiBi schedule has them
  // --qth: where the listener is; filter.within_km is --within.
  std::optional<exchange::GeoPoint> qth;
};

// Reads the options of `invocation`, the hour from `utc_now` when neither
// --hour nor --at is given; false, with the problem said, when two options
// that exclude each other are both given.
bool ReadOnAirQuestion(const Invocation& invocation, const platform::DateTime& utc_now,
                       OnAirQuestion& question);

// Why `text` is not what the option takes, or "" when it is.
std::string NotAnHour(std::string_view text);       // --hour: 0 to 23
std::string NotAUtcTime(std::string_view text);     // --at: YYYY-MM-DDTHH:MM
std::string NotAnHourCount(std::string_view text);  // --next: 0 to 23
std::string NotABand(std::string_view text);        // --band: a broadcast metre band
std::string NotAKhzRange(std::string_view text);    // --khz: LOW-HIGH
std::string NotATolerance(std::string_view text);   // --tolerance: 0 kHz or more
std::string NotAQth(std::string_view text);         // --qth: a locator or LAT,LON
std::string NotADistance(std::string_view text);    // --within: 0 km or more

}  // namespace kestrel_stm

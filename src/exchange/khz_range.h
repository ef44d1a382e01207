// The frequencies the exchange formats put into a Station's cells: kHz from
// 0 to 456000, the range the editor takes.
#pragma once

namespace exchange {

inline constexpr double kHighestKhz = 456000.0;

}  // namespace exchange

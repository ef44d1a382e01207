// The names of the receiver's modes and bandwidths, in the order of their
// codes (0 to 6 and 0 to 3), without Hamlib: what hamlib_mapping.h maps to
// Hamlib's modes and passbands, and what a tool names on its command line.
#pragma once

namespace platform {

// Mode codes 0 to 6.
inline constexpr const char* kModeNames[] = {"RTTY", "CW", "USB", "LSB", "AM", "FM", "FAX"};
// Bandwidth codes 0 to 3: Wide, Inter, Narr and Aux (the rig's normal one).
inline constexpr const char* kBandwidthNames[] = {"Wide", "Inter", "Narr", "Aux"};

}  // namespace platform

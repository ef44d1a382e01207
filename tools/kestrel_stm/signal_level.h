// A rig's signal level as a listener reads it: Hamlib's STRENGTH level, in
// dB relative to S9, as S-units (S0 at -54 dB, 6 dB an S-unit up to S9,
// then dB over S9 up to S9+60) and as a bar of block characters on the
// same scale, a cell an S-unit up to S9 and a cell 10 dB above it, in
// eighths of a cell. Levels beyond the scale read as its ends.
#pragma once

#include <string>

namespace kestrel_stm {

inline constexpr int kS9Db = 0;
inline constexpr int kS0Db = -54;
inline constexpr int kMostOverS9Db = 60;
inline constexpr int kSignalBarCells = 15;  // S1..S9 and +10..+60

// "S0" to "S9", then "S9+1" to "S9+60".
std::string SUnitsText(int db);
// kSignalBarCells cells of UTF-8: full blocks and a partial one for the
// level, light shade for the rest of the scale.
std::string SignalBar(int db);
// The level's length on the bar's scale, in eighths of a cell: 0 at S0,
// 8 an S-unit up to S9, 8 for each 10 dB above it.
int SignalEighths(int db);
// Both: "S7 ███████░░░░░░░░".
std::string SignalText(int db);

}  // namespace kestrel_stm

#include "tools/kestrel_stm/signal_level.h"

#include <algorithm>

namespace kestrel_stm {
namespace {

constexpr int kDbAnSUnit = 6;
constexpr int kDbACellOverS9 = 10;
constexpr int kEighthsToS9 = (kS9Db - kS0Db) / kDbAnSUnit * 8;

// The left blocks of one to seven eighths of a cell, and the full one.
constexpr const char* kEighthBlocks[] = {"▏", "▎", "▍", "▌", "▋", "▊", "▉", "█"};
constexpr const char* kTrack = "░";

int Clamped(int db) {
  return std::clamp(db, kS0Db, kMostOverS9Db);
}

}  // namespace

int SignalEighths(int db) {
  db = Clamped(db);
  if (db <= kS9Db) return (db - kS0Db) * 8 / kDbAnSUnit;
  return kEighthsToS9 + db * 8 / kDbACellOverS9;
}

std::string SUnitsText(int db) {
  db = Clamped(db);
  std::string text = db <= kS9Db ? "S" : "S9+";
  text += std::to_string(db <= kS9Db ? (db - kS0Db) / kDbAnSUnit : db);
  return text;
}

std::string SignalBar(int db) {
  const int eighths = SignalEighths(db);
  std::string bar;
  int cells = 0;
  for (; cells < eighths / 8; ++cells) bar += kEighthBlocks[7];
  if (eighths % 8 != 0) {
    bar += kEighthBlocks[eighths % 8 - 1];
    ++cells;
  }
  for (; cells < kSignalBarCells; ++cells) bar += kTrack;
  return bar;
}

std::string SignalText(int db) {
  return SUnitsText(db) + " " + SignalBar(db);
}

}  // namespace kestrel_stm

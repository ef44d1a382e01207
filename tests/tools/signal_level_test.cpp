// The S-meter as text: S-units and the bar at the edges of each S-unit, of
// S9 and of the scale's ends.
#include "tools/kestrel_stm/signal_level.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel_stm {
namespace {

TEST(SignalLevel, SUnitsAndTheBarAtTheEdges) {
  const struct {
    int db;
    const char* s_units;
    const char* bar;
  } cases[] = {
      {-80, "S0", "░░░░░░░░░░░░░░░"},  // far below the scale: its bottom
      {-55, "S0", "░░░░░░░░░░░░░░░"},
      {-54, "S0", "░░░░░░░░░░░░░░░"},
      {-53, "S0", "▏░░░░░░░░░░░░░░"},  // 1 dB: 8/6 of an eighth
      {-49, "S0", "▊░░░░░░░░░░░░░░"},
      {-48, "S1", "█░░░░░░░░░░░░░░"},
      {-12, "S7", "███████░░░░░░░░"},
      {-7, "S7", "███████▊░░░░░░░"},
      {-6, "S8", "████████░░░░░░░"},
      {-5, "S8", "████████▏░░░░░░"},
      {-1, "S8", "████████▊░░░░░░"},
      {0, "S9", "█████████░░░░░░"},
      {1, "S9+1", "█████████░░░░░░"},  // less than an eighth of 10 dB
      {2, "S9+2", "█████████▏░░░░░"},
      {10, "S9+10", "██████████░░░░░"},
      {20, "S9+20", "███████████░░░░"},
      {59, "S9+59", "██████████████▉"},
      {60, "S9+60", "███████████████"},
      {61, "S9+60", "███████████████"},  // above the scale: its top
      {200, "S9+60", "███████████████"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_EQ(SUnitsText(c.db), c.s_units);
    EXPECT_EQ(SignalBar(c.db), c.bar);
    EXPECT_EQ(SignalText(c.db), std::string(c.s_units) + " " + c.bar);
  }
}

}  // namespace
}  // namespace kestrel_stm

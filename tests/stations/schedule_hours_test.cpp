#include "station_screens/schedule_hours.h"

#include <gtest/gtest.h>

namespace stations {
namespace {

TEST(HoursFromTest, TwentyFourHoursFromTheCurrentOneWrappingPastMidnight) {
  const struct {
    int utc_hour;  // as the shell gives it, 0 to 46
    int first;
  } cases[] = {{0, 0}, {14, 14}, {23, 23}, {24, 0}, {30, 6}, {46, 22}};
  for (const auto& c : cases) {
    const std::array<int, 24> hours = HoursFrom(c.utc_hour);
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(hours[i], (c.first + i) % 24) << "hour " << c.utc_hour << ", row " << i;
    }
  }
}

}  // namespace
}  // namespace stations

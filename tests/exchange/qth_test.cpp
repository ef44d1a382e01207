#include "exchange/qth.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(QthTest, LocatorsAndPositions) {
  const struct {
    const char* text;
    bool ok;
    double latitude, longitude;
  } cases[] = {
      {"JO62", true, 52.5, 13},
      {"jo62", true, 52.5, 13},
      {"JO62qm", true, 52 + 12 * 2.5 / 60 + 1.25 / 60, 12 + 16 * 5.0 / 60 + 2.5 / 60},
      {"JO62QM14", true, 52 + 12 * 2.5 / 60 + 4 * 0.25 / 60 + 0.125 / 60,
       12 + 16 * 5.0 / 60 + 1 * 0.5 / 60 + 0.25 / 60},
      {"FN31pr", true, 41.729166666666667, -72.708333333333333},
      {"AA00", true, -89.5, -179},
      {"RR99xx", true, 90 - 1.25 / 60, 180 - 2.5 / 60},
      {"52.5,13.4", true, 52.5, 13.4},
      {"-33.9,18.4", true, -33.9, 18.4},
      {" 51.5 , -0.13", true, 51.5, -0.13},
      {"JO6", false, 0, 0},
      {"JO62q", false, 0, 0},
      {"SA00", false, 0, 0},
      {"JO6A", false, 0, 0},
      {"JO62zz", false, 0, 0},
      {"JO62qmab", false, 0, 0},
      {"91,0", false, 0, 0},
      {"0,181", false, 0, 0},
      {"52.5", false, 0, 0},
      {"52.5,east", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    GeoPoint point{-1, -1};
    EXPECT_EQ(ParseQth(c.text, point), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_NEAR(point.latitude, c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(point.longitude, c.longitude, 1e-9) << c.text;
  }
}

// Distances on a sphere of 6371 km and the initial bearings, against known
// figures: a quarter of the equator, a meridian to the pole, London to
// Paris, New York to Sydney (over the Pacific, setting off westwards).
TEST(QthTest, DistanceAndBearing) {
  const struct {
    GeoPoint from, to;
    double km, bearing;
  } cases[] = {
      {{0, 0}, {0, 90}, 10007.543, 90},
      {{0, 0}, {0, -90}, 10007.543, 270},
      {{0, 0}, {90, 0}, 10007.543, 0},
      {{10, 20}, {-10, 20}, 2223.899, 180},
      {{51.5074, -0.1278}, {48.8566, 2.3522}, 343.556, 148.116},
      {{40.7128, -74.006}, {-33.8688, 151.2093}, 15988.756, 266.030},
      {{52.5, 13}, {52.5, 13}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DistanceKm(c.from, c.to), c.km, 0.01) << c.from.latitude << "," << c.to.latitude;
    EXPECT_NEAR(InitialBearing(c.from, c.to), c.bearing, 0.01)
        << c.from.latitude << "," << c.to.latitude;
  }
}

}  // namespace
}  // namespace exchange

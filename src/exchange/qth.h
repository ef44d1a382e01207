// Where the listener is and how far a transmitter site is from there: a
// Maidenhead locator ("JO62", "JO62qm", "JO62qm14": the centre of that
// square) or a latitude and longitude in degrees ("52.5,13.4", "-33.9,18.4";
// north and east positive), the great-circle distance between two places on
// a sphere of the Earth's mean radius, and the initial bearing from one
// towards the other. Pure functions.
#pragma once

#include <string_view>

namespace exchange {

struct GeoPoint {
  double latitude = 0;   // degrees, -90 to 90
  double longitude = 0;  // degrees, -180 to 180
};

inline constexpr double kEarthRadiusKm = 6371.0;

// A locator of 4, 6 or 8 characters, letters in any case; the centre of its
// square. False when `text` is none.
bool ParseMaidenhead(std::string_view text, GeoPoint& point);

// "LAT,LON" in decimal degrees; false when it is none or out of range.
bool ParseLatLon(std::string_view text, GeoPoint& point);

// Either form (a --qth value or $KESTREL_QTH).
bool ParseQth(std::string_view text, GeoPoint& point);

// The great-circle distance in km.
double DistanceKm(const GeoPoint& from, const GeoPoint& to);

// The initial bearing from `from` towards `to`, in degrees from true north
// clockwise, 0 up to 360; 0 when the two are the same place.
double InitialBearing(const GeoPoint& from, const GeoPoint& to);

}  // namespace exchange

#include "exchange/qth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/letters.h"

namespace exchange {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

bool ParseDegrees(std::string_view text, double limit, double& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("-0123456789.") != text.npos) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::fabs(value) <= limit;
}

}  // namespace

bool ParseMaidenhead(std::string_view text, GeoPoint& point) {
  if (text.size() != 4 && text.size() != 6 && text.size() != 8) return false;
  // Each pair: longitude then latitude, in units that shrink pair by pair.
  double longitude = -180, latitude = -90;
  double lon_unit = 20, lat_unit = 10;
  for (std::size_t pair = 0; pair * 2 < text.size(); ++pair) {
    const char lon = platform::UpperLetter(text[pair * 2]);
    const char lat = platform::UpperLetter(text[pair * 2 + 1]);
    int lon_step = 0, lat_step = 0;
    if (pair % 2 == 1) {  // the squares: digits
      if (!platform::IsDigit(lon) || !platform::IsDigit(lat)) return false;
      lon_step = lon - '0';
      lat_step = lat - '0';
    } else {  // the field (A to R) and the subsquares (A to X)
      const char last = pair == 0 ? 'R' : 'X';
      if (lon < 'A' || lon > last || lat < 'A' || lat > last) return false;
      lon_step = lon - 'A';
      lat_step = lat - 'A';
    }
    longitude += lon_step * lon_unit;
    latitude += lat_step * lat_unit;
    if (pair + 1 < text.size() / 2) {
      const double parts = pair % 2 == 0 ? 10 : 24;
      lon_unit /= parts;
      lat_unit /= parts;
    }
  }
  point = {latitude + lat_unit / 2, longitude + lon_unit / 2};
  return true;
}

bool ParseLatLon(std::string_view text, GeoPoint& point) {
  const std::size_t comma = text.find(',');
  if (comma == text.npos) return false;
  GeoPoint read;
  if (!ParseDegrees(text.substr(0, comma), 90, read.latitude) ||
      !ParseDegrees(text.substr(comma + 1), 180, read.longitude)) {
    return false;
  }
  point = read;
  return true;
}

bool ParseQth(std::string_view text, GeoPoint& point) {
  return ParseMaidenhead(text, point) || ParseLatLon(text, point);
}

double DistanceKm(const GeoPoint& from, const GeoPoint& to) {
  const double lat1 = from.latitude * kRadiansPerDegree, lat2 = to.latitude * kRadiansPerDegree;
  const double dlat = lat2 - lat1;
  const double dlon = (to.longitude - from.longitude) * kRadiansPerDegree;
  const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2 * kEarthRadiusKm * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

double InitialBearing(const GeoPoint& from, const GeoPoint& to) {
  const double lat1 = from.latitude * kRadiansPerDegree, lat2 = to.latitude * kRadiansPerDegree;
  const double dlon = (to.longitude - from.longitude) * kRadiansPerDegree;
  const double y = std::sin(dlon) * std::cos(lat2);
  const double x =
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
  if (x == 0 && y == 0) return 0;
  const double degrees = std::atan2(y, x) / kRadiansPerDegree;
  return std::fmod(degrees + 360, 360);
}

}  // namespace exchange

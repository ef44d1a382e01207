/*
 * Converts a Station to and from its fixed-size file image, and orders names. LoadImage and
 * StoreImage share one set of offsets, each built on the one before, so a field that changes size
 * shifts all those after it.
 */
#include "stations/station.h"

#include <cstring>

namespace stations {
namespace {

// Offsets within the file image.
constexpr std::size_t kNameAt = 0;
constexpr std::size_t kCountryAt = kNameAt + 1 + Station::kNameCapacity;
constexpr std::size_t kDateAt = kCountryAt + 1 + Station::kCountryCapacity;
constexpr std::size_t kDaylightSavingAt = kDateAt + 4;
constexpr std::size_t kGridAt = kDaylightSavingAt + 1;
// Stops the build when the fields no longer fill the image exactly.
static_assert(kGridAt + sizeof(ScheduleGrid) == Station::kImageSize);

template <std::size_t Capacity>
void LoadString(const std::uint8_t* at, ShortString<Capacity>& s) {
  s.length = at[0];
  // The whole capacity is copied, also the bytes past the length, so a string loaded and stored
  // again keeps them.
  std::memcpy(s.chars.data(), at + 1, Capacity);
}

template <std::size_t Capacity>
void StoreString(const ShortString<Capacity>& s, std::uint8_t* at) {
  at[0] = s.length;
  std::memcpy(at + 1, s.chars.data(), Capacity);
}

}  // namespace

void Station::SetNewStationDefaults() {
  Name = {};
  Country = {};
  Date = Today();
  DaylightSaving = false;
  Grid = {};
  // Spare has no place in the image: LoadImage leaves it as it was.
  Spare = {};
}

void Station::LoadImage(const std::uint8_t* image) {
  LoadString(image + kNameAt, Name);
  LoadString(image + kCountryAt, Country);
  const std::uint8_t* d = image + kDateAt;
  // Low byte first on every machine: 0x10, 0x27, 0, 0 gives 10000.
  Date = static_cast<DayNumber>(std::uint32_t{d[0]} | std::uint32_t{d[1]} << 8 |
                                std::uint32_t{d[2]} << 16 | std::uint32_t{d[3]} << 24);
  DaylightSaving = image[kDaylightSavingAt] != 0;
  std::memcpy(Grid.cells.data(), image + kGridAt, sizeof(ScheduleGrid));
}

void Station::StoreImage(std::uint8_t* image) const {
  StoreString(Name, image + kNameAt);
  StoreString(Country, image + kCountryAt);
  const auto date = static_cast<std::uint32_t>(Date);
  for (int i = 0; i < 4; ++i) image[kDateAt + i] = static_cast<std::uint8_t>(date >> (8 * i));
  image[kDaylightSavingAt] = DaylightSaving ? 1 : 0;
  std::memcpy(image + kGridAt, Grid.cells.data(), sizeof(ScheduleGrid));
}

// Orders by byte value, so "Z" (90) comes before "a" (97); when one name begins the other, the
// shorter is less. The n == 0 case keeps the null pointer of an empty view out of memcmp.
bool NameLess(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // as unsigned bytes
  if (c != 0) return c < 0;
  return a.size() < b.size();
}

}  // namespace stations

// One broadcaster's entry in the schedule database and its 942-byte file
// image: name, country, date, daylight-saving flag and the schedule grid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "receiver/capabilities.h"
#include "stations/day_number.h"
#include "stations/real6.h"

namespace stations {

// A string of at most `Capacity` characters: a length byte and `Capacity`
// character bytes. The length byte is kept as read from a file even when it is
// above the capacity; the text accessors never reach past the capacity.
template <std::size_t Capacity>
struct ShortString {
  static constexpr std::size_t kCapacity = Capacity;

  std::uint8_t length = 0;
  std::array<char, Capacity> chars{};

  std::string_view View() const {
    return std::string_view(chars.data(), length < Capacity ? length : Capacity);
  }
  std::string Text() const { return std::string(View()); }
  // Takes at most `Capacity` characters of `text`; the bytes after them are zeroed.
  void SetText(std::string_view text) {
    const std::size_t n = text.size() < Capacity ? text.size() : Capacity;
    chars.fill(0);
    text.copy(chars.data(), n);
    length = static_cast<std::uint8_t>(n);
  }
  bool Empty() const { return View().empty(); }
};

inline constexpr int kGridRows = 25;       // the UTC hours 0 to 23 and the primaries
inline constexpr int kFrequencySlots = 6;  // "Freq 1" to "Freq 6"
// The row of a station's primary frequencies, shown with every hour.
inline constexpr int PrimariesRow = 24;

// A cell holds 0 or a frequency the receiver can be tuned to, up to its
// highest: what the editor's cells and every station file format take.
inline constexpr double kHighestCellKhz = receiver::kCapabilities.highest_khz;

// The frequencies in kHz, row by row; 0 marks an empty cell.
struct ScheduleGrid {
  std::array<std::array<Real6, kFrequencySlots>, kGridRows> cells{};

  // The cell of `row` (0 to 24) and `slot` (1 to 6).
  Real6& At(int row, int slot) { return cells[row][slot - 1]; }
  const Real6& At(int row, int slot) const { return cells[row][slot - 1]; }
};
static_assert(sizeof(ScheduleGrid) == kGridRows * kFrequencySlots * Real6::kSize);

class StationListType;

class Station {
 public:
  static constexpr std::size_t kImageSize = 942;
  static constexpr std::size_t kNameCapacity = 17;
  static constexpr std::size_t kCountryCapacity = 18;

  // A new Station, not in any list, with the new-station defaults (Date aside,
  // which starts as kNoDate; see SetNewStationDefaults).
  Station() = default;
  // A copy has the same fields and is in no list; assigning copies the fields
  // and leaves the Station where it is in its list.
  Station(const Station& other) { CopyFields(other); }
  Station& operator=(const Station& other) {
    if (this != &other) CopyFields(other);
    return *this;
  }

  // Empty name and country with every byte zero, Date := Today, not on
  // daylight-saving time, 0.0 in every cell, Spare empty.
  void SetNewStationDefaults();

  // The file image: Name, Country, Date, DaylightSaving and Grid, packed.
  void LoadImage(const std::uint8_t* image);
  void StoreImage(std::uint8_t* image) const;

  std::string NameText() const { return Name.Text(); }
  std::string CountryText() const { return Country.Text(); }

  ShortString<kNameCapacity> Name;
  ShortString<kCountryCapacity> Country;
  DayNumber Date = kNoDate;
  bool DaylightSaving = false;
  ScheduleGrid Grid;
  // Carried through the station file unchanged; nothing else uses it.
  ShortString<1> Spare;

 private:
  friend class StationListType;
  void CopyFields(const Station& other) {
    Name = other.Name;
    Country = other.Country;
    Date = other.Date;
    DaylightSaving = other.DaylightSaving;
    Grid = other.Grid;
    Spare = other.Spare;
  }
  Station* next_ = nullptr;
};

// Name order: bytes compared as unsigned values over the shorter length, then
// the shorter name first. No case folding, no trimming.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace stations

// The program's one list of Stations in memory, in name order as long as
// every Station enters it through AddSorted (a list read from a file keeps
// the file's order), and the Station the station screens work on.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "stations/station.h"

namespace stations {

// A chain of Stations linked through each Station's next link. The list owns
// the Stations in it: DisposeAll and the destructor free them. A Station taken
// out with Remove belongs to the caller again.
class StationListType {
 public:
  StationListType() = default;
  StationListType(const StationListType&) = delete;
  StationListType& operator=(const StationListType&) = delete;
  // The Stations go over to the new list, and the old one is left empty;
  // the list moved into frees its own Stations first.
  StationListType(StationListType&& other) noexcept { *this = std::move(other); }
  StationListType& operator=(StationListType&& other) noexcept;
  ~StationListType() { DisposeAll(); }

  // Makes the list empty without freeing its Stations; used before the list is
  // first filled.
  void Clear();
  // Frees every Station in the list and makes it empty.
  void DisposeAll();

  int Count() const { return count_; }
  Station* First() const { return first_; }
  // The Station after `s`, or nullptr when `s` is the last.
  Station* Next(const Station* s) const { return s->next_; }

  // Puts `s` (not in the list) after the last Station.
  void Append(Station* s);
  // Puts `s` (not in the list) directly before `m`; before the first Station
  // when `m` is nullptr. Nothing happens when `s` is `m` or `m` is not in the list.
  void InsertBefore(Station* s, Station* m);
  // Takes `s` out of the list without freeing it; a Station not in the list is
  // left alone.
  void Remove(Station* s);
  // Puts `s` before the first Station whose Name is greater in name order, or
  // last when there is none: after every Station of the same Name.
  void AddSorted(Station* s);

  // The first Station in list order whose Name is `text` exactly, or nullptr.
  Station* FindByName(std::string_view text) const;
  // The n-th Station from 1, or nullptr when n is outside 1 to Count.
  // Asking for n, n + 1, ... costs one step each, and any other n at most
  // kMarkSpacing steps: the list remembers where it was last asked and keeps
  // a mark at every kMarkSpacing-th Station, made again after a change.
  Station* Nth(int n) const;

 private:
  void Changed() const;

  Station* first_ = nullptr;
  Station* last_ = nullptr;
  int count_ = 0;

  static constexpr int kMarkSpacing = 64;
  // Where Nth was last asked (0 = nowhere), and the Stations at positions
  // 1, 1 + kMarkSpacing, 1 + 2 * kMarkSpacing, ...; both forgotten on every
  // change of the list.
  mutable int cursor_position_ = 0;
  mutable Station* cursor_ = nullptr;
  mutable std::vector<Station*> marks_;
};

// The program's one list, StationsState's (stations/stations_state.h), as
// are the two below.
extern StationListType& StationList;

// The Station the station screens work on; while it is being edited it is
// outside the list.
extern Station*& CurrentStation;

// A Station was saved from the editor since the station list window opened.
extern bool& StationsChanged;

}  // namespace stations

/*
 * Keeps Stations in a singly linked chain with a head, a tail and a count, and answers position
 * lookups from a cache of places in that chain. Nth fills the cache on demand, even on a const
 * list, and a change of the chain drops it through Changed. The cached places are bare pointers,
 * so a new way of altering the chain must call Changed too, or Nth could hand out a Station that
 * has moved or been freed.
 */
#include "stations/station_list.h"

namespace stations {

void StationListType::Changed() const {
  cursor_position_ = 0;
  cursor_ = nullptr;
  marks_.clear();
}

StationListType& StationListType::operator=(StationListType&& other) noexcept {
  if (this != &other) {
    DisposeAll();
    first_ = other.first_;
    last_ = other.last_;
    count_ = other.count_;
    // Clear and not DisposeAll, because the Stations now belong to this list.
    other.Clear();
  }
  return *this;
}

void StationListType::Clear() {
  first_ = nullptr;
  last_ = nullptr;
  count_ = 0;
  Changed();
}

void StationListType::DisposeAll() {
  Station* s = first_;
  while (s != nullptr) {
    Station* next = s->next_;
    delete s;
    s = next;
  }
  Clear();
}

void StationListType::Append(Station* s) {
  s->next_ = nullptr;
  if (last_ == nullptr) {
    first_ = s;
  } else {
    last_->next_ = s;
  }
  last_ = s;
  ++count_;
  Changed();
}

void StationListType::InsertBefore(Station* s, Station* m) {
  if (s == m) return;
  if (m == nullptr || m == first_) {
    s->next_ = first_;
    first_ = s;
    if (last_ == nullptr) last_ = s;
    ++count_;
    Changed();
    return;
  }
  for (Station* before = first_; before != nullptr; before = before->next_) {
    if (before->next_ == m) {
      s->next_ = m;
      before->next_ = s;
      ++count_;
      Changed();
      return;
    }
  }
}

void StationListType::Remove(Station* s) {
  Station* before = nullptr;
  for (Station* at = first_; at != nullptr; before = at, at = at->next_) {
    if (at != s) continue;
    if (before == nullptr) {
      first_ = s->next_;
    } else {
      before->next_ = s->next_;
    }
    // Removing the only Station sets last_ to nullptr, which is how Append recognises an empty
    // list.
    if (last_ == s) last_ = before;
    s->next_ = nullptr;
    --count_;
    Changed();
    return;
  }
}

void StationListType::AddSorted(Station* s) {
  // One walk that keeps the Station before the place, so the insertion itself
  // needs no second walk.
  const std::string_view name = s->Name.View();
  Station* before = nullptr;
  for (Station* m = first_; m != nullptr; before = m, m = m->next_) {
    if (!NameLess(name, m->Name.View())) continue;
    s->next_ = m;
    if (before == nullptr) {
      first_ = s;
    } else {
      before->next_ = s;
    }
    ++count_;
    Changed();
    return;
  }
  // No greater name was found, or the list is empty; Append handles both and moves last_, which
  // the insertion above never has to.
  Append(s);
}

Station* StationListType::FindByName(std::string_view text) const {
  for (Station* s = first_; s != nullptr; s = s->next_) {
    if (s->Name.View() == text) return s;
  }
  return nullptr;
}

Station* StationListType::Nth(int n) const {
  if (n < 1 || n > count_) return nullptr;
  if (marks_.empty()) {
    int position = 0;
    for (Station* s = first_; s != nullptr; s = s->next_, ++position) {
      if (position % kMarkSpacing == 0) marks_.push_back(s);
    }
  }
  // Start from the nearest known place at or before n.
  const int mark = (n - 1) / kMarkSpacing;
  // For n = 130, mark is 2 and position starts at 129, leaving one step. The cursor is taken
  // instead only when it lies past the mark and not past n, since the chain cannot be walked
  // backwards.
  int position = 1 + mark * kMarkSpacing;
  Station* s = marks_[mark];
  if (cursor_ != nullptr && cursor_position_ <= n && cursor_position_ > position) {
    position = cursor_position_;
    s = cursor_;
  }
  for (; position < n; ++position) s = s->next_;
  cursor_position_ = n;
  cursor_ = s;
  return s;
}

}  // namespace stations

/*
 * Turns typed characters into highlight moves by prefix search. Each rule updates search_, looks
 * with FindFrom and ends in Settle, which clears search_ when nothing matched, so a failed search
 * leaves no text behind. Growing text is searched from the highlighted item, which may still
 * match; a fresh single character starts after it.
 */
#include "ui/type_ahead.h"

#include "platform/letters.h"

namespace ui {
namespace {

// Only the text is folded, so with fold_case the prefix must already be upper-cased.
bool BeginsWith(std::string_view text, std::string_view prefix, bool fold_case) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = fold_case ? platform::UpperLetter(text[i]) : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// The item after `current`, from the last round to the first.
int ItemAfter(int current, int count) {
  // Needs a count above 0, which callers ensure through Searchable.
  return (current + 1) % count;
}

}  // namespace

void TypeAhead::Backspace() {
  if (!search_.empty()) search_.pop_back();
}

int TypeAhead::FindFrom(int first, int count, std::string_view prefix, bool fold_case,
                        const SearchText& text) {
  for (int step = 0; step < count; ++step) {
    // With 5 items and first 3 the order is 3, 4, 0, 1, 2.
    const int item = (first + step) % count;
    if (BeginsWith(text(item), prefix, fold_case)) return item;
  }
  return kNoIndex;
}

bool TypeAhead::Searchable(std::uint8_t ch, int current, int count) {
  return count > 0 && current >= 0 && platform::IsPrintable(ch);
}

int TypeAhead::Settle(int found, int current) {
  if (found != kNoIndex) return found;
  Clear();
  return current;
}

int AccumulatingSearch::Typed(std::uint8_t ch, int current, int count, const SearchText& text) {
  if (!Searchable(ch, current, count) || search_.size() >= kMaxSearchLength) {
    return Settle(kNoIndex, current);
  }
  search_ += platform::UpperLetter(static_cast<char>(ch));
  return Settle(FindFrom(current, count, search_, true, text), current);
}

int SingleLetterSearch::Typed(std::uint8_t ch, int current, int count, const SearchText& text) {
  if (!Searchable(ch, current, count)) return Settle(kNoIndex, current);
  search_.assign(1, platform::UpperLetter(static_cast<char>(ch)));
  // The highlighted item is tried last, so a lone match keeps both highlight and search text.
  return Settle(FindFrom(ItemAfter(current, count), count, search_, true, text), current);
}

int AccumulatingSearchWithRetry::Typed(std::uint8_t ch, int current, int count,
                                       const SearchText& text) {
  if (!Searchable(ch, current, count) || search_.size() >= kMaxSearchLength) {
    return Settle(kNoIndex, current);
  }
  search_ += static_cast<char>(ch);
  int found = FindFrom(current, count, search_, false, text);
  // Over the hours, 2 typed after 14 fails as "142", then finds 20 as "2".
  if (found == kNoIndex && search_.size() >= 2) {
    search_.assign(1, static_cast<char>(ch));
    found = FindFrom(ItemAfter(current, count), count, search_, false, text);
  }
  return Settle(found, current);
}

}  // namespace ui

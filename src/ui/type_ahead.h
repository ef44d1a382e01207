// Type-ahead rules of a pick list: how typed characters move its highlight.
// A rule keeps the search text typed so far; the list hands it each typed
// character with the highlighted item (from 0; -1 in an empty list), the item
// count and a routine that gives an item's search text, and moves the
// highlight to the item the rule gives back (the highlighted one when nothing
// matched). Backspace takes back the last character of the search text and
// leaves the highlight; the list clears the search text at the start of each
// run and on every other key, so a move of the highlight starts a new search.
//
// A search asks for the search texts of the items it passes, one by one from
// where it starts, until one matches: never more than the item count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/component.h"

namespace ui {

class TypeAhead {
 public:
  using SearchText = std::function<std::string(int item)>;

  virtual ~TypeAhead() = default;
  // A typed character: the item the highlight goes to.
  virtual int Typed(std::uint8_t ch, int current, int count, const SearchText& text) = 0;
  virtual void Backspace();
  virtual void Clear() { search_.clear(); }
  // What has been typed so far.
  const std::string& SearchString() const { return search_; }

  // The longest search text of the accumulating rules.
  static constexpr std::size_t kMaxSearchLength = 15;

 protected:
  // The first item, from `first` on and wrapping past the last to the first,
  // whose text begins with `prefix` (letters upper-cased first when
  // `fold_case`); -1 when none does.
  static int FindFrom(int first, int count, std::string_view prefix, bool fold_case,
                      const SearchText& text);
  // Whether a character can start or go on with a search: a printable one,
  // in a list with a highlighted item.
  static bool Searchable(std::uint8_t ch, int current, int count);
  // What a search ends with: the item found, or (for -1) the highlighted
  // item with the search text cleared.
  int Settle(int found, int current);

  std::string search_;
};

// Each character, upper-cased, is added to the search text; the highlight
// goes to the first item from the highlighted one on, wrapping, whose text
// upper-cased begins with it. No match, or a search text already 15 long:
// the search text is cleared and the highlight stays.
class AccumulatingSearch : public TypeAhead {
 public:
  int Typed(std::uint8_t ch, int current, int count, const SearchText& text) override;
};

// The character, upper-cased, is the whole search text; the highlight goes
// to the first item after the highlighted one, wrapping, whose text
// upper-cased begins with it, so the same letter again goes on to the next
// such item. No match leaves the highlight (and clears the search text).
class SingleLetterSearch : public TypeAhead {
 public:
  int Typed(std::uint8_t ch, int current, int count, const SearchText& text) override;
};

// Each character is added as typed (letters keep their case) to the search
// text; the highlight goes to the first item from the highlighted one on,
// wrapping, whose text begins with it. When none does and the search text
// had two or more characters, it is cut to the character just typed and the
// search is made again from the item after the highlighted one. When that
// finds nothing either, or the character is not printable, or the search
// text is already 15 long, the search text is cleared and the highlight
// stays. Over the hours: 1 then 4 goes to 14, 0 then 5 to 05; 2 then 9
// stays where the 2 went.
class AccumulatingSearchWithRetry : public TypeAhead {
 public:
  int Typed(std::uint8_t ch, int current, int count, const SearchText& text) override;
};

}  // namespace ui

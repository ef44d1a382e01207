#include "ui/type_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// Types `typed` into `rule` over `items` from the highlighted item `start`,
// moving the highlight as a list would; gives the highlight after each character.
std::vector<int> TypeInto(ui::TypeAhead& rule, const Items& items, int start,
                          const std::string& typed) {
  const ui::TypeAhead::SearchText text = [&items](int item) { return items.at(item); };
  std::vector<int> after;
  int current = start;
  for (char ch : typed) {
    current =
        rule.Typed(static_cast<std::uint8_t>(ch), current, static_cast<int>(items.size()), text);
    after.push_back(current);
  }
  return after;
}

struct Case {
  int start;
  const char* typed;
  std::vector<int> highlights;  // after each character
  const char* search;           // the search text at the end
};

template <typename Rule>
void CheckCases(const Items& items, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Rule rule;
    EXPECT_EQ(TypeInto(rule, items, c.start, c.typed), c.highlights)
        << "typing \"" << c.typed << "\" from item " << c.start;
    EXPECT_EQ(rule.SearchString(), c.search) << "typing \"" << c.typed << "\"";
  }
}

// The station list window's items: "Add Station" and the names.
const Items kStationItems = {"Add Station", "BBC World",    "Radio Alpha",  "Radio Australia",
                             "Radio Bras",  "radio prague", "Voice of Asia"};

TEST(AccumulatingSearchTest, EachLetterNarrowsTheSearchFromTheHighlightOn) {
  CheckCases<ui::AccumulatingSearch>(
      kStationItems, {
                         {0, "r", {2}, "R"},
                         {0, "ra", {2, 2}, "RA"},
                         // Letters in either case alike: "radio p" finds "radio prague".
                         {0, "Radio P", {2, 2, 2, 2, 2, 2, 5}, "RADIO P"},
                         {2, "radio au", {2, 2, 2, 2, 2, 2, 2, 3}, "RADIO AU"},
                         // From the highlighted item itself, then on past the last to the first.
                         {3, "r", {3}, "R"},
                         {6, "a", {0}, "A"},
                         {5, "b", {1}, "B"},
                         // No match: the search text is cleared and the highlight stays;
                         // the next letter starts a new search.
                         {1, "bx", {1, 1}, ""},
                         {1, "bxr", {1, 1, 2}, "R"},
                         {0, "z", {0}, ""},
                     });
}

TEST(AccumulatingSearchTest, ASearchTextOfFifteenTakesNoMoreLetters) {
  // "Radio Australia" is exactly 15 characters long.
  CheckCases<ui::AccumulatingSearch>(
      kStationItems,
      {
          {0, "radio australia", {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}, "RADIO AUSTRALIA"},
          {0, "radio australiax", {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}, ""},
          {0, "radio australiaxv", {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6}, "V"},
      });
}

TEST(SingleLetterSearchTest, EachLetterGoesToTheNextItemWithThatInitial) {
  const Items names = {"Alpha", "bravo", "Beta", "Charlie", "Bongo"};
  CheckCases<ui::SingleLetterSearch>(names,
                                     {
                                         // The same letter again goes on, round to the first.
                                         {0, "bbbb", {1, 2, 4, 1}, "B"},
                                         {2, "B", {4}, "B"},
                                         {1, "a", {0}, "A"},
                                         // Only the highlighted item itself: it stays.
                                         {3, "c", {3}, "C"},
                                         // The letter is the whole search: "c" then "h" is H alone.
                                         {0, "ch", {3, 3}, ""},
                                         {0, "z", {0}, ""},
                                     });
}

// The hour list from 21 UTC: items 0 to 23 are 21, 22, 23, 00, 01, ... 20.
Items HoursFrom(int start) {
  Items hours;
  for (int i = 0; i < 24; ++i) {
    const int hour = (start + i) % 24;
    hours.push_back(std::string(1, static_cast<char>('0' + hour / 10)) +
                    static_cast<char>('0' + hour % 10));
  }
  return hours;
}

// The item of `hour` in the list from 21.
int Item(int hour) {
  return (hour - 21 + 24) % 24;
}

TEST(AccumulatingSearchWithRetryTest, HoursAreFoundByTheirDigits) {
  CheckCases<ui::AccumulatingSearchWithRetry>(
      HoursFrom(21), {
                         {Item(21), "14", {Item(10), Item(14)}, "14"},
                         {Item(21), "05", {Item(0), Item(5)}, "05"},
                         // 2 finds 20 (the first from 00 on); no hour begins with 29 or with
                         // 9: the search text is cleared and the highlight stays on 20.
                         {Item(0), "29", {Item(20), Item(20)}, ""},
                         // 141: none; cut to the 1 just typed, searched from the hour after 14.
                         {Item(21), "141", {Item(10), Item(14), Item(15)}, "1"},
                         // From the highlighted hour on, round past the last to the first.
                         {Item(14), "12", {Item(14), Item(12)}, "12"},
                         {Item(21), "2", {Item(21)}, "2"},
                     });
}

TEST(AccumulatingSearchWithRetryTest, LettersKeepTheirCase) {
  CheckCases<ui::AccumulatingSearchWithRetry>(Items{"ab", "Ab", "AB"}, {
                                                                           {0, "A", {1}, "A"},
                                                                           {0, "AB", {1, 2}, "AB"},
                                                                           {0, "a", {0}, "a"},
                                                                       });
}

TEST(AccumulatingSearchWithRetryTest, AFullSearchTextOrAControlCharacterClearsIt) {
  const Items items = {std::string(16, '0'), "1"};
  CheckCases<ui::AccumulatingSearchWithRetry>(
      items, {
                 {1, std::string(15, '0').c_str(), std::vector<int>(15, 0), "000000000000000"},
                 {1, std::string(16, '0').c_str(), std::vector<int>(16, 0), ""},
             });
  ui::AccumulatingSearchWithRetry rule;
  EXPECT_EQ(TypeInto(rule, items, 1, "0"), std::vector<int>{0});
  EXPECT_EQ(TypeInto(rule, items, 0, "\x07"), std::vector<int>{0});
  EXPECT_EQ(rule.SearchString(), "");
}

TEST(TypeAheadTest, BackspaceTakesBackTheLastCharacter) {
  ui::AccumulatingSearch rule;
  EXPECT_EQ(TypeInto(rule, kStationItems, 0, "radio b"), (std::vector<int>{2, 2, 2, 2, 2, 2, 4}));
  rule.Backspace();
  EXPECT_EQ(rule.SearchString(), "RADIO ");
  // "RADIO P" from Radio Bras on; without the Backspace "RADIO BP" would find nothing.
  EXPECT_EQ(TypeInto(rule, kStationItems, 4, "p"), std::vector<int>{5});
  rule.Clear();
  rule.Backspace();
  EXPECT_EQ(rule.SearchString(), "");
}

TEST(TypeAheadTest, AnEmptyListHasNothingToFind) {
  std::vector<std::unique_ptr<ui::TypeAhead>> rules;
  rules.push_back(std::make_unique<ui::AccumulatingSearch>());
  rules.push_back(std::make_unique<ui::SingleLetterSearch>());
  rules.push_back(std::make_unique<ui::AccumulatingSearchWithRetry>());
  for (const auto& rule : rules) {
    EXPECT_EQ(TypeInto(*rule, Items{}, ui::kNoIndex, "a1"), (std::vector<int>{-1, -1}));
    EXPECT_EQ(rule->SearchString(), "");
  }
}

}  // namespace

/*
 * Checks the list of Stations as a linked structure, and the fixed-size image a Station is stored
 * in. The tests make Stations with MakeStation, hand them to a list of their own and read the
 * order back with Names, First, Next and Nth. The list links the very objects it is given, so a
 * Station taken out with Remove belongs to the test again, which deletes it or puts it back. The
 * image tests go through SetNewStationDefaults, LoadImage and StoreImage and compare bytes.
 */
#include "stations/station_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/stations/station_fixture.h"

namespace stations {
namespace {

using kestrel_test::MakeStation;
using kestrel_test::Names;
using Strings = std::vector<std::string>;

class StationListTest : public kestrel_test::StationsFixture {
 protected:
  // A list in the order given, as read from a file.
  void Fill(const Strings& names) {
    // Append keeps the order given, sorted or not; AddSorted would hide the case of a file whose
    // names are out of order.
    for (const std::string& name : names) list.Append(MakeStation(name));
  }
  StationListType list;
};

TEST_F(StationListTest, AddSortedPutsANameBeforeTheFirstGreaterOne) {
  struct Case {
    Strings before;
    std::string added;
    Strings after;
  };
  // Names compare as unsigned bytes: 'a' (0x61) is greater than 'Z' (0x5A), so "abc" goes last,
  // and 0x82 (130) is greater than 'z' (122); as a signed char it would be -126 and come first.
  // "Mid" stops at "Zed", the first greater name, although the smaller "Abc" stands behind it.
  const Case cases[] = {
      {{"ABC", "Zed"}, "abc", {"ABC", "Zed", "abc"}},  // capitals sort first
      {{"BBC"}, "BB", {"BB", "BBC"}},                  // the shorter name first
      {{"BBC"}, "BBC ", {"BBC", "BBC "}},              // no trimming
      {{}, "Only", {"Only"}},
      {{"Zed", "Abc"}, "Mid", {"Mid", "Zed", "Abc"}},  // file order is not assumed sorted
      {{"Alpha", "Beta"}, "Gamma", {"Alpha", "Beta", "Gamma"}},
      {{"Alpha", "Beta"}, "", {"", "Alpha", "Beta"}},
      {{"Radio \x82t\xE9"}, "Radio zz", {"Radio zz", "Radio \x82t\xE9"}},  // bytes unsigned
  };
  for (const Case& c : cases) {
    list.DisposeAll();
    Fill(c.before);
    list.AddSorted(MakeStation(c.added));
    EXPECT_EQ(Names(list), c.after) << "adding '" << c.added << "'";
    EXPECT_EQ(list.Count(), static_cast<int>(c.after.size()));
  }
}

TEST_F(StationListTest, ASecondStationOfTheSameNameGoesAfterTheFirst) {
  Station* first_bbc = MakeStation("BBC", 6195.0);
  list.AddSorted(MakeStation("Zed"));
  list.AddSorted(first_bbc);
  Station* second_bbc = MakeStation("BBC", 9410.0);
  list.AddSorted(second_bbc);
  EXPECT_EQ(Names(list), (Strings{"BBC", "BBC", "Zed"}));
  EXPECT_EQ(list.First(), first_bbc);
  EXPECT_EQ(list.Next(first_bbc), second_bbc);
  EXPECT_EQ(list.FindByName("BBC"), first_bbc);
  EXPECT_EQ(list.FindByName("BBC "), nullptr);
  EXPECT_EQ(list.FindByName("bbc"), nullptr);
}

TEST_F(StationListTest, RemoveTakesAStationOutAndLeavesStrangersAlone) {
  Fill({"A", "B", "C"});
  // Same name as a member but another object: Remove must go by identity, or the list's own "B"
  // would be lost.
  Station* stranger = MakeStation("B");
  list.Remove(stranger);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(Names(list), (Strings{"A", "B", "C"}));
  delete stranger;

  // The last one out: appending afterwards must link behind the new last.
  Station* c = list.Nth(3);
  list.Remove(c);
  EXPECT_EQ(list.Next(list.Nth(2)), nullptr);
  list.Append(MakeStation("D"));
  EXPECT_EQ(Names(list), (Strings{"A", "B", "D"}));
  // The first one out, put back in order.
  Station* a = list.First();
  list.Remove(a);
  EXPECT_EQ(Names(list), (Strings{"B", "D"}));
  // Remove also clears the link of the Station it takes out, so that no stale neighbour hangs on
  // it when it is added again.
  EXPECT_EQ(list.Next(a), nullptr);
  list.AddSorted(a);
  list.AddSorted(c);
  EXPECT_EQ(Names(list), (Strings{"A", "B", "C", "D"}));
  // Everything out, then in again.
  while (list.First() != nullptr) {
    Station* s = list.First();
    list.Remove(s);
    delete s;
  }
  EXPECT_EQ(list.Count(), 0);
  list.Append(MakeStation("E"));
  EXPECT_EQ(Names(list), (Strings{"E"}));
}

TEST_F(StationListTest, InsertBefore) {
  struct Case {
    const char* what;
    int before;  // position of m from 1; 0 = none, -1 = not in the list, -2 = s itself
    Strings after;
    int count;
  };
  const Case cases[] = {
      {"before none", 0, {"new", "A", "B", "C"}, 4},
      {"before the first", 1, {"new", "A", "B", "C"}, 4},
      {"before the middle", 2, {"A", "new", "B", "C"}, 4},
      {"before the last", 3, {"A", "B", "new", "C"}, 4},
      {"before a stranger", -1, {"A", "B", "C"}, 3},
      {"before itself", -2, {"A", "B", "C"}, 3},
  };
  for (const Case& c : cases) {
    list.DisposeAll();
    Fill({"A", "B", "C"});
    Station* s = MakeStation("new");
    Station* stranger = MakeStation("B");
    // A null m means the front of the list. A stranger, or s itself, gives no place to insert at,
    // and the list must stay as it was.
    Station* m = c.before > 0     ? list.Nth(c.before)
                 : c.before == -1 ? stranger
                 : c.before == -2 ? s
                                  : nullptr;
    list.InsertBefore(s, m);
    EXPECT_EQ(Names(list), c.after) << c.what;
    EXPECT_EQ(list.Count(), c.count) << c.what;
    // With a count of 3 the insertion was refused and s still belongs to the test; otherwise
    // DisposeAll frees it.
    if (list.Count() == 3) delete s;
    delete stranger;
  }
  // Into an empty list, then append behind it.
  list.DisposeAll();
  list.InsertBefore(MakeStation("one"), nullptr);
  list.Append(MakeStation("two"));
  EXPECT_EQ(Names(list), (Strings{"one", "two"}));
}

TEST_F(StationListTest, NthFollowsEveryChangeOfTheList) {
  // A model of the list beside it; windows of items are asked for as a pick
  // list draws them, with edits in between.
  std::mt19937 random(60);
  // The same pointers in the same order as the list, so Nth(n) must equal model[n - 1]. The fixed
  // seed repeats the same edits in each run.
  std::vector<Station*> model;
  for (int i = 0; i < 300; ++i) {
    model.push_back(MakeStation(std::string("S").append(std::to_string(i))));
    list.Append(model.back());
  }
  for (int round = 0; round < 400; ++round) {
    const int count = static_cast<int>(model.size());
    const int top = 1 + static_cast<int>(random() % count);
    for (int n = top; n < top + 20 && n <= count; ++n) ASSERT_EQ(list.Nth(n), model[n - 1]);
    // Jumps back to the top after up to 20 steps forward, so that Nth is asked in both directions
    // before the next edit.
    ASSERT_EQ(list.Nth(top), model[top - 1]);
    switch (random() % 3) {
      case 0: {  // take one out
        const int at = static_cast<int>(random() % count);
        list.Remove(model[at]);
        delete model[at];
        model.erase(model.begin() + at);
        break;
      }
      case 1: {  // put one in before another
        const int at = static_cast<int>(random() % count);
        Station* s = MakeStation("N");
        list.InsertBefore(s, model[at]);
        model.insert(model.begin() + at, s);
        break;
      }
      default:
        model.push_back(MakeStation("T"));
        list.Append(model.back());
        break;
    }
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
  }
  EXPECT_EQ(list.Nth(0), nullptr);
  EXPECT_EQ(list.Nth(list.Count() + 1), nullptr);
}

TEST_F(StationListTest, ANewStationsImageIsZerosAndToday) {
  Station s;
  // Junk in the name, the flag and the last grid cell, so that defaults which skip a field show up
  // in the image.
  s.Name.SetText("junk");
  s.DaylightSaving = true;
  s.Grid.At(PrimariesRow, 6) = Real6::FromDouble(100.0);
  s.SetNewStationDefaults();
  std::uint8_t image[Station::kImageSize];
  // A byte StoreImage fails to write would stay 0xAA.
  std::fill(std::begin(image), std::end(image), 0xAA);
  s.StoreImage(image);
  // 31 December 1991 on the fixed clock: day 143174.
  const std::uint8_t date[4] = {0x46, 0x2F, 0x02, 0x00};
  for (std::size_t i = 0; i < Station::kImageSize; ++i) {
    // The date follows the name (1 + 17 bytes) and the country (1 + 18), so it begins at 37. Low
    // byte first: 0x00022F46 is 143174.
    const bool in_date = i >= 37 && i < 41;
    ASSERT_EQ(image[i], in_date ? date[i - 37] : 0) << "image byte " << i;
  }
  EXPECT_TRUE(s.Spare.Empty());
}

TEST_F(StationListTest, ACopyIsInNoListAndAssigningKeepsTheLink) {
  Fill({"A", "B", "C"});
  Station copy(*list.Nth(2));
  EXPECT_EQ(copy.NameText(), "B");
  list.Remove(&copy);  // not in the list: nothing happens
  EXPECT_EQ(list.Count(), 3);
  copy.Name.SetText("Z");
  *list.Nth(1) = copy;
  // "B" and "C" are still reached through the first Station: the assignment copied the fields and
  // not the copy's empty link.
  EXPECT_EQ(Names(list), (Strings{"Z", "B", "C"}));
}

TEST_F(StationListTest, LengthBytesBeyondTheFieldAreClampedWhenRead) {
  std::uint8_t image[Station::kImageSize] = {};
  image[0] = 200;  // Name length
  for (int i = 1; i <= 17; ++i) image[i] = static_cast<std::uint8_t>('a' + i - 1);
  image[18] = 19;  // Country length
  for (int i = 19; i <= 36; ++i) image[i] = 'X';
  Station s;
  s.LoadImage(image);
  EXPECT_EQ(s.NameText(), "abcdefghijklmnopq");
  EXPECT_EQ(s.CountryText(), std::string(18, 'X'));
  std::uint8_t out[Station::kImageSize];
  s.StoreImage(out);
  // The clamp applies to reading the text alone. The length bytes 200 and 19 are stored as they
  // came, so an unedited record goes back byte for byte.
  EXPECT_EQ(out[0], 200);
  EXPECT_EQ(out[18], 19);
  EXPECT_TRUE(std::equal(std::begin(image), std::end(image), std::begin(out)));
}

}  // namespace
}  // namespace stations

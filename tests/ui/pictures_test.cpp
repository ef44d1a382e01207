/*
 * Formats sample dates and times through picture strings and checks how a picture is split into
 * runs of letters. The runs give each field's place and length, and the other characters stand in
 * the result as they are.
 */
#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using platform::DateTime;

TEST(PicturesTest, DateAndTimePictures) {
  // The times take in both ends of the 12-hour clock: 0:30 is 12:30a, 12:00 is 12:00p and 13:00 is
  // 1:00p.
  const struct {
    DateTime when;
    const char* date;
    const char* time;
  } cases[] = {
      {{2026, 3, 7, 9, 5}, " 3/07/26", " 9:05a"},   {{2026, 12, 25, 12, 0}, "12/25/26", "12:00p"},
      {{1999, 10, 1, 0, 30}, "10/01/99", "12:30a"}, {{2000, 1, 31, 23, 59}, " 1/31/00", "11:59p"},
      {{1991, 7, 4, 13, 0}, " 7/04/91", " 1:00p"},  {{2026, 2, 9, 11, 59}, " 2/09/26", "11:59a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::FormatDatePicture(c.when, "Mm/dd/yy"), c.date) << c.date;
    EXPECT_EQ(ui::FormatTimePicture(c.when, "Hh:mmt"), c.time) << c.time;
  }
  // Other pictures: capitals pad with blanks, small letters with zeros; no
  // "t" means the 24-hour clock.
  const DateTime when{2026, 3, 7, 9, 5, 8};
  EXPECT_EQ(ui::FormatDatePicture(when, "mm-dd-yyyy"), "03-07-2026");
  EXPECT_EQ(ui::FormatDatePicture(when, "DD.MM.yy"), " 7. 3.26");
  EXPECT_EQ(ui::FormatTimePicture(when, "hh:mm:ss"), "09:05:08");
  EXPECT_EQ(ui::FormatTimePicture(DateTime{2026, 3, 7, 21, 5}, "Hh:mm"), "21:05");
  // A capital T gives a capital P, and the blank before it is kept.
  EXPECT_EQ(ui::FormatTimePicture(DateTime{2026, 3, 7, 21, 5}, "Hh:mm T"), " 9:05 P");
}

TEST(PicturesTest, RunsAreTheLettersAskedForInEitherCaseAndNothingElse) {
  const std::vector<ui::PictureRun> runs = ui::PictureRuns("Mm/dd/yyyy x", ui::kDatePictureLetters);
  ASSERT_EQ(runs.size(), 3u);
  // The letter comes back small even for "Mm". The slashes at offsets 2 and 5 separate the runs,
  // which therefore start at 0, 3 and 6.
  EXPECT_EQ((std::tuple{runs[0].letter, runs[0].start, runs[0].length}), (std::tuple{'m', 0u, 2u}));
  EXPECT_EQ((std::tuple{runs[1].letter, runs[1].start, runs[1].length}), (std::tuple{'d', 3u, 2u}));
  EXPECT_EQ((std::tuple{runs[2].letter, runs[2].start, runs[2].length}), (std::tuple{'y', 6u, 4u}));
  EXPECT_TRUE(ui::PictureRuns("Hh:mm", ui::kDatePictureLetters).size() == 1u) << "only the m run";
  EXPECT_TRUE(ui::PictureRuns("", ui::kTimePictureLetters).empty());
}

}  // namespace

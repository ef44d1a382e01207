/*
 * Checks the text form of a day, YYYY-MM-DD, in both directions. Days are counted from 1 January
 * 1600 as day 0, and years 1600 to 3999 are accepted.
 */
#include "exchange/iso_date.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

TEST(IsoDateTest, ReadsFourTwoAndTwoDigitsOfACalendarDay) {
  EXPECT_EQ(ParseIsoDate("2000-02-29"), stations::DayNumberOf(29, 2, 2000));
  EXPECT_EQ(ParseIsoDate("1600-01-01"), 0);
  EXPECT_EQ(ParseIsoDate("3999-12-31"), stations::DayNumberOf(31, 12, 3999));
  // 1900 was no leap year; the others break the range of years or the exact ten-character form.
  for (const char* wrong : {"1900-02-29", "0050-01-01", "1599-12-31", "4000-01-01", "2000-1-01",
                            "2000-01--1", "2000/01/01", "+200-01-01", "2000-01-011", ""}) {
    EXPECT_EQ(ParseIsoDate(wrong), stations::kNoDate) << wrong;
  }
}

TEST(IsoDateTest, ADayIsWrittenAsItsDateOrItsNumber) {
  EXPECT_EQ(IsoDateText(143174), "1991-12-31");
  EXPECT_EQ(IsoDateText(0), "1600-01-01");
  EXPECT_EQ(IsoDateText(stations::kNoDate), "-1");
  EXPECT_EQ(ParseIsoDate(IsoDateText(stations::DayNumberOf(29, 2, 2000))),
            stations::DayNumberOf(29, 2, 2000));
}

}  // namespace
}  // namespace exchange

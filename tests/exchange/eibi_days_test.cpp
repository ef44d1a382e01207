#include "exchange/eibi_days.h"

#include <gtest/gtest.h>

namespace exchange {
namespace {

using stations::DayNumberOf;

// One bit a day with Monday at bit 0, so a day's bit is 1 << WeekdayOf(day), while the digits of
// the numeric form start at 1 for Monday.
constexpr std::uint8_t Mo = 1, Tu = 2, We = 4, Th = 8, Fr = 16, Sa = 32, Su = 64;

TEST(EibiDaysTest, WeekdayFormsGiveTheirDays) {
  const struct {
    std::string_view text;
    std::uint8_t days;
  } cases[] = {
      {"", 0x7F},
      {"Mo-Fr", Mo | Tu | We | Th | Fr},
      {"Tu,Fr", Tu | Fr},
      {"SaSu", Sa | Su},
      {"Su-Tu", Su | Mo | Tu},  // a run past Sunday
      {"Mo-We,Sa", Mo | Tu | We | Sa},
      {"1245", Mo | Tu | Th | Fr},
      {"1-5", Mo | Tu | We | Th | Fr},
      {"67", Sa | Su},
      {"mo-fr", Mo | Tu | We | Th | Fr},
  };
  for (const auto& c : cases) {
    DayRule rule;
    ASSERT_TRUE(ParseDays(c.text, rule)) << c.text;
    EXPECT_EQ(rule.kind, DayRule::Kind::kWeekdays) << c.text;
    EXPECT_EQ(rule.weekdays, c.days) << c.text;
  }
}

TEST(EibiDaysTest, IrregularAndDatesAndWhatIsNeither) {
  DayRule rule;
  ASSERT_TRUE(ParseDays("irr", rule));
  EXPECT_EQ(rule.kind, DayRule::Kind::kIrregular);
  ASSERT_TRUE(ParseDays("24Oct", rule));
  EXPECT_EQ(rule.kind, DayRule::Kind::kDates);
  EXPECT_EQ(rule.first, 1024);
  EXPECT_EQ(rule.last, 1024);
  ASSERT_TRUE(ParseDays("30Dec-2Jan", rule));
  EXPECT_EQ(rule.first, 1230);
  EXPECT_EQ(rule.last, 102);
  for (std::string_view bad : {"Xy", "8", "Mo-", "32Oct", "24Okt", "Mo Fr", "0", "6.Sa"}) {
    EXPECT_FALSE(ParseDays(bad, rule)) << bad;
    EXPECT_EQ(rule.kind, DayRule::Kind::kUnknown) << bad;
  }
}

TEST(EibiDaysTest, ADayIsIncludedByItsWeekdayOrDateNeverWhenIrregular) {
  const stations::DayNumber wednesday = DayNumberOf(23, 12, 2026);
  EXPECT_EQ(WeekdayOf(wednesday), 2);
  EXPECT_EQ(WeekdayOf(DayNumberOf(1, 1, 1600)), 5);  // a Saturday
  const struct {
    std::string_view days;
    stations::DayNumber day;
    bool included;
  } cases[] = {
      {"", wednesday, true},
      {"Mo-Fr", wednesday, true},
      {"SaSu", wednesday, false},
      {"3", wednesday, true},
      {"23Dec", wednesday, true},
      {"24Dec", wednesday, false},
      {"30Dec-2Jan", DayNumberOf(1, 1, 2027), true},
      {"30Dec-2Jan", DayNumberOf(3, 1, 2027), false},
      {"irr", wednesday, false},
  };
  for (const auto& c : cases) {
    DayRule rule;
    ASSERT_TRUE(ParseDays(c.days, rule)) << c.days;
    EXPECT_EQ(DayRuleIncludes(rule, c.day), c.included) << c.days;
  }
}

// Start and stop dates are day first, DDMM; a stop date may carry the month
// and year it was last heard in brackets.
TEST(EibiDaysTest, StartAndStopDatesAreDayFirst) {
  const struct {
    std::string_view text;
    int month_day;  // -1: refused
  } cases[] = {
      {"", 0},
      {"0401", 104},  // 4 January, not 1 April
      {"1202", 212},
      {"3108", 831},
      {"3010", 1030},
      {"2412", 1224},
      {"2902", 229},  // 29 February is a day of the year
      {"3108[0622]", 831},
      {"[0622]", 0},  // last heard, with no date
      {"0013", -1},
      {"1301", 113},
      {"1313", -1},
      {"3002", -1},
      {"3104", -1},
      {"0000", -1},
      {"123", -1},
      {"12345", -1},
      {"01x1", -1},
      {"3108[062]", -1},
      {"3108[0622", -1},
      {"3108[06x2]", -1},
      {"3108[0622]x", -1},
      {"3108 [0622]", -1},
  };
  for (const auto& c : cases) {
    int md = -7;
    const bool read = ParseDayMonth(c.text, md);
    EXPECT_EQ(read, c.month_day >= 0) << c.text;
    if (read) {
      EXPECT_EQ(md, c.month_day) << c.text;
    }
  }
}

// What the dates of a schedule line put on the air, read as the line gives
// them: day first, across the new year, with 29 February in leap years.
TEST(EibiDaysTest, TheDatesOfALineDecideTheDaysOnTheAir) {
  const struct {
    std::string_view start, stop;
    stations::DayNumber day;
    bool on;
  } cases[] = {
      {"0401", "", DayNumberOf(4, 1, 2027), true},
      {"0401", "", DayNumberOf(3, 1, 2027), false},
      {"0401", "", DayNumberOf(2, 4, 2027), true},  // month first, 1 April, would say no
      {"2706", "3108[0622]", DayNumberOf(31, 8, 2026), true},
      {"2706", "3108[0622]", DayNumberOf(1, 9, 2026), false},
      {"2706", "3108[0622]", DayNumberOf(26, 6, 2026), false},
      {"2412", "2412", DayNumberOf(24, 12, 2026), true},
      {"2412", "2412", DayNumberOf(25, 12, 2026), false},
      {"3010", "0503", DayNumberOf(30, 10, 2026), true},
      {"3010", "0503", DayNumberOf(31, 12, 2026), true},
      {"3010", "0503", DayNumberOf(1, 1, 2027), true},
      {"3010", "0503", DayNumberOf(5, 3, 2027), true},
      {"3010", "0503", DayNumberOf(6, 3, 2027), false},
      {"3010", "0503", DayNumberOf(29, 10, 2026), false},
      {"3010", "0503", DayNumberOf(15, 7, 2026), false},
      {"", "[0622]", DayNumberOf(15, 7, 2026), true},
      {"2902", "", DayNumberOf(29, 2, 2028), true},
      {"2902", "", DayNumberOf(28, 2, 2028), false},
      {"2902", "", DayNumberOf(28, 2, 2027), false},
      {"2902", "", DayNumberOf(1, 3, 2027), true},
      {"", "2902", DayNumberOf(29, 2, 2028), true},
      {"", "2902", DayNumberOf(1, 3, 2028), false},
      {"", "2902", DayNumberOf(28, 2, 2027), true},
      // A date alone in the winter season's schedule, which runs across the
      // new year: until 29 March, from 15 November, from 15 January.
      {"", "2903", DayNumberOf(15, 12, 2026), true},
      {"", "2903", DayNumberOf(29, 3, 2027), true},
      {"", "2903", DayNumberOf(10, 4, 2027), false},
      {"1511", "", DayNumberOf(10, 2, 2027), true},
      {"1511", "", DayNumberOf(1, 11, 2026), false},
      {"1501", "", DayNumberOf(1, 12, 2026), false},
      {"1501", "", DayNumberOf(20, 1, 2027), true},
      // In the summer season's, within the year: until 25 October, from 20
      // October. 2027's summer season runs from 28 March to 31 October.
      {"", "2510", DayNumberOf(1, 4, 2027), true},
      {"", "2510", DayNumberOf(28, 3, 2027), true},
      {"", "2510", DayNumberOf(26, 10, 2027), false},
      {"2010", "", DayNumberOf(1, 4, 2027), false},
      {"2010", "", DayNumberOf(30, 10, 2027), true},
  };
  for (const auto& c : cases) {
    int start = 0, stop = 0;
    ASSERT_TRUE(ParseDayMonth(c.start, start)) << c.start;
    ASSERT_TRUE(ParseDayMonth(c.stop, stop)) << c.stop;
    EXPECT_EQ(OnAirOnDay(DayRule{}, start, stop, c.day), c.on)
        << c.start << "-" << c.stop << " on day " << c.day;
  }
}

TEST(EibiDaysTest, StartAndStopDatesMayRunAcrossTheNewYear) {
  const stations::DayNumber november = DayNumberOf(15, 11, 2026);
  const stations::DayNumber july = DayNumberOf(15, 7, 2026);
  EXPECT_TRUE(WithinStartStop(1025, 330, november));
  EXPECT_FALSE(WithinStartStop(1025, 330, july));
  EXPECT_TRUE(WithinStartStop(329, 1024, july));
  EXPECT_FALSE(WithinStartStop(329, 1024, november));
  EXPECT_TRUE(WithinStartStop(1115, 0, november));
  EXPECT_FALSE(WithinStartStop(1116, 0, november));
  EXPECT_TRUE(WithinStartStop(0, 1115, november));
  EXPECT_FALSE(WithinStartStop(0, 1114, november));
  EXPECT_TRUE(WithinStartStop(0, 0, july));
}

}  // namespace
}  // namespace exchange

/*
 * Checks how the days of a schedule entry and its start and stop dates are parsed and then applied
 * to a calendar day. ParseDays fills a DayRule of weekdays, dates or irregular days, and
 * DayRuleIncludes judges a day by it; ParseMonthDay and WithinStartStop do the same for the
 * season. Dates carry no year: they are month * 100 + day, so a range whose first number is above
 * its last runs across the new year.
 */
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
  // 1230 above 102 marks the run over the new year: 1 January (101) is inside it, 3 January (103)
  // outside.
  ASSERT_TRUE(ParseDays("30Dec-2Jan", rule));
  EXPECT_EQ(rule.first, 1230);
  EXPECT_EQ(rule.last, 102);
  // Digits end at 7, a run needs both its ends, and a space does not separate days.
  for (std::string_view bad : {"Xy", "8", "Mo-", "32Oct", "24Okt", "Mo Fr", "alt", "0"}) {
    EXPECT_FALSE(ParseDays(bad, rule)) << bad;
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

TEST(EibiDaysTest, StartAndStopDatesMayRunAcrossTheNewYear) {
  // Starting from -1 shows that an empty date is written as 0, which WithinStartStop takes as no
  // limit on that side.
  int md = -1;
  ASSERT_TRUE(ParseMonthDay("", md));
  EXPECT_EQ(md, 0);
  ASSERT_TRUE(ParseMonthDay("0229", md));
  EXPECT_EQ(md, 229);
  for (std::string_view bad : {"1301", "0230", "123", "12345", "01x1"}) {
    EXPECT_FALSE(ParseMonthDay(bad, md)) << bad;
  }
  const stations::DayNumber november = DayNumberOf(15, 11, 2026);
  const stations::DayNumber july = DayNumberOf(15, 7, 2026);
  EXPECT_TRUE(WithinStartStop(1025, 330, november));
  EXPECT_FALSE(WithinStartStop(1025, 330, july));
  EXPECT_TRUE(WithinStartStop(329, 1024, july));
  EXPECT_FALSE(WithinStartStop(329, 1024, november));
  // Both limits belong to the range: 1115 passes as start and as stop, and one day off fails.
  EXPECT_TRUE(WithinStartStop(1115, 0, november));
  EXPECT_FALSE(WithinStartStop(1116, 0, november));
  EXPECT_TRUE(WithinStartStop(0, 1115, november));
  EXPECT_FALSE(WithinStartStop(0, 1114, november));
  EXPECT_TRUE(WithinStartStop(0, 0, july));
}

}  // namespace
}  // namespace exchange

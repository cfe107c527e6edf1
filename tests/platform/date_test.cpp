/*
 * Pins the day numbers that dates are stored as and the text form they are typed and shown in. Day
 * 4 is 1/1/1801, and 0 stands for a blank or impossible date, while text that is not a date at all
 * parses to nullopt. Two-digit years depend on a current year, which the tests pass in as a
 * constant so that the results do not change with the clock.
 */
#include "platform/date.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace platform::date {
namespace {

constexpr int kThisYear = 2026;

TEST(Date, DayNumbersMatchTheOldDataFiles) {
  EXPECT_EQ(fromYmd(1801, 1, 1), 4);
  EXPECT_EQ(fromYmd(2026, 12, 22), 82539);
  EXPECT_EQ(fromYmd(2026, 12, 23), 82540);
  // Ten days after 12/22/2026, so 82539 + 10: the count runs on across the year end.
  EXPECT_EQ(fromYmd(2027, 1, 1), 82549);
}

TEST(Date, DayNumbersAndCalendarDatesConvertBothWays) {
  // Steps of 37 days sample about 2,400 days, from the first of 1801 into 2047, at varying days of
  // the month.
  for (std::int32_t day = 4; day < 90000; day += 37) {
    Ymd d = toYmd(day);
    ASSERT_TRUE(valid(d.year, d.month, d.day)) << day;
    ASSERT_EQ(fromYmd(d.year, d.month, d.day), day);
  }
}

TEST(Date, WeekdaysCountFromSunday) {
  // In these three cases the weekday equals the day number modulo 7: 4 gives 4, 82539 gives 2 and
  // 82544 gives 0.
  EXPECT_EQ(weekday(fromYmd(1801, 1, 1)), 4);    // a Thursday
  EXPECT_EQ(weekday(fromYmd(2026, 12, 22)), 2);  // a Tuesday
  EXPECT_EQ(weekday(fromYmd(2026, 12, 27)), 0);  // a Sunday
}

struct ValidCase {
  int year, month, day;
  bool valid;
};

class DateValid : public testing::TestWithParam<ValidCase> {};

TEST_P(DateValid, OnlyRealCalendarDaysHaveANumber) {
  const ValidCase& c = GetParam();
  EXPECT_EQ(valid(c.year, c.month, c.day), c.valid);
  // fromYmd must agree with valid, returning 0 for exactly the dates that valid refuses.
  EXPECT_EQ(fromYmd(c.year, c.month, c.day) != 0, c.valid);
}

void PrintTo(const ValidCase& c, std::ostream* os) {
  *os << c.month << '/' << c.day << '/' << c.year << (c.valid ? " is a day" : " is no day");
}

// Includes the century rule, by which 1900 has no 2/29 but 2000 has, and the day before the
// calendar's first, 12/31/1800.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateValid,
    testing::Values(ValidCase{2024, 2, 29, true}, ValidCase{2026, 2, 29, false},
                    ValidCase{1900, 2, 29, false}, ValidCase{2000, 2, 29, true},
                    ValidCase{2026, 2, 28, true}, ValidCase{2026, 4, 30, true},
                    ValidCase{2026, 4, 31, false}, ValidCase{2026, 12, 31, true},
                    ValidCase{2026, 13, 1, false}, ValidCase{2026, 0, 1, false},
                    ValidCase{2026, 1, 0, false}, ValidCase{2026, 1, 32, false},
                    ValidCase{1800, 12, 31, false}),
    [](const auto& p) {
      return std::to_string(p.param.year) + "_" + std::to_string(p.param.month) + "_" +
             std::to_string(p.param.day);
    });

TEST(Date, TwoDigitYearsReadAroundTheCurrentYear) {
  EXPECT_EQ(fullYear(26, kThisYear), 2026);
  EXPECT_EQ(fullYear(0, kThisYear), 2000);
  // With 2026 as the current year, two digits cover 1937 to 2036: 36 is still ten years ahead, 37
  // falls back a century.
  EXPECT_EQ(fullYear(36, kThisYear), 2036);
  EXPECT_EQ(fullYear(37, kThisYear), 1937);
  EXPECT_EQ(fullYear(99, kThisYear), 1999);
}

// Keeps two kinds of failure apart: day 0 for blank or impossible dates, nullopt for text of the
// wrong form.
struct ParseCase {
  const char* typed;
  std::optional<std::int32_t> day;  // nullopt: not a date at all
};

class DateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DateParse, ReadsTypedDates) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(parse(c.typed, kThisYear), c.day) << "typed '" << c.typed << "'";
}

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.typed << "\" -> ";
  test::printOutcome(os, c.day, "not a date");
}

// Separators may be slashes, hyphens or left out, and month and day may have one digit, but the
// year needs exactly two. The index goes into the test names because an empty text and one of
// blanks share no usable characters.
INSTANTIATE_TEST_SUITE_P(
    Typed, DateParse,
    testing::Values(ParseCase{"12/22/26", 82539}, ParseCase{"122226", 82539},
                    ParseCase{"12-22-26", 82539}, ParseCase{"1/2/26", fromYmd(2026, 1, 2)},
                    ParseCase{"01/01/36", fromYmd(2036, 1, 1)},
                    ParseCase{"01/01/37", fromYmd(1937, 1, 1)},
                    ParseCase{"02/29/28", fromYmd(2028, 2, 29)},
                    // impossible dates are the date 0
                    ParseCase{"02/29/27", 0}, ParseCase{"13/01/26", 0}, ParseCase{"00/10/26", 0},
                    ParseCase{"04/31/26", 0}, ParseCase{"", 0}, ParseCase{"        ", 0},
                    // not dates
                    ParseCase{"ab/cd/ef", std::nullopt}, ParseCase{"12/22", std::nullopt},
                    ParseCase{"12/22/2026", std::nullopt}, ParseCase{"12//26", std::nullopt},
                    ParseCase{"1/2/3/4", std::nullopt}, ParseCase{"12/22/2", std::nullopt}),
    [](const auto& p) { return test::caseName(p.index, p.param.typed); });

TEST(Date, FormatsAsMonthDayYear) {
  EXPECT_EQ(format(82539), "12/22/26");
  EXPECT_EQ(format(fromYmd(1937, 1, 1)), "01/01/37");
  // Eight blanks, which parse reads back as 0, so an empty date survives being shown and read.
  EXPECT_EQ(format(0), "        ");
}

TEST(Date, FormattedDatesInTheWindowReadBack) {
  // The range is exactly the hundred years that two digits can tell apart; 12/31/1936 would be
  // shown with year 36 and read back as 2036.
  for (std::int32_t day = fromYmd(1937, 1, 1); day <= fromYmd(2036, 12, 31); day += 53) {
    ASSERT_EQ(parse(format(day), kThisYear), day) << format(day);
  }
}

}  // namespace
}  // namespace platform::date

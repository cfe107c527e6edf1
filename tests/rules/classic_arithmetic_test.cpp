#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/classic.h"
#include "support/case_names.h"

namespace rules::classic {
namespace {

TEST(HandicapTenths, CountTableChoosesTheLowestDifferentialsUsed) {
  const int expected[] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10, 10};
  for (int n = 0; n < static_cast<int>(std::size(expected)); ++n) {
    EXPECT_EQ(usgaScoresUsed(n), expected[n]) << n << " scores";
  }
  EXPECT_EQ(usgaScoresUsed(2000), 10);
}

struct AverageCase {
  Tenths sum;
  int count;
  std::int64_t percent;
  Tenths expected;
};

class ScaledAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(ScaledAverage, CutsTheExactQuotientTowardZero) {
  const AverageCase& c = GetParam();
  EXPECT_EQ(scaledAverage(c.sum, c.count, c.percent), c.expected);
}

void PrintTo(const AverageCase& c, std::ostream* os) {
  *os << "scaledAverage(" << c.sum << ", " << c.count << ", " << c.percent << ") = " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledAverage,
    ::testing::Values(AverageCase{140, 1, 9600, 134},    // 13.44 -> 13.4
                      AverageCase{1520, 10, 9600, 145},  // 14.592 -> 14.5
                      AverageCase{125, 1, 9600, 120},    // 12.0 exactly stays 12.0
                      AverageCase{1250, 10, 9600, 120},  // the same through a sum
                      AverageCase{-20, 1, 9600, -19},    // -1.92 -> -1.9 (a plus index)
                      AverageCase{-200, 10, 9600, -19},
                      AverageCase{1000, 10, 10000, 100},  // 100 % leaves 10.0
                      AverageCase{999, 0, 9600, 0},       // no scores used: 0, not a crash
                      AverageCase{500, 5, 0, 0}),
    [](const auto& p) {
      return "Sum" + test::numberName(static_cast<double>(p.param.sum)) + "_Of" +
             std::to_string(p.param.count) + "_At" + std::to_string(p.param.percent);
    });

TEST(HandicapTenths, PercentIsHeldInWholeHundredths) {
  EXPECT_EQ(percentHundredths(96.0), 9600);
  EXPECT_EQ(percentHundredths(96.15), 9615);
  EXPECT_EQ(percentHundredths(0.0), 0);
  EXPECT_EQ(percentHundredths(1e300), 1000000000);
  EXPECT_EQ(percentHundredths(-1e300), -1000000000);
}

TEST(HandicapTenths, SumOfLowestTakesTheSmallestAndStopsAtTheListsEnd) {
  std::vector<Tenths> v{200, 140, 180, 220, 160};
  EXPECT_EQ(sumOfLowest(v, 1), 140);
  EXPECT_EQ(sumOfLowest(v, 2), 300);
  EXPECT_EQ(sumOfLowest(v, 9), 900);
  EXPECT_EQ(sumOfLowest(v, 0), 0);
  std::vector<Tenths> empty;
  EXPECT_EQ(sumOfLowest(empty, 3), 0);
}

struct ReductionCase {
  Tenths t1, t2;
  int c;
  Tenths expected;
};

class ReducedIndex : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReducedIndex, AveragesTheTwoLowestAddsTheAdjustmentAndRoundsToATenth) {
  const ReductionCase& c = GetParam();
  EXPECT_EQ(reducedIndex(c.t1, c.t2, c.c), c.expected);
}

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << "reducedIndex(" << c.t1 << ", " << c.t2 << ", " << c.c << ") = " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReducedIndex,
    ::testing::Values(ReductionCase{100, 116, 2, 138},   // 10.8 + 3.0
                      ReductionCase{100, 102, 3, 136},   // 10.1 + 3.5
                      ReductionCase{105, 109, 2, 137},   // 10.7 + 3.0
                      ReductionCase{65, 65, 6, 110},     // 6.5 + 4.5
                      ReductionCase{65, 65, 9, 110},     // 6 or more: 4.5
                      ReductionCase{80, 90, 4, 125},     // 8.5 + 4.0
                      ReductionCase{80, 91, 5, 129},     // 8.55 + 4.3 = 12.85 -> 12.9
                      ReductionCase{100, 101, 2, 131},   // 10.05 + 3.0 = 13.05 -> 13.1
                      ReductionCase{-80, -81, 2, -51}),  // -8.05 + 3.0 = -5.05 -> -5.1
    [](const auto& p) {
      return test::numberName(static_cast<double>(p.param.t1)) + "_" +
             test::numberName(static_cast<double>(p.param.t2)) + "_Scores" +
             std::to_string(p.param.c);
    });

}  // namespace
}  // namespace rules::classic

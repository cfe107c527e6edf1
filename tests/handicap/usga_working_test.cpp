/*
 * Checks usgaWorking, which shows how an index came about: how many rounds it looked at, which of
 * them count and the resulting index. Rounds come in newest first, and the counting ones are
 * reported as positions in that list, starting at 0. Fewer than five rounds give no counting
 * rounds and an index of 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/index.h"

namespace handicap {
namespace {

struct WorkingCase {
  const char* name;
  std::vector<Tenths> newestFirst;
  int considered;
  std::vector<std::size_t> counting;
  Tenths index;
};

class UsgaWorkingCases : public ::testing::TestWithParam<WorkingCase> {};

TEST_P(UsgaWorkingCases, PicksTheCountingRoundsOfTheMostRecentTwenty) {
  const WorkingCase& c = GetParam();
  const UsgaWorking w = usgaWorking(c.newestFirst);
  EXPECT_EQ(w.considered, c.considered);
  EXPECT_EQ(w.counting, c.counting);
  EXPECT_EQ(w.percentHundredths, 9600);
  EXPECT_EQ(w.index, c.index);
}

std::vector<Tenths> twentyFiveOldestLowest() {
  std::vector<Tenths> v(20, 200);
  v[3] = 150;
  v.insert(v.end(), 5, 10);
  return v;
}

// Seven rounds use two: 9.0 and the newer 12.0 average 10.5, x 0.96 = 10.08, cut to 10.0. The
// positions come in list order, {1, 2}, although the lower value is at 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsgaWorkingCases,
    ::testing::Values(
        WorkingCase{"FourRounds", {100, 110, 120, 130}, 4, {}, 0},
        // 14.0 x 0.96 = 13.44
        WorkingCase{"FiveRounds", {200, 140, 180, 220, 160}, 5, {1}, 134},
        // Of the two at 12.0 the more recent counts.
        WorkingCase{"EqualDifferentials", {150, 120, 90, 120, 130, 140, 160}, 7, {1, 2}, 100},
        // The five oldest are not looked at, low as they are: 15.0 and nine of
        // 20.0 average 19.5, x 0.96 = 18.72.
        WorkingCase{
            "TwentyFive", twentyFiveOldestLowest(), 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 187}),
    [](const ::testing::TestParamInfo<WorkingCase>& p) { return std::string(p.param.name); });

// In tenths: 36.4 for men and 40.4 for women. An empty or unknown sex has no maximum rather than a
// default.
TEST(UsgaMaximum, ByTheSexOfThePlayer) {
  EXPECT_EQ(usgaMaximum("M"), 364);
  EXPECT_EQ(usgaMaximum("F"), 404);
  EXPECT_EQ(usgaMaximum(""), std::nullopt);
  EXPECT_EQ(usgaMaximum("X"), std::nullopt);
}

}  // namespace
}  // namespace handicap

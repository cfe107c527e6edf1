#include "rules/stroke_control.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "rules/stroke_control_cases.h"

namespace rules::classic {
namespace {

TEST(StrokeControl, MaximumByBandOfTheAbsoluteCourseHandicap) {
  const std::pair<int, int> cases[] = {{0, 6},    {-9, 6},     {9, 6},    {-10, 7},  {10, 7},
                                       {-19, 7},  {-20, 8},    {29, 8},   {-29, 8},  {-30, 9},
                                       {39, 9},   {-40, 10},   {-49, 10}, {-50, 11}, {50, 11},
                                       {-99, 11}, {-32768, 11}};
  for (auto [hcp, maximum] : cases)
    EXPECT_EQ(strokeControl(hcp, {}).maximum, maximum) << "course handicap " << hcp;
}

class StrokeControlCount : public ::testing::TestWithParam<test::CountCase> {};

TEST_P(StrokeControlCount, CountsHolesStrictlyAboveTheMaximum) {
  const test::CountCase& c = GetParam();
  const auto holes = c.holes();
  const StrokeControl figures = strokeControl(c.courseHcp, holes);
  EXPECT_EQ(figures.maximum, c.maximum);
  EXPECT_EQ(figures.over, c.count);
}

INSTANTIATE_TEST_SUITE_P(Table, StrokeControlCount, ::testing::ValuesIn(test::countCases()),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace rules::classic

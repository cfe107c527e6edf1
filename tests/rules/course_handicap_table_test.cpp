#include "rules/course_handicap_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/course_handicap.h"

namespace rules {
namespace {

TEST(CourseHandicapRows, RunFromPlusFourToTheHandicapOfTheMaximumIndex) {
  struct Case {
    const char* what;
    std::int64_t maxIndex, slope;  // tenths
    std::size_t rows;
    CourseHcpRow top;
    CourseHcpRow sample;
  };
  const Case cases[] = {
      {"men at 113", 364, 1130, 41, {36, 355, 364}, {12, 115, 124}},
      {"men at 130", 364, 1300, 47, {42, 361, 364}, {0, -4, 4}},  // 36.4 x 130 / 113 = 41.88
      {"women at 113", 404, 1130, 45, {40, 395, 404}, {-1, -14, -5}},
      {"women at 130", 404, 1300, 51, {46, 396, 404}, {20, 170, 178}},  // 17.8 plays to 20.48
      // 12.6 plays to 14.496: the row of 15 starts at 12.7.
      {"men at 130, c = 15", 364, 1300, 47, {42, 361, 364}, {15, 127, 134}},
      // A plus 7.2 plays to a plus 3.504, that is a plus 4.
      {"women at 55", 404, 550, 25, {20, 401, 404}, {-3, -71, -52}},
  };
  for (const Case& c : cases) {
    const std::vector<CourseHcpRow> rows = courseHandicapRows(c.maxIndex, c.slope);
    ASSERT_EQ(rows.size(), c.rows) << c.what;
    EXPECT_EQ(rows.back(), c.top) << c.what;
    EXPECT_EQ(rows.front().c, -4) << c.what;
    EXPECT_EQ(rows[static_cast<std::size_t>(c.sample.c + 4)], c.sample) << c.what;
  }
  // A half stroke is a stroke more, the plus side too: a plus 0.5 plays to a plus 1.
  EXPECT_EQ(courseHandicapRows(364, 1130).front(), (CourseHcpRow{-4, -44, -35}));
}

// Every tenth the table covers is in the row of the course handicap the
// program gives it, and only there: at each slope the rows meet without a
// gap or an overlap, none is empty, and the lowest index of each row is the
// first tenth that plays to it.
TEST(CourseHandicapRows, EveryIndexStandsInTheRowOfItsCourseHandicapAtEverySlope) {
  for (std::int64_t maxIndex : {364, 404}) {
    for (std::int64_t slope = 550; slope <= 1550; ++slope) {
      const double s = static_cast<double>(slope) / 10;
      auto strokes = [s](std::int64_t t) {
        return -courseHandicap(-static_cast<double>(t) / 10, s);
      };
      const std::vector<CourseHcpRow> rows = courseHandicapRows(maxIndex, slope);
      const std::string at =
          "slope " + std::to_string(slope) + ", maximum " + std::to_string(maxIndex);
      ASSERT_FALSE(rows.empty()) << at;
      ASSERT_EQ(rows.front().c, -4) << at;
      ASSERT_EQ(rows.back().c, strokes(maxIndex)) << at;
      ASSERT_EQ(rows.back().high, maxIndex) << at;
      ASSERT_EQ(strokes(rows.front().low - 1), -5) << at;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const CourseHcpRow& r = rows[i];
        ASSERT_LE(r.low, r.high) << at << ", c = " << r.c;
        if (i + 1 < rows.size()) {
          ASSERT_EQ(rows[i + 1].c, r.c + 1) << at;
          ASSERT_EQ(rows[i + 1].low, r.high + 1) << at << ", c = " << r.c;
        }
        for (std::int64_t t = r.low; t <= r.high; ++t) {
          ASSERT_EQ(strokes(t), r.c) << at << ", index " << t;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rules

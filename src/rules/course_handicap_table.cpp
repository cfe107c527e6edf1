#include "rules/course_handicap_table.h"

#include <algorithm>

#include "rules/course_handicap.h"

namespace rules {

namespace {

constexpr int LowestHandicap = -4;  // a plus handicap of 4
// The lowest index the table goes down to (-99.9 in the usual sign, the
// lowest it prints): near a slope of 0 the plus handicaps lie ever lower, at
// 0 nowhere.
constexpr std::int64_t LowestIndexTenths = -999;

// The strokes index t (in tenths, usual sign) receives at this slope, by the
// program's own course handicap.
int strokes(std::int64_t t, double slope) {
  return -courseHandicap(-static_cast<double>(t) / 10, slope);
}

}  // namespace

std::vector<CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths,
                                             std::int64_t slopeTenths) {
  const double slope = static_cast<double>(slopeTenths) / 10;
  return courseHandicapRows(maxIndexTenths, [slope](std::int64_t t) { return strokes(t, slope); });
}

std::vector<CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths,
                                             const std::function<int(std::int64_t)>& strokes) {
  // Every tenth from the maximum down, each in the row of the strokes it
  // receives, so that a row holds exactly the indexes that play to it.
  std::vector<CourseHcpRow> rows;
  for (std::int64_t t = maxIndexTenths; t >= LowestIndexTenths; --t) {
    const int c = strokes(t);
    if (c < LowestHandicap) break;
    if (rows.empty() || rows.back().c != c) {
      rows.push_back({c, t, t});
    } else {
      rows.back().low = t;
    }
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

}  // namespace rules

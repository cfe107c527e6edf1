// The rows of the USGA course handicap table of a course: for every course
// handicap from +4 up to that of the maximum index, the range of handicap
// indexes that play to it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace rules {

// One row in the usual USGA sign (12 strokes received is c = 12), indexes
// in tenths.
struct CourseHcpRow {
  int c = 0;
  std::int64_t low = 0, high = 0;
  bool operator==(const CourseHcpRow&) const = default;
};

// The rows for a maximum index and a slope (both in tenths: 364, 1130), in
// ascending course handicap from c = -4: each row's indexes are the tenths
// that courseHandicap gives c on this slope, from the lowest to the highest.
std::vector<CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths, std::int64_t slopeTenths);

// The same for any course handicap rule: `strokes(t)` is the course handicap
// (usual sign) that index t (in tenths, usual sign) plays to.
std::vector<CourseHcpRow> courseHandicapRows(std::int64_t maxIndexTenths,
                                             const std::function<int(std::int64_t)>& strokes);

}  // namespace rules

// The men's slope table: the temporary slope of a course that has a course
// rating but no slope yet, by its rating and its yardage.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rules {

// One yardage band of the men's table: yardages below `below` (the last band
// has no upper bound), and its slopes by rating column. The first column
// holds the ratings below firstLimit; each next one runs 0.3 further, from
// its own limit up to the next; the last runs from lastLimit up to 75.9.
// Limits are in tenths of a stroke.
struct SlopeBand {
  int below;
  int firstLimit;
  int lastLimit;
  std::vector<int> slopes;
};

// The men's table, bands in ascending yardage.
const std::vector<SlopeBand>& menSlopeTable();

// The temporary men's slope for a rating in tenths (705 for 70.5) and a
// yardage; nothing for a rating of 75.9 or more.
std::optional<int> menTemporarySlope(std::int64_t ratingTenths, int yardage);

}  // namespace rules

// The temporary slope calculator SLOPER: an estimate of a men's slope rating
// from a course rating and a yardage, for a course that has a rating but no
// slope yet. It stores nothing; the user copies the figure into the course.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace data {
struct App;
}

namespace screens {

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

// The calculator window. The sex and the last slope shown are kept in GLO for
// the next use; the rating and the yardage start at 0 each time.
void SLOPER(data::App& app);

}  // namespace screens

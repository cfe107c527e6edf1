// The course handicap of an index on a course of a given slope.
#pragma once

#include <cstdint>

namespace rules {

// The slope of a course of standard difficulty, which indexes are set on.
inline constexpr double StandardSlope = 113;

// The course handicap: the index (stored negated) x slope / 113, to a whole
// number with the sign of the index, as every screen and report shows it.
std::int16_t courseHandicap(double storedIndex, double slope);

}  // namespace rules

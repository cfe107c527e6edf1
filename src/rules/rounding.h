// Exact rounding of quotients of whole numbers (tenths, strokes), so that a
// half is a half: 1.45 rounds to 1.5, where a double holds 1.4499...
#pragma once

#include <cstdint>
#include <cstdlib>

namespace rules {

// num / den to a whole number, halves away from zero; 0 for a den of 0.
// REQUIRES: den >= 0.
inline std::int64_t roundedQuotient(std::int64_t num, std::int64_t den) {
  if (den == 0) return 0;
  const std::int64_t q = (2 * std::abs(num) + den) / (2 * den);
  return num < 0 ? -q : q;
}

}  // namespace rules

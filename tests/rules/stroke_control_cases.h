// Rounds and what Equitable Stroke Control makes of them, for the rule and
// for the score forms' check that stores its figures.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace rules::classic::test {

struct CountCase {
  const char* name;
  std::int16_t courseHcp;
  std::vector<std::uint8_t> scores;  // holes 1.. ; the rest 4
  int maximum;
  int count;

  std::array<std::uint8_t, 18> holes() const {
    std::array<std::uint8_t, 18> h;
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = i < scores.size() ? scores[i] : 4;
    return h;
  }
};

inline void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

inline const std::vector<CountCase>& countCases() {
  static const std::vector<CountCase> cases = {
      {"NineAllowsSix", -9, {6, 6}, 6, 0},
      {"NineCountsSeven", -9, {7, 6}, 6, 1},
      {"TenAllowsSeven", -10, {7}, 7, 0},
      {"NineteenAllowsSeven", -19, {7, 8}, 7, 1},
      {"TwentyAllowsEight", -20, {8, 9}, 8, 1},
      {"TwentyNineAllowsEight", -29, {8, 9, 9}, 8, 2},
      {"ThirtyAllowsNine", -30, {9, 10}, 9, 1},
      {"ThirtyNineAllowsNine", -39, {9}, 9, 0},
      {"FortyAllowsTen", -40, {10, 11}, 10, 1},
      {"FortyNineAllowsTen", -49, {11, 11}, 10, 2},
      {"FiftyAllowsEleven", -50, {11, 12}, 11, 1},
      {"ZeroAllowsSix", 0, {7}, 6, 1},
      {"EightNineSevenOverSeven", -14, {8, 9, 7}, 7, 2},
      {"PlusHandicapUsesItsSize", 12, {8}, 7, 1},
      {"EveryHoleOver", -5, std::vector<std::uint8_t>(18, 9), 6, 18},
      {"NoHoleOver", -25, std::vector<std::uint8_t>(18, 8), 8, 0},
      {"TotalOnlyRoundHasNoHoles", -5, std::vector<std::uint8_t>(18, 0), 6, 0},
  };
  return cases;
}

}  // namespace rules::classic::test

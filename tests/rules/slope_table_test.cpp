#include "rules/slope_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace rules {
namespace {

// Each band lists one slope per column its limits make, so no value can have
// slipped into the wrong column; the bands are 50 yards wide.
TEST(MenSlopeTable, EachBandHasASlopeForEveryColumn) {
  const auto& table = menSlopeTable();
  ASSERT_EQ(table.size(), 31U);
  for (std::size_t b = 0; b < table.size(); ++b) {
    const SlopeBand& band = table[b];
    EXPECT_EQ(band.slopes.size(),
              static_cast<std::size_t>((band.lastLimit - band.firstLimit) / 3 + 2))
        << "band " << b;
    EXPECT_EQ((band.lastLimit - band.firstLimit) % 3, 0) << "band " << b;
    if (b + 1 < table.size()) {
      EXPECT_EQ(band.below, 5526 + 50 * static_cast<int>(b));
    }
  }
}

TEST(MenSlopeTable, TheTemporarySlopeIsTheColumnOfTheRatingInTheBandOfTheYardage) {
  struct Case {
    std::int64_t rating;  // tenths
    int yardage;
    std::optional<int> slope;
  };
  const Case cases[] = {
      {642, 5000, 90},   // below the first limit: the first column
      {643, 5000, 93},   // a limit opens the next column
      {685, 5525, 123},  // from the last limit on: the last column
      {685, 5526, 122},  // 5526 opens the next band
      {700, 6976, 98},   // the last band has no upper bound
      {700, 9999, 98},  {758, 6950, 142}, {759, 6950, std::nullopt},  // beyond every column
      {0, 0, 90},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menTemporarySlope(c.rating, c.yardage), c.slope) << c.rating << " " << c.yardage;
  }
}

}  // namespace
}  // namespace rules

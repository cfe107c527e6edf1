#include "handicap/tenths.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace handicap {

int usgaScoresUsed(int n) {
  if (n < 5) return 0;
  if (n >= 20) return 10;
  if (n >= 17) return n - 10;  // 17, 18, 19 use 7, 8, 9
  return (n - 3) / 2;          // 5-6 use 1, 7-8 use 2 ... 15-16 use 6
}

Tenths scaledAverage(Tenths sumTenths, int count, std::int64_t percentHundredths) {
  if (count == 0) return 0;
  // Integer division truncates toward zero, which is INT() of the exact quotient.
  return sumTenths * percentHundredths / (static_cast<std::int64_t>(count) * 10000);
}

std::int64_t percentHundredths(double percent) {
  constexpr double Limit = 1e9;
  if (!std::isfinite(percent)) return 0;
  return std::llround(std::clamp(percent * 100.0, -Limit, Limit));
}

Tenths sumOfLowest(std::span<Tenths> values, int count) {
  const auto k = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), values.size());
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k),
                         Tenths{0});
}

std::int64_t reductionAdjustment(int c) {
  switch (c) {
    case 2:
      return 300;
    case 3:
      return 350;
    case 4:
      return 400;
    case 5:
      return 430;
    default:
      return 450;
  }
}

Tenths reducedIndex(Tenths t1, Tenths t2, int c) {
  const std::int64_t hundredths = 5 * (t1 + t2) + reductionAdjustment(c);
  return (hundredths + (hundredths < 0 ? -5 : 5)) / 10;
}

}  // namespace handicap

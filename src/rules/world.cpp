#include "rules/world.h"

#include <algorithm>
#include <numeric>

namespace rules::world {

namespace {

constexpr std::int64_t StandardSlope = 113;
constexpr int DoubleBogey = 2;
constexpr int NoIndexOverPar = 5;  // also the most over par above 54 strokes
constexpr int StrokesBeforeParPlusFive = 4;
constexpr Tenths SoftCapFrom = 30;
constexpr Tenths HardCapAt = 50;
constexpr Tenths OneStroke = 10;
constexpr Tenths TwoStrokes = 20;
constexpr Tenths SevenStrokes = 70;
constexpr Tenths TenStrokes = 100;

// num / den to a whole number, an exact half upwards (towards plus infinity).
// REQUIRES: den > 0.
std::int64_t halfUp(std::int64_t num, std::int64_t den) {
  const std::int64_t n = 2 * num + den;
  const std::int64_t d = 2 * den;
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

}  // namespace

int courseHandicap(Tenths index, const Tees& tees) {
  // index/10 x slope/10 / 113 + (rating/10 - par), over one denominator.
  const std::int64_t num =
      index * tees.slope + (tees.courseRating - OneStroke * tees.par) * StandardSlope * 10;
  return static_cast<int>(halfUp(num, StandardSlope * 100));
}

int strokesReceived(int courseHandicap, int strokeIndex) {
  const bool indexed = strokeIndex >= 1 && strokeIndex <= HoleCount;
  if (courseHandicap >= 0) {
    const int extra = indexed && strokeIndex <= courseHandicap % HoleCount ? 1 : 0;
    return courseHandicap / HoleCount + extra;
  }
  const int back = -courseHandicap;
  const int extra = indexed && HoleCount + 1 - strokeIndex <= back % HoleCount ? 1 : 0;
  return -(back / HoleCount + extra);
}

Adjusted adjustedGross(const Card& card, const Layout& layout, std::optional<int> courseHandicap) {
  Adjusted out;
  if (card.strokes[0] == 0) {
    out.gross = card.total;
    return out;
  }
  for (std::size_t h = 0; h < card.strokes.size(); ++h) {
    const int par = layout.par[h];
    int most = par + NoIndexOverPar;
    if (courseHandicap) {
      const int received = strokesReceived(*courseHandicap, layout.strokeIndex[h]);
      if (received < StrokesBeforeParPlusFive) most = par + DoubleBogey + received;
    }
    const int typed = card.strokes[h];
    const int counted = std::min(typed, most);
    if (counted < typed) out.lowered.push_back(static_cast<int>(h) + 1);
    out.strokes[h] = counted;
    out.gross += counted;
  }
  return out;
}

Differential scoreDifferential(int adjustedGross, const Tees& tees, int pcc) {
  if (tees.slope <= 0) return Differential::posted(0);
  // 113 / (slope/10) x (over the rating, in tenths), itself in tenths.
  const std::int64_t over = OneStroke * adjustedGross - tees.courseRating - OneStroke * pcc;
  const std::int64_t num = StandardSlope * 10 * over;
  return {halfUp(num, tees.slope), num, tees.slope};
}

Lowest lowestOf(int differentials) {
  // The published table, from 3 differentials up to 19.
  static constexpr Lowest Table[] = {{1, -TwoStrokes},
                                     {1, -OneStroke},
                                     {1, 0},
                                     {2, -OneStroke},
                                     {2, 0},
                                     {2, 0},  // 3 .. 8
                                     {3, 0},
                                     {3, 0},
                                     {3, 0},  // 9 .. 11
                                     {4, 0},
                                     {4, 0},
                                     {4, 0},  // 12 .. 14
                                     {5, 0},
                                     {5, 0},
                                     {6, 0},
                                     {6, 0},   // 15 .. 18
                                     {7, 0}};  // 19
  if (differentials < RoundsForIndex) return {};
  if (differentials >= static_cast<int>(RecentRounds)) return {8, 0};
  return Table[differentials - RoundsForIndex];
}

Tenths exceptionalReduction(const Differential& d, std::optional<Tenths> playDateIndex) {
  if (!playDateIndex || d.den <= 0) return 0;
  // (index - num/den) compared with 7.0 and 10.0, all over den.
  const std::int64_t below = *playDateIndex * d.den - d.num;
  if (below >= TenStrokes * d.den) return TwoStrokes;
  if (below >= SevenStrokes * d.den) return OneStroke;
  return 0;
}

Capped capped(Tenths calculated, Tenths lowIndex) {
  const Tenths rise = calculated - lowIndex;
  if (rise <= SoftCapFrom) return {calculated, Cap::None};
  const Tenths soft = halfUp(2 * calculated - (rise - SoftCapFrom), 2);
  if (soft - lowIndex > HardCapAt) return {lowIndex + HardCapAt, Cap::Hard};
  return {soft, Cap::Soft};
}

std::optional<Tenths> lowIndex(std::span<const Round> newestFirst) {
  if (newestFirst.size() < 2) return std::nullopt;
  const Day since = lowIndexSince(newestFirst[1].date);
  std::optional<Tenths> low;
  for (std::size_t j = 1; j < newestFirst.size(); ++j) {
    if (newestFirst[j].date < since) continue;
    // The index worked out after round j took effect for the round after it.
    const std::optional<Tenths> after = newestFirst[j - 1].playDateIndex;
    if (after && (!low || *after < *low)) low = after;
  }
  return low;
}

Figures indexFigures(std::span<const Round> newestFirst) {
  Figures f;
  const std::span<const Round> recent =
      newestFirst.first(std::min(newestFirst.size(), RecentRounds));
  f.considered = static_cast<int>(recent.size());

  Tenths reductions = 0;
  for (std::size_t i = 0; i < recent.size(); ++i) {
    const Tenths r = exceptionalReduction(recent[i].differential, recent[i].playDateIndex);
    if (r != 0) f.exceptional.push_back({i, r});
    reductions += r;
    f.adjusted.push_back(recent[i].differential.rounded - reductions);
  }

  const Lowest lowest = lowestOf(f.considered);
  if (lowest.count == 0) return f;
  std::vector<std::size_t> byDifferential(recent.size());
  std::iota(byDifferential.begin(), byDifferential.end(), std::size_t{0});
  std::stable_sort(byDifferential.begin(), byDifferential.end(),
                   [&](std::size_t a, std::size_t b) { return f.adjusted[a] < f.adjusted[b]; });
  f.counting.assign(byDifferential.begin(), byDifferential.begin() + lowest.count);
  std::sort(f.counting.begin(), f.counting.end());
  Tenths sum = 0;
  for (std::size_t i : f.counting) sum += f.adjusted[i];
  f.adjustment = lowest.adjustment;
  f.calculated = halfUp(sum, lowest.count) + lowest.adjustment;

  Tenths index = f.calculated;
  if (recent.size() == RecentRounds) {
    f.lowIndex = lowIndex(newestFirst);
    if (f.lowIndex) {
      const Capped c = capped(index, *f.lowIndex);
      index = c.index;
      f.cap = c.cap;
    }
  }
  if (index > MaximumIndex) {
    index = MaximumIndex;
    f.atMaximum = true;
  }
  f.index = index;
  return f;
}

}  // namespace rules::world

#include "rules/classic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace rules::classic {

namespace {

constexpr std::int64_t UsgaPercent = 9600;  // 0.96, in hundredths of a percent
constexpr Tenths MaximumMen = 364;
constexpr Tenths MaximumWomen = 404;
constexpr Tenths RequiredMargin = 30;  // more than 3.0 strokes
constexpr Tenths MinimumChange = 10;   // 1.0 or more

// The differentials of the first `keep` rounds (all when there are fewer).
std::vector<Tenths> latestDifferentials(Rounds newestFirst, std::size_t keep) {
  std::vector<Tenths> out;
  for (const Round& r : newestFirst.first(std::min(newestFirst.size(), keep)))
    out.push_back(r.differential);
  return out;
}

}  // namespace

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

std::size_t latestRoundsRead(const TrendSettings& trend) {
  return std::max(UsgaRecentRounds, static_cast<std::size_t>(std::max(trend.roundsRequired, 0)));
}

UsgaWorking usgaWorking(std::span<const Tenths> newestFirst) {
  UsgaWorking w;
  const std::span<const Tenths> recent =
      newestFirst.first(std::min(newestFirst.size(), UsgaRecentRounds));
  w.considered = static_cast<int>(recent.size());
  w.percentHundredths = UsgaPercent;
  std::vector<std::size_t> byDifferential(recent.size());
  std::iota(byDifferential.begin(), byDifferential.end(), std::size_t{0});
  std::stable_sort(byDifferential.begin(), byDifferential.end(),
                   [&](std::size_t a, std::size_t b) { return recent[a] < recent[b]; });
  const int used = usgaScoresUsed(w.considered);
  w.counting.assign(byDifferential.begin(), byDifferential.begin() + used);
  std::sort(w.counting.begin(), w.counting.end());
  Tenths sum = 0;
  for (std::size_t i : w.counting) sum += recent[i];
  w.index = scaledAverage(sum, used, UsgaPercent);
  return w;
}

std::optional<Tenths> usgaMaximum(std::string_view sex) {
  if (sex == "M") return MaximumMen;
  if (sex == "F") return MaximumWomen;
  return std::nullopt;
}

bool figuresIndex(std::string_view sex) {
  return usgaMaximum(sex).has_value();
}

UsgaIndex CALC_HCP(Rounds newestFirst, std::string_view sex, Tenths stored) {
  UsgaIndex out;
  out.working = usgaWorking(latestDifferentials(newestFirst, UsgaRecentRounds));
  if (const auto maximum = usgaMaximum(sex)) {
    out.index = std::min(out.working.index, *maximum);
  } else {
    out.index = stored;
    out.leftAsStored = true;
  }
  return out;
}

Tenths LG_HCP(Rounds newestFirst, const TrendSettings& trend) {
  const auto required = static_cast<std::size_t>(std::max(trend.roundsRequired, 0));
  if (newestFirst.size() < required) return 0;
  std::vector<Tenths> recent = latestDifferentials(newestFirst, required);
  // More scores to use than rounds kept: the average of those there are.
  const int used = std::clamp(trend.scoresUsed, 0, static_cast<int>(recent.size()));
  return scaledAverage(sumOfLowest(recent, used), used, percentHundredths(trend.percent));
}

std::optional<Tenths> CALCHRED(Rounds newestFirst, Tenths index, Day today) {
  const Day since = reductionSince(today);
  std::vector<Tenths> tournament;
  for (const Round& r : newestFirst)
    if (r.tournament && r.date >= since) tournament.push_back(r.differential);
  const int c = static_cast<int>(tournament.size());
  if (c < 2) return std::nullopt;
  std::partial_sort(tournament.begin(), tournament.begin() + 2, tournament.end());
  const Tenths t1 = tournament[0];
  const Tenths t2 = tournament[1];
  if (index - t2 <= RequiredMargin) return std::nullopt;
  const Tenths reduced = reducedIndex(t1, t2, c);
  if (std::abs(index - reduced) < MinimumChange) return std::nullopt;
  return reduced;
}

Figures figures(Rounds newestFirst, std::string_view sex, Tenths stored, const TrendSettings& trend,
                Day today) {
  UsgaIndex usga = CALC_HCP(newestFirst, sex, stored);
  Figures f;
  f.working = std::move(usga.working);
  f.index = usga.index;
  f.leftAsStored = usga.leftAsStored;
  f.trend = LG_HCP(newestFirst, trend);
  if (const auto reduced = CALCHRED(newestFirst, usga.index, today)) {
    f.index = *reduced;
    f.reduced = true;
    f.note = ReducedNote;
  }
  return f;
}

}  // namespace rules::classic

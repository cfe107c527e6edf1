#include "handicap/index.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "data/app.h"
#include "handicap/rounds.h"
#include "handicap/tenths.h"

namespace handicap {

namespace {

constexpr std::int64_t UsgaPercent = 9600;  // 0.96, in hundredths of a percent
constexpr Tenths MaximumMen = 364;
constexpr Tenths MaximumWomen = 404;

using Index = data::Dec<3, 1>;

// The differentials of the `keep` most recent rounds of player p (the key
// lists them newest first): fewer than `keep` when the player has no more.
// The count table and the trend ask no more of the rounds before them.
std::vector<Tenths> latestDifferentials(data::App& app, std::int16_t p, std::size_t keep) {
  std::vector<Tenths> out;
  out.reserve(std::min<std::size_t>(keep, 64));
  forLatestRounds(app, p, keep,
                  [&](const data::ScoreRecord& s) { out.push_back(s.DIFFERENTIAL.units()); });
  return out;
}

}  // namespace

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

void CALC_HCP(data::App& app) {
  data::FileScope files(app, "CALC_HCP");
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.COURSES)) return;
  const std::int16_t p = app.SCO.PLAYERNO;

  const std::vector<Tenths> recent = latestDifferentials(app, p, UsgaRecentRounds);
  const Tenths index = usgaWorking(recent).index;

  PlayerUpdate player(app, p);
  if (!player.found()) {
    app.GLO.NEWINDEX = 0;
    return;
  }
  if (const auto maximum = usgaMaximum(app.PLA.SEX.str()))
    app.PLA.HCPINDEX = Index::fromUnits(-std::min(index, *maximum));
  app.PLA.REDUCED = 0;
  player.save();
  app.GLO.NEWINDEX = app.PLA.HCPINDEX.value();
}

bool figuresIndex(std::string_view sex) {
  return usgaMaximum(sex).has_value();
}

void noteIndexLeft(data::App& app) {
  if (!figuresIndex(app.PLA.SEX.str())) setNote(app, IndexLeftNote);
}

void LG_HCP(data::App& app) {
  data::FileScope files(app, "LG_HCP");
  if (!files.check(app.SCORES) || !files.check(app.PLAYER) || !files.check(app.CONTROL) ||
      !files.check(app.COURSES)) {
    return;
  }
  const std::int16_t p = app.SCO.PLAYERNO;

  // Without a control record every setting is 0 and so is the trend.
  if (!app.CONTROL.get(data::RecNo{1})) app.CONTROL.clear();
  const std::size_t required = app.CON.ROUNDSREQ;

  std::vector<Tenths> recent = latestDifferentials(app, p, required);
  Tenths trend = 0;
  if (recent.size() >= required) {
    // More scores to use than rounds kept: the average of those there are.
    const int used = std::min<int>(app.CON.SCORESUSED, static_cast<int>(recent.size()));
    trend = scaledAverage(sumOfLowest(recent, used), used, percentHundredths(app.CON.PERCENT));
  }
  const Index stored = Index::fromUnits(-trend);
  app.GLO.NEWTRENDINDEX = stored.value();

  PlayerUpdate player(app, p);
  if (!player.found()) return;
  app.PLA.TRENDINDEX = stored;
  player.save();
}

void FIND20SC(data::App& app) {
  data::FileScope files(app, "FIND20SC");
  app.X_R = {};
  if (!files.check(app.SCORES)) return;

  int i = 0;
  forLatestRounds(app, app.SCO.PLAYERNO, UsgaRecentRounds, [&](const data::ScoreRecord& s) {
    ++i;
    app.X_R.GROSS(i) = s.TOTAL;
    app.X_R.DIFF(i) = s.DIFFERENTIAL;
    if (s.TOURNEY == 1) app.X_R.TFLAG(i) = "T";
  });
}

void COUNTPAR(data::App& app) {
  app.SCO.PAR3HOLES = static_cast<std::uint8_t>(
      std::count(app.COU.PAR.begin(), app.COU.PAR.end(), std::uint8_t{3}));
}

}  // namespace handicap

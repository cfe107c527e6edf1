#include "rules/game_analysis.h"

#include <array>

#include "rules/rounding.h"

namespace rules {

namespace {

using OneDecimal = data::Dec<5, 1>;

// The average of n values summing to `sum`, to a tenth.
OneDecimal average(std::int64_t sum, std::int64_t n) {
  return OneDecimal::fromUnits(roundedQuotient(sum * 10, n));
}

// The sum of the rounded averages of holes first to last.
OneDecimal nineOf(const data::Run<OneDecimal, 21>& a, int first, int last) {
  std::int64_t units = 0;
  for (int h = first; h <= last; ++h) units += a(h).units();
  return OneDecimal::fromUnits(units);
}

}  // namespace

GameAnalysis analyseRounds(std::span<const data::ScoreRecord> newestFirst,
                           data::Dec<3, 1> data::ScoreRecord::*differential) {
  GameAnalysis g;
  std::array<std::int64_t, 19> strokes{}, toPar{};
  std::int64_t totals = 0, differentials = 0, drives = 0, greens = 0, putts = 0;
  std::int64_t eagles = 0, birdies = 0, pars = 0, bogeys = 0, doubleBogeys = 0, others = 0;

  for (const data::ScoreRecord& s : newestFirst) {
    const bool first = g.rounds == 0;
    ++g.rounds;
    for (int h = 1; h <= 18; ++h) {
      strokes[static_cast<std::size_t>(h)] += s.SCORE(h);
      toPar[static_cast<std::size_t>(h)] += s.TOPAR(h);
    }
    totals += s.TOTAL;
    differentials += (s.*differential).units();
    drives += s.DIF;
    greens += s.TOTALGIR;
    putts += s.TOTALPUTTS;
    eagles += s.EAGLES;
    birdies += s.BIRDIES;
    pars += s.PARS;
    bogeys += s.BOGEYS;
    doubleBogeys += s.DBLBOGEYS;
    others += s.OTHERS;

    // Among equal figures the newest round stands.
    const GameAnalysis::Round round{s.TOTAL, -s.NEGDATE, s.RESORTNO, s.COURSENO};
    if (first || round.total < g.best.total) g.best = round;
    if (first || round.total > g.worst.total) g.worst = round;
    auto lowest = [first](int& v, int x) {
      if (first || x < v) v = x;
    };
    auto highest = [first](int& v, int x) {
      if (first || x > v) v = x;
    };
    lowest(g.fewestPutts, s.TOTALPUTTS);
    highest(g.mostDrives, s.DIF);
    highest(g.mostGreens, s.TOTALGIR);
    highest(g.mostBirdies, s.BIRDIES);
    highest(g.mostPars, s.PARS);
    lowest(g.leastBogeys, s.BOGEYS);
    const int whole = static_cast<int>((s.*differential).units() / 10);  // toward zero
    lowest(g.bestDifferential, whole);
    highest(g.worstDifferential, whole);
  }

  const std::int64_t n = g.rounds;
  for (int h = 1; h <= 18; ++h) {
    g.A(h) = average(strokes[static_cast<std::size_t>(h)], n);
    g.B(h) = average(toPar[static_cast<std::size_t>(h)], n);
  }
  g.A(FrontNine) = nineOf(g.A, 1, 9);
  g.A(BackNine) = nineOf(g.A, 10, 18);
  g.A(Total) = average(totals, n);
  g.B(FrontNine) = nineOf(g.B, 1, 9);
  g.B(BackNine) = nineOf(g.B, 10, 18);
  g.B(Total) = OneDecimal::fromUnits(roundedQuotient(differentials, n));

  g.eagles = average(eagles, n);
  g.birdies = average(birdies, n);
  g.pars = average(pars, n);
  g.bogeys = average(bogeys, n);
  g.doubleBogeys = average(doubleBogeys, n);
  g.others = average(others, n);
  g.drives = average(drives, n);
  g.greens = average(greens, n);
  g.putts = average(putts, n);
  return g;
}

}  // namespace rules

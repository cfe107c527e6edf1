// The classic USGA rules the club has always kept: the handicap index from
// the lowest differentials of the 20 most recent rounds, times 0.96, cut to a
// tenth and held at the maximum for the player's sex; the trend index on the
// club's own settings; the tournament-score reduction. Pure functions over
// values: no store, no screen, no clock.
//
// Indexes here are in the golfer's sign, in whole tenths, as in rules/world.h:
// an index of 12.3 is 123 and a plus 1.9 is -19. The record files keep
// indexes negated, so a stored index converts to this sign and back by
// negation alone.
//
// The arithmetic is exact: differentials and indexes are DECIMAL(3,1) fields,
// held here as whole tenths, since the rules cut to a tenth, round to a tenth
// or compare against 3.0 and 1.0, and on doubles 12.0 turns into 11.9 or a
// margin of 3.0 into 3.0000000000000018.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rules::classic {

using Tenths = std::int64_t;

// A play date as the record files count them: one per day, later dates larger.
using Day = long;

// --- The arithmetic -------------------------------------------------------

// How many of the lowest differentials the USGA index averages for n scores
// (0 below 5 scores, 10 from 20 on).
int usgaScoresUsed(int n);

// INT(sum / count x percent / 100 x 10): the average of `count` differentials
// summing to sumTenths, times percentHundredths / 10000, cut toward zero to a
// tenth. A count of 0 gives 0.
Tenths scaledAverage(Tenths sumTenths, int count, std::int64_t percentHundredths);

// A percentage held in a REAL field, as whole hundredths (96.00 -> 9600).
// Beyond +-10^7 percent every non-zero average overflows an index anyway, so
// larger values are held there.
std::int64_t percentHundredths(double percent);

// The sum of the `count` lowest values; reorders `values`. A count beyond the
// list sums the whole list.
Tenths sumOfLowest(std::span<Tenths> values, int count);

// The tournament reduction: (t1 + t2) / 2 plus the adjustment for c eligible
// tournament scores, rounded to the nearest tenth (halves away from zero).
Tenths reducedIndex(Tenths t1, Tenths t2, int c);

// The adjustment, in hundredths, for c eligible tournament scores (c >= 2).
std::int64_t reductionAdjustment(int c);

// --- The rules --------------------------------------------------------------

// The rounds the USGA index looks at: the most recent ones.
inline constexpr std::size_t UsgaRecentRounds = 20;

// The tournament rounds the reduction looks at: those of the last 365 days,
// the day 365 days ago included.
inline constexpr Day ReductionDays = 365;

// The earliest play date the reduction counts on `today`.
constexpr Day reductionSince(Day today) {
  return today - ReductionDays;
}

// One posted round, as the rules read it.
struct Round {
  Tenths differential = 0;
  Day date = 0;
  bool tournament = false;
};

// The control record's settings for the trend index.
struct TrendSettings {
  int roundsRequired = 0;
  int scoresUsed = 0;
  double percent = 0;  // 96.00 for 0.96
};

// How many of the most recent rounds the three rules read together: the
// USGA index's 20, or the trend's rounds required when it needs more.
std::size_t latestRoundsRead(const TrendSettings& trend);

// The rounds every rule below reads, newest first: the player's latest
// latestRoundsRead() rounds (all of them when he has fewer), and beyond those
// his tournament rounds played since reductionSince(today); other rounds
// beyond them change nothing. Of rounds played on one day any order will do.
using Rounds = std::span<const Round>;

// How the USGA index comes out of a player's most recent differentials.
struct UsgaWorking {
  int considered = 0;  // rounds looked at: at most UsgaRecentRounds
  // Positions in the list given (0 = most recent) of the lowest
  // differentials the count table averages, ascending; empty below 5 rounds.
  // Of equal differentials the more recent counts.
  std::vector<std::size_t> counting;
  std::int64_t percentHundredths = 0;  // the multiplier: 9600 is 0.96
  Tenths index = 0;                    // cut to a tenth, before the maximum
};

// The working for the differentials of a player's rounds, newest first; only
// the first UsgaRecentRounds are looked at.
UsgaWorking usgaWorking(std::span<const Tenths> newestFirst);

// The maximum index for sex "M" (36.4) or "F" (40.4); none for any other,
// whose stored index the calculation leaves alone.
std::optional<Tenths> usgaMaximum(std::string_view sex);

// The sexes the USGA index has a maximum for, "M" and "F": the index of a
// player of any other is left as stored.
bool figuresIndex(std::string_view sex);

// What the score table says of a player whose sex leaves his index as stored.
inline constexpr const char* IndexLeftNote = "Sex not M or F: index left as stored";

// The USGA index of a player of this sex whose stored index is `stored`.
struct UsgaIndex {
  UsgaWorking working;
  // The working's index held at the maximum, or `stored` for another sex.
  Tenths index = 0;
  bool leftAsStored = false;
};
UsgaIndex CALC_HCP(Rounds newestFirst, std::string_view sex, Tenths stored);

// The trend index: the average of the lowest scoresUsed differentials of the
// roundsRequired most recent rounds (of all of those when it uses more),
// times the percent, cut to a tenth; 0.0 with fewer rounds than required. No
// maximum.
Tenths LG_HCP(Rounds newestFirst, const TrendSettings& trend);

// The note line the score table shows after a reduction.
inline constexpr const char* ReducedNote = "Note: HCP Red by Tourney Play";

// The reduced index for a player whose index is `index`: when the
// second-lowest differential of his tournament rounds since
// reductionSince(today) is more than 3.0 below it and the reduced index
// differs from it by 1.0 or more (either way). None otherwise, and with fewer
// than two such rounds.
std::optional<Tenths> CALCHRED(Rounds newestFirst, Tenths index, Day today);

// The three in the score table's order: the USGA index afresh (which clears
// the reduced mark), the trend, then the reduction of that index.
struct Figures {
  UsgaWorking working;
  Tenths index = 0;  // reduced or not
  bool leftAsStored = false;
  Tenths trend = 0;
  bool reduced = false;
  std::string_view note;  // ReducedNote after a reduction, else empty
};
Figures figures(Rounds newestFirst, std::string_view sex, Tenths stored, const TrendSettings& trend,
                Day today);

}  // namespace rules::classic

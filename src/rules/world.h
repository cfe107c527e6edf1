// The World Handicap System, the second set of handicap rules a club may
// choose: net double bogey, the score differential with the playing
// conditions, the index from the most recent 20 differentials with the
// exceptional score reduction, the low index and its caps, and the course
// handicap. Pure functions over values: no store, no screen, no clock.
//
// Indexes here are in the golfer's sign, in whole tenths: an index of 12.3 is
// 123 and a plus 1.5 is -15. The record files keep indexes negated, so a
// stored index converts to this sign and back by negation alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rules::world {

using Tenths = std::int64_t;

// A play date as the record files count them: one per day, later dates larger.
using Day = long;

inline constexpr int HoleCount = 18;

// The differentials the index looks at: the most recent ones.
inline constexpr std::size_t RecentRounds = 20;

// Fewer rounds give no index yet.
inline constexpr int RoundsForIndex = 3;

// 54.0, for men and women alike.
inline constexpr Tenths MaximumIndex = 540;

// The playing conditions of one day on one course, in whole strokes.
inline constexpr int LowestPcc = -1;
inline constexpr int HighestPcc = 3;

// The low index looks back this many days from the round before the newest.
inline constexpr Day LowIndexDays = 365;

// One set of tees, as a course record holds it.
struct Tees {
  Tenths courseRating = 0;  // 71.5 is 715
  Tenths slope = 0;         // the course files keep a tenth: 125 is 1250
  int par = 0;
};

// The course handicap (Rule 6.1): index x slope / 113 + (course rating - par),
// to a whole number with an exact half upwards. Negative for a plus
// handicap, which gives strokes back.
int courseHandicap(Tenths index, const Tees& tees);

// The handicap strokes a course handicap gets on the hole of this stroke
// index, 1 the hardest to 18: past 18 the strokes go round again from 1. A plus
// handicap gives strokes back from stroke index 18 on, as a negative count.
// A hole without a stroke index (0) gets only what every hole gets.
int strokesReceived(int courseHandicap, int strokeIndex);

// The holes of one set of tees, hole 1 at [0].
struct Layout {
  std::array<int, HoleCount> par{};
  std::array<int, HoleCount> strokeIndex{};
};

// A round as typed: hole by hole, or 0 on hole 1 and the 18-hole total only.
struct Card {
  std::array<int, HoleCount> strokes{};
  int total = 0;  // read only when hole 1 is 0
};

// A round as it counts for handicap purposes.
struct Adjusted {
  int gross = 0;                         // the adjusted gross score
  std::array<int, HoleCount> strokes{};  // each hole as it counts; all 0 for a total-only round
  std::vector<int> lowered;              // the holes (1..18) the maximum lowered, in order
};

// Net double bogey (Rule 3.1): each hole counts at most par + 2 + the strokes
// received there, and at most par + 5 where a course handicap above 54 gets
// 4 or more. A player without an index yet (no course handicap) counts at
// most par + 5 on each hole. A total-only round counts as typed.
Adjusted adjustedGross(const Card& card, const Layout& layout, std::optional<int> courseHandicap);

// A score differential as posted, to the tenth, and its unrounded value, which
// the exceptional score test reads.
struct Differential {
  Tenths rounded = 0;
  // The unrounded differential, in tenths, is num / den; den > 0.
  std::int64_t num = 0;
  std::int64_t den = 1;

  // A differential known only as posted: taken as exact.
  static constexpr Differential posted(Tenths t) { return {t, t, 1}; }
};

// The score differential (Rule 5.1): 113 / slope x (adjusted gross - course
// rating - PCC), rounded to the tenth with an exact half upwards, towards 0
// below zero: -1.55 gives -1.5. Tees without a slope give 0.
Differential scoreDifferential(int adjustedGross, const Tees& tees, int pcc);

// How many of the lowest of `differentials` the index averages, and the
// adjustment added to their rounded average (Rule 5.2a): count 0 below
// RoundsForIndex; from RecentRounds on, the lowest 8 without adjustment.
struct Lowest {
  int count = 0;
  Tenths adjustment = 0;
};
Lowest lowestOf(int differentials);

// The exceptional score reduction (Rule 5.9) a round brings to each of the
// most recent 20 differentials, itself included: 10 (1.0) when its
// differential, unrounded, lies 7.0 to 10.0 (not included) below the index in
// effect when it was played, 20 from 10.0 below; 0 otherwise, and 0 when the
// player had no index then.
Tenths exceptionalReduction(const Differential& d, std::optional<Tenths> playDateIndex);

// The caps (Rule 5.8) on an index worked out from 20 differentials, against
// the low index: of a rise above low + 3.0 only half counts (the result
// rounded to the tenth, a half upwards), and it never ends more than 5.0 above
// the low index. The soft cap applies whenever the rise exceeds 3.0.
enum class Cap { None, Soft, Hard };
struct Capped {
  Tenths index = 0;
  Cap cap = Cap::None;
};
Capped capped(Tenths calculated, Tenths lowIndex);

// One posted round.
struct Round {
  Day date = 0;
  Differential differential;
  // The index in effect when it was played (the one stored with the round);
  // none when the player had no index yet.
  std::optional<Tenths> playDateIndex;
};

// The low index (Rule 5.7): the lowest index worked out in the 365 days up to
// the day of the round before the newest, that day and the day 365 before it
// included; an index worked out earlier and still in effect in that time does
// not count. The index worked out after a round is the play-date index of the
// one that followed it, so the rounds, newest first, carry that history. None
// with fewer than two rounds or no index among them.
std::optional<Tenths> lowIndex(std::span<const Round> newestFirst);

// The earliest play date the low index reads, given the date of the round
// before the newest.
constexpr Day lowIndexSince(Day previousRound) {
  return previousRound - LowIndexDays;
}

// A round among the most recent 20 whose score was exceptional.
struct Exceptional {
  std::size_t position = 0;  // 0 = the most recent
  Tenths reduction = 0;      // 10 or 20
};

// How the index comes out of a player's rounds.
struct Figures {
  int considered = 0;  // differentials looked at: at most RecentRounds
  // Those differentials after the exceptional score reductions, newest first:
  // each is lowered by the reductions of itself and of every more recent round.
  std::vector<Tenths> adjusted;
  std::vector<Exceptional> exceptional;  // newest first
  // Positions of the lowest adjusted differentials that were averaged,
  // ascending; of equal differentials the more recent counts.
  std::vector<std::size_t> counting;
  Tenths adjustment = 0;  // the table's: -20, -10 or 0
  Tenths calculated = 0;  // the rounded average plus the adjustment
  // With 20 differentials: the low index the caps measured against.
  std::optional<Tenths> lowIndex;
  Cap cap = Cap::None;
  bool atMaximum = false;       // MaximumIndex held the index down
  std::optional<Tenths> index;  // none below RoundsForIndex rounds
};

// The handicap index of a player (Rule 5.2) from his rounds, newest first:
// at least the RecentRounds most recent, and for the low index every round
// played since lowIndexSince(the second one's date); rounds beyond both change
// nothing. Only the first RecentRounds are read for their differentials.
Figures indexFigures(std::span<const Round> newestFirst);

}  // namespace rules::world

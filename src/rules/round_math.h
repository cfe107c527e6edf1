// The figures of a posted round: what the score form computes from the
// strokes, the course and the player's index, and the running sums the score
// table averages. Every value a screen shows with a numeric picture is kept
// as it is shown, rounded to the picture's decimals.
#pragma once

#include <cstdint>
#include <string>

#include "data/records.h"
#include "platform/picture.h"
#include "platform/pictures.h"

namespace rules {

// Pictures of the computed values: those every screen shares, and the round's own.
namespace pic {
using namespace platform::pictures;
inline const platform::Picture Differential = platform::Picture::number(5, 1, true);
inline const platform::Picture Percent = platform::Picture::number(5, 1, false);
inline const platform::Picture PerHole = platform::Picture::number(5, 2, false);
}  // namespace pic

// Strokes, sums and the differential go into BYTE and DECIMAL(3,1) fields.
inline constexpr int MaxStrokes = 255;

// (total - rating) x 113 / slope to one decimal; 0 for a slope of 0.
double differential(double total, double rating, double slope);
// True when that differential fits the round's DECIMAL(3,1) field.
bool differentialFits(double total, double rating, double slope);

// Drives in the fairway in percent of the holes that are not par 3, and
// greens in regulation in percent of 18, each to one decimal; 0 when no hole
// counts.
double drivesPercent(int drives, int par3Holes);
double greensPercent(int greens);

// Strokes of holes 1 to 9, 10 to 18, and the 18-hole total: the sum of the
// holes, or `typedTotal` when hole 1 is 0 (total-only entry).
struct Strokes {
  int out = 0, in = 0, total = 0;
  bool fits() const { return out <= MaxStrokes && in <= MaxStrokes && total <= MaxStrokes; }
};
Strokes strokesOf(const data::ScoreRecord& s, int typedTotal);

// The hole analysis: TOPAR of every hole (par - strokes) and the six
// counters; a hole without strokes counts among the others.
void analyseHoles(data::ScoreRecord& s, const data::CourseRecord& c);

// The sums over a player's rounds that the score table averages, each in the
// units of its field (tenths for the differential and the drives percent).
struct RoundSums {
  std::int64_t rounds = 0;
  std::int64_t out = 0, in = 0, total = 0, greens = 0, putts = 0, drives = 0;
  std::int64_t differentialTenths = 0, drivesPercentTenths = 0;
  std::int64_t eagles = 0, birdies = 0, pars = 0, bogeys = 0, doubleBogeys = 0, others = 0;
};

// The averages of the score table over a player's rounds.
class RoundTotals {
 public:
  RoundTotals() = default;
  explicit RoundTotals(const RoundSums& sums) : s_(sums) {}

  std::int64_t rounds() const { return s_.rounds; }
  // Each average is its sum over the rounds summed; 0 without rounds.
  double out() const { return average(s_.out); }
  double in() const { return average(s_.in); }
  double total() const { return average(s_.total); }
  double differential() const { return average(s_.differentialTenths) / 10; }
  double greens() const { return average(s_.greens); }
  double putts() const { return average(s_.putts); }
  double drives() const { return average(s_.drives); }
  double drivesPercent() const { return average(s_.drivesPercentTenths) / 10; }
  double eagles() const { return average(s_.eagles); }
  double birdies() const { return average(s_.birdies); }
  double pars() const { return average(s_.pars); }
  double bogeys() const { return average(s_.bogeys); }
  double doubleBogeys() const { return average(s_.doubleBogeys); }
  double others() const { return average(s_.others); }

 private:
  double average(std::int64_t sum) const;

  RoundSums s_;
};

}  // namespace rules

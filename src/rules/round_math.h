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

// Running sums over a player's rounds, for the averages of the score table:
// each round is added as it is read. The differential averaged is the field
// the club's rules read.
class RoundTotals {
 public:
  using Differential = data::Dec<3, 1> data::ScoreRecord::*;
  explicit RoundTotals(Differential differential = &data::ScoreRecord::DIFFERENTIAL)
      : differential_(differential) {}
  void add(const data::ScoreRecord& s);
  void clear() { *this = RoundTotals(differential_); }

  std::int64_t rounds() const { return rounds_; }
  // Each average is its sum over the rounds summed; 0 without rounds.
  double out() const { return average(out_); }
  double in() const { return average(in_); }
  double total() const { return average(total_); }
  double differential() const { return average(differentialTenths_) / 10; }
  double greens() const { return average(greens_); }
  double putts() const { return average(putts_); }
  double drives() const { return average(drives_); }
  double drivesPercent() const { return average(drivesPercentTenths_) / 10; }
  double eagles() const { return average(eagles_); }
  double birdies() const { return average(birdies_); }
  double pars() const { return average(pars_); }
  double bogeys() const { return average(bogeys_); }
  double doubleBogeys() const { return average(doubleBogeys_); }
  double others() const { return average(others_); }

 private:
  double average(std::int64_t sum) const;

  Differential differential_;
  std::int64_t rounds_ = 0;
  std::int64_t out_ = 0, in_ = 0, total_ = 0, greens_ = 0, putts_ = 0, drives_ = 0;
  std::int64_t differentialTenths_ = 0, drivesPercentTenths_ = 0;
  std::int64_t eagles_ = 0, birdies_ = 0, pars_ = 0, bogeys_ = 0, doubleBogeys_ = 0, others_ = 0;
};

}  // namespace rules

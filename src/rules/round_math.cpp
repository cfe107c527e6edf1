#include "rules/round_math.h"

#include <cmath>

#include "data/types.h"
#include "rules/course_handicap.h"

namespace rules {

namespace {

constexpr int Holes = 18;

}  // namespace

double differential(double total, double rating, double slope) {
  return pic::Differential.round(data::divide((total - rating) * rules::StandardSlope, slope));
}

bool differentialFits(double total, double rating, double slope) {
  return pic::Differential.fits(differential(total, rating, slope));
}

double drivesPercent(int drives, int par3Holes) {
  return pic::Percent.round(data::divide(drives, Holes - par3Holes) * 100);
}

double greensPercent(int greens) {
  return pic::Percent.round(data::divide(greens, Holes) * 100);
}

Strokes strokesOf(const data::ScoreRecord& s, int typedTotal) {
  Strokes st;
  for (int h = 1; h <= 9; ++h) st.out += s.SCORE(h);
  for (int h = 10; h <= Holes; ++h) st.in += s.SCORE(h);
  st.total = s.SCORE(1) == 0 ? typedTotal : st.out + st.in;
  return st;
}

void analyseHoles(data::ScoreRecord& s, const data::CourseRecord& c) {
  s.EAGLES = s.BIRDIES = s.PARS = s.BOGEYS = s.DBLBOGEYS = s.OTHERS = 0;
  for (int h = 1; h <= Holes; ++h) {
    const int toPar = c.PAR(h) - s.SCORE(h);
    s.TOPAR(h) = static_cast<std::int16_t>(toPar);
    if (s.SCORE(h) == 0) {
      ++s.OTHERS;
      continue;
    }
    switch (toPar) {
      case 2:
        ++s.EAGLES;
        break;
      case 1:
        ++s.BIRDIES;
        break;
      case 0:
        ++s.PARS;
        break;
      case -1:
        ++s.BOGEYS;
        break;
      case -2:
        ++s.DBLBOGEYS;
        break;
      default:
        ++s.OTHERS;
        break;
    }
  }
}

double RoundTotals::average(std::int64_t sum) const {
  return data::divide(static_cast<double>(sum), static_cast<double>(s_.rounds));
}

}  // namespace rules

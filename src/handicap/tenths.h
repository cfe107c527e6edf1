// Exact handicap arithmetic. Differentials and indexes are DECIMAL(3,1)
// fields, so they are held here as whole tenths (Dec::units()); the rules cut
// to a tenth, round to a tenth or compare against 3.0 and 1.0, and doing that
// on doubles turns 12.0 into 11.9 or a margin of 3.0 into 3.0000000000000018.
#pragma once

#include <cstdint>
#include <span>

namespace handicap {

using Tenths = std::int64_t;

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

}  // namespace handicap

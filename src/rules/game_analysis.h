// The sums of the player game analysis: averages hole by hole for page 1,
// averages round by round and the best and worst rounds for page 2.
#pragma once

#include <cstdint>
#include <span>

#include "data/records.h"
#include "data/types.h"

namespace rules {

// Elements of the page 1 arrays after the 18 holes.
inline constexpr int FrontNine = 19;
inline constexpr int BackNine = 20;
inline constexpr int Total = 21;

struct GameAnalysis {
  std::int64_t rounds = 0;

  // Page 1: strokes (A) and par minus strokes (B), holes 1 to 18 as averages
  // rounded to a tenth, FrontNine and BackNine the sums of those rounded
  // averages, Total the average gross score (A) and differential (B).
  data::Run<data::Dec<5, 1>, 21> A, B;

  // Page 2: the best and the worst gross round, and the other extremes.
  struct Round {
    int total = 0;
    std::int32_t date = 0;
    std::int16_t resort = 0, course = 0;
  };
  Round best, worst;
  int fewestPutts = 0, mostDrives = 0, mostGreens = 0;
  int mostBirdies = 0, mostPars = 0, leastBogeys = 0;
  // 18-hole differentials with the fraction dropped toward zero.
  int bestDifferential = 0, worstDifferential = 0;
  // Averages per round, to a tenth.
  data::Dec<5, 1> eagles, birdies, pars, bogeys, doubleBogeys, others;
  data::Dec<5, 1> drives, greens, putts;
};

// Both pages from a player's rounds, newest first. Everything is 0 for no rounds.
// `differential` is the field of the round the club's rules post as its
// differential (the classic DIFFERENTIAL or the World WHSDIFF).
GameAnalysis analyseRounds(
    std::span<const data::ScoreRecord> newestFirst,
    data::Dec<3, 1> data::ScoreRecord::*differential = &data::ScoreRecord::DIFFERENTIAL);

}  // namespace rules

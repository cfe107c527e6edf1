// The player game analysis: page 1 FINDSCOR (averages hole by hole) and page
// 2 FINDSC_B (averages round by round, best and worst rounds), both from one
// reading of the player's rounds.
#pragma once

#include <cstdint>

#include "data/types.h"

namespace data {
struct App;
}

namespace screens {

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

// Reads the rounds of player p once, newest first, and works out both pages.
// Everything is 0 for a player without rounds.
GameAnalysis analyseGame(data::App& app, std::int16_t p);

// Page 1, full screen: the player number (GLO.ANALYSEPLAYER, kept for the
// run) is typed or picked with F5; PgDn shows page 2, Esc leaves.
void FINDSCOR(data::App& app);

// Page 2 over page 1, for the analysis page 1 shows; returns at once when it
// holds no rounds, else waits for a key.
void FINDSC_B(data::App& app, const GameAnalysis& analysis);

}  // namespace screens

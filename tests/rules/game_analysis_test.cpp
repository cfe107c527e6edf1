// The game analysis as values in, figures out: a player's rounds, newest
// first, and the averages and extremes both pages show.
#include "rules/game_analysis.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace rules {
namespace {

// A round on par-4 holes: the front nine in `front` strokes a hole, the back
// nine in `back`; `date` as the record files count days.
data::ScoreRecord round(std::int32_t date, int front, int back, double differential = 0) {
  data::ScoreRecord s;
  s.DATE = date;
  s.NEGDATE = -date;
  int total = 0;
  for (int h = 1; h <= 18; ++h) {
    const int n = h <= 9 ? front : back;
    s.SCORE(h) = static_cast<std::uint8_t>(n);
    s.TOPAR(h) = static_cast<std::int16_t>(4 - n);
    total += n;
  }
  s.TOTAL = static_cast<std::uint8_t>(total);
  s.DIFFERENTIAL = differential;
  return s;
}

TEST(GameAnalysis, NoRoundsGiveZeros) {
  const GameAnalysis g = analyseRounds({});
  EXPECT_EQ(g.rounds, 0);
  EXPECT_EQ(g.A(1).units(), 0);
  EXPECT_EQ(g.A(Total).units(), 0);
  EXPECT_EQ(g.B(Total).units(), 0);
  EXPECT_EQ(g.best.total, 0);
  EXPECT_EQ(g.putts.units(), 0);
}

// Page 1 in tenths: a hole's averages, the nines as sums of the rounded hole
// averages, the average round and differential.
TEST(GameAnalysis, PageOneAveragesTheHolesAndAddsTheNinesFromTheRoundedAverages) {
  struct Case {
    const char* what;
    std::vector<data::ScoreRecord> rounds;
    std::int64_t hole1, toPar1, front, back, total, differential;
  };
  const Case cases[] = {
      {"4 and 5 average 4.5, a half away from zero",
       {round(2, 5, 4, 3.0), round(1, 4, 4, 2.0)},
       45,
       -5,
       405,
       360,
       765,
       25},
      {"9 x 4.3 is 38.7, not 39.0",
       {round(3, 5, 4, 10.2), round(2, 4, 4, 10.2), round(1, 4, 4, 10.1)},
       43,
       -3,
       387,
       360,
       750,
       102},
      {"a plus differential", {round(1, 4, 4, -2.7)}, 40, 0, 360, 360, 720, -27},
  };
  for (const Case& c : cases) {
    const GameAnalysis g = analyseRounds(c.rounds);
    EXPECT_EQ(g.rounds, static_cast<std::int64_t>(c.rounds.size())) << c.what;
    EXPECT_EQ(g.A(1).units(), c.hole1) << c.what;
    EXPECT_EQ(g.B(1).units(), c.toPar1) << c.what;
    EXPECT_EQ(g.A(FrontNine).units(), c.front) << c.what;
    EXPECT_EQ(g.A(BackNine).units(), c.back) << c.what;
    EXPECT_EQ(g.A(Total).units(), c.total) << c.what;
    EXPECT_EQ(g.B(Total).units(), c.differential) << c.what;
  }
}

// Page 2: among equal totals the newest round stands; the 18-hole
// differentials lose their fraction toward zero.
TEST(GameAnalysis, PageTwoTakesTheNewestOfEqualRoundsAndWholeDifferentials) {
  std::vector<data::ScoreRecord> rounds = {round(4, 5, 4, 12.7), round(3, 4, 4, -2.7),
                                           round(2, 5, 4, 9.3), round(1, 4, 4, 0.5)};
  rounds[0].COURSENO = 2;
  rounds[1].COURSENO = 2;
  rounds[0].TOTALPUTTS = 34;
  rounds[1].TOTALPUTTS = 30;
  rounds[2].TOTALPUTTS = 31;
  rounds[3].TOTALPUTTS = 33;
  const GameAnalysis g = analyseRounds(rounds);
  EXPECT_EQ(g.best.total, 72);
  EXPECT_EQ(g.best.date, 3);
  EXPECT_EQ(g.best.course, 2);
  EXPECT_EQ(g.worst.total, 81);
  EXPECT_EQ(g.worst.date, 4);
  EXPECT_EQ(g.worst.course, 2);
  EXPECT_EQ(g.bestDifferential, -2);
  EXPECT_EQ(g.worstDifferential, 12);
  EXPECT_EQ(g.fewestPutts, 30);
  EXPECT_EQ(g.putts.units(), 320);
}

// 120 rounds of 90 add up beyond what a DECIMAL(5,1) holds; the average is
// still 90.0.
TEST(GameAnalysis, SumsBeyondADecimalFieldStillAverageRight) {
  std::vector<data::ScoreRecord> rounds(120);
  for (data::ScoreRecord& r : rounds) r.TOTAL = 90;
  const GameAnalysis g = analyseRounds(rounds);
  EXPECT_EQ(g.rounds, 120);
  EXPECT_EQ(g.A(Total).units(), 900);
}

}  // namespace
}  // namespace rules

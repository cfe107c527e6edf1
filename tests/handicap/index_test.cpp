/*
 * Tests the procedures that work out a player's figures from the posted rounds: CALC_HCP for the
 * index, LG_HCP for the trend index, FIND20SC for the summary of recent scores, and COUNTPAR for
 * the par-3 holes of a course. They take their input from the shared buffers, chiefly
 * SCO.PLAYERNO, and leave results in the player record, GLO or X_R. Indexes are stored negated, so
 * an ordinary handicap is negative and a plus handicap positive. The fixture also checks that a
 * procedure closes the files it opened and keeps the player number.
 */
#include "handicap/index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club.h"
#include "handicap/reduction.h"

namespace handicap {
namespace {

using test::Club;
using test::tenths;

constexpr std::int16_t Before = 1, Player = 2, After = 3;

// Player 2 between two neighbours whose rounds are all far better, so that
// reading one round too many shows in every result.
class HandicapIndex : public ::testing::Test {
 protected:
  // Player 2 is added later by the tests, so the order of adding differs from the order of player
  // numbers.
  void SetUp() override {
    club.addPlayer(Before, "M");
    club.addPlayer(After, "M");
    club.addRounds(Before, std::vector<double>(6, -9.9));
    club.addRounds(After, std::vector<double>(6, -9.9));
  }
  // Runs a procedure the way the score table does: files closed, the player
  // number in SCO.PLAYERNO.
  template <class F>
  void run(F procedure) {
    // Files still open from the setup would stay open through the procedure and fail the check
    // after it.
    club.closeFiles();
    club.app.SCO.PLAYERNO = Player;
    procedure(club.app);
    EXPECT_EQ(club.app.SCO.PLAYERNO, Player);
    for (data::RecordFileBase* f : club.app.all()) EXPECT_FALSE(f->isOpen()) << f->label();
  }
  Club club;
};

std::vector<double> repeat(std::vector<double> v, std::size_t times) {
  std::vector<double> out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), v.begin(), v.end());
  return out;
}

std::vector<double> concat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Nineteen rounds use the nine lowest: 10 to 18 average 14.0, and 14.0 x 0.96 = 13.44 gives 13.4.
std::vector<double> oneToNineteen() {
  std::vector<double> v;
  for (int i = 19; i >= 1; --i) v.push_back(9.0 + i);  // 28.0 newest .. 10.0 oldest
  return v;
}

// Twenty rounds whose ten lowest average exactly 12.5 (12.0 after 0.96).
std::vector<double> twelveAndAHalfOverTen() {
  return concat(repeat({12.4, 12.6}, 5), std::vector<double>(10, 30.0));
}

// storedBefore is the index on file before the run. It tells a value that was rewritten, even to
// 0, from one that was left alone.
struct IndexCase {
  const char* name;
  std::string sex;
  std::vector<double> differentials;  // newest first
  double storedBefore;
  double expected;  // stored, negated
};

class IndexCases : public HandicapIndex, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(IndexCases, StoresTheTruncatedNegatedIndexAndClearsTheReducedMark) {
  const IndexCase& c = GetParam();
  // The last argument sets the reduced mark, which the run must clear even where the index stays
  // as it was.
  club.addPlayer(Player, c.sex, c.storedBefore, 1);
  club.addRounds(Player, c.differentials);
  run(CALC_HCP);

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(c.expected)) << p.HCPINDEX.value();
  EXPECT_EQ(p.REDUCED, 0);
  // NEWINDEX is compared as a plain number, so it must hold the cut and negated tenths, not the
  // raw average.
  EXPECT_EQ(club.app.GLO.NEWINDEX, tenths(c.expected).value());
  EXPECT_EQ(club.app.PLA.NUMBER, Player);
  EXPECT_EQ(club.app.PLA.HCPINDEX, p.HCPINDEX);
}

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IndexCases,
    ::testing::Values(
        IndexCase{"NoScores", "M", {}, -8.0, 0.0},
        IndexCase{"FourScores", "M", {20, 14, 18, 22}, -8.0, 0.0},
        IndexCase{"FiveScoresLowestOnce", "M", {20, 14, 18, 22, 16}, 0, -13.4},
        IndexCase{"SixScores", "M", {20, 14, 18, 22, 16, 30}, 0, -13.4},
        IndexCase{"SevenScoresTwoLowest", "M", {20, 14, 18, 22, 16, 30, 40}, 0, -14.4},
        IndexCase{"NineteenScoresNineLowest", "M", oneToNineteen(), 0, -13.4},
        IndexCase{"TwentyFiveScoresOldestFiveIgnored", "M",
                  concat(std::vector<double>(20, 20.0), std::vector<double>(5, 5.0)), 0, -19.2},
        IndexCase{"AverageFifteenTwoCutNotRounded", "M", repeat({15.2, 25.0}, 10), 0, -14.5},
        IndexCase{"ExactlyTwelveStaysTwelve", "M", {12.5, 30, 30, 30, 30}, 0, -12.0},
        IndexCase{"ExactlyTwelveThroughTenScores", "M", twelveAndAHalfOverTen(), 0, -12.0},
        IndexCase{"ManCappedAt36_4", "M", {39.6, 50, 50, 50, 50}, 0, -36.4},
        IndexCase{"ManJustOverTheCap", "M", {38.1, 50, 50, 50, 50}, 0, -36.4},
        IndexCase{"ManJustUnderTheCap", "M", {37.9, 50, 50, 50, 50}, 0, -36.3},
        IndexCase{"WomanCappedAt40_4", "F", {44.1, 50, 50, 50, 50}, 0, -40.4},
        IndexCase{"WomanAt38Keeps38", "F", {39.6, 50, 50, 50, 50}, 0, -38.0},
        IndexCase{"OtherSexLeavesTheIndex", "", {20, 14, 18, 22, 16}, -7.7, -7.7},
        IndexCase{"LowerCaseSexLeavesTheIndex", "m", {20, 14, 18, 22, 16}, -7.7, -7.7},
        IndexCase{"PlusIndexStoredPositive", "M", {-2.0, 10, 10, 10, 10}, 0, 1.9}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(HandicapIndex, AMissingPlayerIsNotWrittenAndGivesIndexZero) {
  club.addRounds(Player, {20, 14, 18, 22, 16});
  // A value from an earlier run, which must not survive when the player is not on file.
  club.app.GLO.NEWINDEX = -5.0;
  run(CALC_HCP);
  EXPECT_EQ(club.app.GLO.NEWINDEX, 0.0);
  club.app.PLA.NUMBER = Player;
  // The failed read shows that no record was created for the missing player.
  EXPECT_FALSE(club.app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
}

TEST_F(HandicapIndex, FilesAlreadyOpenStayOpen) {
  club.addPlayer(Player, "M");
  club.addRounds(Player, {20, 14, 18, 22, 16});
  ASSERT_TRUE(club.app.PLAYER.isOpen());
  ASSERT_TRUE(club.app.SCORES.isOpen());
  // Calls the procedure without run(), which would close the files first. CONTROL was not open
  // before, so it must be closed afterwards.
  club.app.SCO.PLAYERNO = Player;
  CALC_HCP(club.app);
  EXPECT_TRUE(club.app.PLAYER.isOpen());
  EXPECT_TRUE(club.app.SCORES.isOpen());
  EXPECT_FALSE(club.app.CONTROL.isOpen());
}

// roundsReq is both the least number of rounds and the number of newest rounds looked at;
// scoresUsed is how many of those, lowest first, are averaged.
struct TrendCase {
  const char* name;
  bool control;
  std::uint8_t roundsReq, scoresUsed;
  double percent;
  std::vector<double> differentials;
  double expected;
};

class TrendCases : public HandicapIndex, public ::testing::WithParamInterface<TrendCase> {};

TEST_P(TrendCases, StoresTheTrendIndexFromTheControlSettings) {
  const TrendCase& c = GetParam();
  // The index of -3.0 is there to show that LG_HCP leaves it alone.
  club.addPlayer(Player, "M", -3.0);
  if (c.control) club.setControl(c.roundsReq, c.scoresUsed, c.percent);
  club.addRounds(Player, c.differentials);
  run(LG_HCP);

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.TRENDINDEX, tenths(c.expected)) << p.TRENDINDEX.value();
  EXPECT_EQ(club.app.GLO.NEWTRENDINDEX, tenths(c.expected).value());
  EXPECT_EQ(p.HCPINDEX, tenths(-3.0)) << "the USGA index is not touched";
}

void PrintTo(const TrendCase& c, std::ostream* os) {
  *os << c.name;
}

// The average is multiplied by the percentage and cut to tenths: 20.0 x 95.5 / 100 = 19.1. If more
// scores are to be used than rounds are kept, the kept ones are averaged: 10 to 14 give 12.0, and
// the sixth round of 1.0 stays out. Settings of zero, or no control record, give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TrendCases,
    ::testing::Values(
        TrendCase{"FewerRoundsThanRequired", true, 20, 10, 96.0, std::vector<double>(12, 10.0),
                  0.0},
        TrendCase{"TwentyFiveRoundsTwentyNewestLowestTen", true, 20, 10, 96.0,
                  concat(repeat({15.2, 25.0}, 10), std::vector<double>(5, 1.0)), -14.5},
        TrendCase{"ExactlyTheRoundsRequired", true, 20, 10, 96.0, twelveAndAHalfOverTen(), -12.0},
        TrendCase{"AllSettingsZero", true, 0, 0, 0.0, std::vector<double>(25, 10.0), 0.0},
        TrendCase{"NoControlRecord", false, 0, 0, 0.0, std::vector<double>(25, 10.0), 0.0},
        TrendCase{"NoScoresUsed", true, 5, 0, 96.0, std::vector<double>(8, 10.0), 0.0},
        TrendCase{"MoreScoresUsedThanRoundsKept",
                  true,
                  5,
                  8,
                  100.0,
                  {10.0, 11.0, 12.0, 13.0, 14.0, 1.0},
                  -12.0},
        TrendCase{"NoMaximumForTheTrend", true, 5, 1, 100.0, std::vector<double>(5, 45.0), -45.0},
        TrendCase{"PercentInHundredths", true, 5, 5, 95.5, std::vector<double>(5, 20.0), -19.1},
        TrendCase{"PlusTrend", true, 5, 2, 96.0, {-2.0, -2.0, 5, 5, 5}, 1.9}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(HandicapIndex, SummaryOfThreeScoresFillsThreeEntriesAndBlanksTheRest) {
  club.addPlayer(Player, "M");
  club.addPosted(Player, {.differential = 12.3, .daysAgo = 1, .tourney = true, .total = 85});
  club.addPosted(Player, {.differential = 15.0, .daysAgo = 5, .total = 88});
  club.addPosted(Player, {.differential = -1.2, .daysAgo = 9, .tourney = true, .total = 71});
  // Leftovers of another player's summary beyond the third entry, which the run must blank.
  club.app.X_R.GROSS(7) = 99;
  club.app.X_R.TFLAG(20) = "T";
  club.app.X_R.DIFF(4) = 3.3;
  run(FIND20SC);

  const data::ReportWork& r = club.app.X_R;
  // Entry 1 is the newest round, here the one of a day ago.
  EXPECT_EQ(r.GROSS(1), 85);
  EXPECT_EQ(r.GROSS(2), 88);
  EXPECT_EQ(r.GROSS(3), 71);
  EXPECT_EQ(r.DIFF(1), tenths(12.3));
  EXPECT_EQ(r.DIFF(3), tenths(-1.2));
  EXPECT_EQ(r.TFLAG(1).str(), "T");
  EXPECT_EQ(r.TFLAG(2).str(), "");
  EXPECT_EQ(r.TFLAG(3).str(), "T");
  for (int i = 4; i <= 20; ++i) {
    EXPECT_EQ(r.GROSS(i), 0) << i;
    EXPECT_EQ(r.DIFF(i).units(), 0) << i;
    EXPECT_TRUE(r.TFLAG(i).blank()) << i;
  }
}

TEST_F(HandicapIndex, SummaryKeepsTheTwentyMostRecent) {
  club.addPlayer(Player, "M");
  for (int i = 0; i < 25; ++i) {
    club.addPosted(Player, {.differential = static_cast<double>(i),
                            .daysAgo = i,
                            .total = static_cast<std::uint8_t>(70 + i)});
  }
  run(FIND20SC);
  for (int i = 1; i <= 20; ++i) {
    // Entry i is the round of i - 1 days ago, with 70 + (i - 1) strokes. Entry 20 has 89, and the
    // five older rounds are left out.
    EXPECT_EQ(club.app.X_R.GROSS(i), 69 + i) << i;
    EXPECT_EQ(club.app.X_R.DIFF(i), tenths(i - 1)) << i;
  }
}

// A long history: each procedure reads the rounds its rule needs and stops,
// whatever else the player played.
TEST_F(HandicapIndex, EachProcedureReadsOnlyTheRoundsItsRuleNeeds) {
  club.addPlayer(Player, "M");
  // LG_HCP needs eight rounds under these settings, which is its read count below.
  club.setControl(8, 4, 96.0);
  // One round every ten days, a tournament every fourth: ten tournament
  // rounds lie within the year, and the next one, 400 days ago, ends the
  // reading.
  for (int i = 0; i < 45; ++i) {
    // Tournaments fall on i = 0, 4, up to 36, which is 0 to 360 days ago; i = 40 is the one 400
    // days ago.
    club.addPosted(Player,
                   {.differential = 10.0 + i % 7, .daysAgo = 10 * i, .tourney = i % 4 == 0});
  }
  struct Case {
    const char* name;
    void (*procedure)(data::App&);
    std::int64_t reads;
  };
  // CALCHRED reads the ten tournament rounds of the year and the one that ends the search. The
  // rounds between them are not read, or the count would be far above 11.
  for (const Case& c : {Case{"CALC_HCP", CALC_HCP, 20}, Case{"LG_HCP", LG_HCP, 8},
                        Case{"FIND20SC", FIND20SC, 20}, Case{"CALCHRED", CALCHRED, 11}}) {
    // The counter runs on over the whole test, so the difference belongs to this procedure.
    const std::int64_t before = club.app.SCORES.recordsRead();
    run(c.procedure);
    EXPECT_EQ(club.app.SCORES.recordsRead() - before, c.reads) << c.name;
  }
}

TEST(HandicapCountPar, CountsTheParThreeHoles) {
  Club club;
  const std::uint8_t pars[] = {4, 4, 3, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5};
  for (int h = 1; h <= 18; ++h) club.app.COU.PAR(h) = pars[h - 1];
  // A wrong value beforehand shows that the count replaces the field and does not add to it.
  club.app.SCO.PAR3HOLES = 17;
  COUNTPAR(club.app);
  EXPECT_EQ(club.app.SCO.PAR3HOLES, 4);

  for (int h = 1; h <= 18; ++h) club.app.COU.PAR(h) = 3;
  COUNTPAR(club.app);
  EXPECT_EQ(club.app.SCO.PAR3HOLES, 18);

  // A cleared course has par 0 on all holes, so none counts as a par 3.
  club.app.COURSES.clear();
  COUNTPAR(club.app);
  EXPECT_EQ(club.app.SCO.PAR3HOLES, 0);
}

}  // namespace
}  // namespace handicap

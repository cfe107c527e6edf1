#include "handicap/index.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "club.h"
#include "handicap/recalc.h"

namespace handicap {
namespace {

using test::Club;
using test::tenths;

constexpr std::int16_t Before = 1, Player = 2, After = 3;

// What the score tables run for player 2.
void recalculate(data::App& app) {
  recalculatePlayer(app, Player);
}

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

TEST_F(HandicapIndex, AMissingPlayerIsNotWrittenAndGivesIndexZero) {
  club.setControl(5, 1, 100.0);
  club.addRounds(Player, {20, 14, 18, 22, 16});
  club.app.GLO.NEWINDEX = -5.0;
  run(recalculate);
  EXPECT_EQ(club.app.GLO.NEWINDEX, 0.0);
  EXPECT_EQ(club.app.GLO.NEWTRENDINDEX, -14.0) << "the trend of his rounds";
  club.app.PLA.NUMBER = Player;
  EXPECT_FALSE(club.app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
}

TEST_F(HandicapIndex, FilesAlreadyOpenStayOpen) {
  club.addPlayer(Player, "M");
  club.addRounds(Player, {20, 14, 18, 22, 16});
  ASSERT_TRUE(club.app.PLAYER.isOpen());
  ASSERT_TRUE(club.app.SCORES.isOpen());
  recalculatePlayer(club.app, Player);
  EXPECT_TRUE(club.app.PLAYER.isOpen());
  EXPECT_TRUE(club.app.SCORES.isOpen());
  EXPECT_FALSE(club.app.CONTROL.isOpen());
}

// A screen that stands on a round while it asks for figures finds the round
// still in its buffer, and its list goes on from there: the rounds the rules
// read are read beside them.
TEST_F(HandicapIndex, RoundsAreReadBesideTheBufferAndTheListItStandsOn) {
  club.addPlayer(Player, "M");
  club.addRounds(Player, {20, 14, 18, 22, 16});
  data::App& app = club.app;
  app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
  ASSERT_TRUE(app.SCORES.next());
  ASSERT_TRUE(app.SCORES.next());
  const data::RecNo second = app.SCORES.pointer();
  for (void (*procedure)(data::App&) : {recalculate, FIND20SC}) {
    app.SCORES.setFirst(data::ScoreRecord::DATEKEY);
    ASSERT_TRUE(app.SCORES.next());
    ASSERT_EQ(app.SCO.PLAYERNO, Before);
    const data::RecNo first = app.SCORES.pointer();
    app.SCO.PLAYERNO = Player;  // whose figures FIND20SC gives
    const std::string shown = app.SCORES.image();
    procedure(app);
    EXPECT_EQ(app.SCORES.image(), shown);
    EXPECT_EQ(app.SCORES.pointer(), first);
    ASSERT_TRUE(app.SCORES.next());
    EXPECT_EQ(app.SCORES.pointer(), second);
  }
}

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

// A long history: the recalculation and the summary read the rounds their
// rules need and stop, whatever else the player played.
struct ReadingCase {
  const char* name;
  std::uint8_t roundsReq;
  void (*procedure)(data::App&);
  std::int64_t reads;
};

void PrintTo(const ReadingCase& c, std::ostream* os) {
  *os << c.name;
}

class Reading : public HandicapIndex, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(Reading, OnlyTheRoundsTheRulesNeed) {
  const ReadingCase& c = GetParam();
  club.addPlayer(Player, "M");
  club.setControl(c.roundsReq, 4, 96.0);
  // One round every ten days, a tournament every fourth: ten tournament
  // rounds lie within the year, and the next one, 400 days ago, ends the
  // reading.
  for (int i = 0; i < 45; ++i) {
    club.addPosted(Player,
                   {.differential = 10.0 + i % 7, .daysAgo = 10 * i, .tourney = i % 4 == 0});
  }
  const std::int64_t before = club.app.SCORES.recordsRead();
  run(c.procedure);
  EXPECT_EQ(club.app.SCORES.recordsRead() - before, c.reads);
}

INSTANTIATE_TEST_SUITE_P(Table, Reading,
                         ::testing::Values(
                             // The latest 20 reach back 190 days; the tournament rounds of the
                             // year beyond them are those of 200 to 360 days ago, and the one of
                             // 400 days ago ends the reading.
                             ReadingCase{"RecalculationOfTwentyAndTheYear", 8, recalculate, 20 + 6},
                             // The latest 40 reach back beyond the year and hold its tournament
                             // rounds.
                             ReadingCase{"RecalculationOfFortyForTheTrend", 40, recalculate, 40},
                             ReadingCase{"SummaryOfTwenty", 8, FIND20SC, 20}),
                         [](const auto& c) { return std::string(c.param.name); });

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

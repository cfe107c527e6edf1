/*
 * Runs CALCHRED on a small club and checks when tournament rounds lower a stored handicap index.
 * Each table case stores a player and his dated rounds, names him in SCO.PLAYERNO, puts his index
 * in GLO.NEWINDEX and then compares the stored record, NEWINDEX and the note with the expected
 * outcome. Indexes are held negated, so a handicap of 15.0 is -15.0 and a plus handicap is
 * positive. The last test runs CALC_HCP, LG_HCP and CALCHRED in that order, since the reduction
 * works on the fresh index.
 */
#include "handicap/reduction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club.h"
#include "handicap/index.h"

namespace handicap {
namespace {

using test::Club;
using test::tenths;

// Lies between the neighbours 1 and 3, so a scan that runs past either end of this player's rounds
// would meet their far lower ones.
constexpr std::int16_t Player = 2;

struct Tourney {
  double differential;
  int daysAgo;
};

struct ReductionCase {
  const char* name;
  double storedIndex;  // negated, as PLA.HCPINDEX holds it
  std::vector<Tourney> tournament;
  double expected;
  bool reduced;
};

class Reduction : public ::testing::TestWithParam<ReductionCase> {
 protected:
  void SetUp() override {
    // A neighbour's tournament rounds, far better, must never be counted.
    club.addPlayer(1, "M");
    club.addPlayer(3, "M");
    for (int d = 0; d < 4; ++d) {
      club.addPosted(1, {.differential = -5.0, .daysAgo = d, .tourney = true});
      club.addPosted(3, {.differential = -5.0, .daysAgo = d, .tourney = true});
    }
  }
  Club club;
};

TEST_P(Reduction, LowersTheIndexOnlyForAClearMarginAndAFullStroke) {
  const ReductionCase& c = GetParam();
  club.addPlayer(Player, "M", c.storedIndex);
  // Ordinary rounds, however good, play no part.
  club.addPosted(Player, {.differential = 0.5, .daysAgo = 2, .course = 7});
  club.addPosted(Player, {.differential = 0.5, .daysAgo = 3, .course = 7});
  std::int16_t course = 1;
  for (const Tourney& t : c.tournament) {
    club.addPosted(Player, {.differential = t.differential,
                            .daysAgo = t.daysAgo,
                            .tourney = true,
                            .course = course++});
  }
  // Closed beforehand, so the check at the end shows that CALCHRED closes whatever it opens.
  club.closeFiles();
  // Filled on purpose: where nothing is reduced the note must come back as 40 blanks.
  club.app.X_T.NOTE = "left over";
  club.app.GLO.NEWINDEX = c.storedIndex;
  club.app.SCO.PLAYERNO = Player;

  CALCHRED(club.app);

  EXPECT_EQ(club.app.SCO.PLAYERNO, Player);
  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(c.expected)) << p.HCPINDEX.value();
  EXPECT_EQ(p.REDUCED, c.reduced ? 1 : 0);
  EXPECT_EQ(club.app.GLO.NEWINDEX, tenths(c.expected).value());
  EXPECT_EQ(club.app.X_T.NOTE.raw(),
            c.reduced ? "           Note: HCP Red by Tourney Play" : std::string(40, ' '));
  for (data::RecordFileBase* f : club.app.all()) EXPECT_FALSE(f->isOpen()) << f->label();
}

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.name;
}

// The second lowest score must beat the index by more than 3.0: 15.0 - 11.6 = 3.4 passes, 15.0 -
// 12.0 = 3.0 does not. The new index is the average of the two lowest plus an adjustment, (10.0 +
// 11.6) / 2 + 3.0 = 13.8. It must differ by at least 1.0: 14.8 to 13.8 is taken, 14.0 to 13.7 is
// not. The size of the change decides, so six scores can move 10.0 up to 6.5 + 4.5 = 11.0.
INSTANTIATE_TEST_SUITE_P(
    Table, Reduction,
    ::testing::Values(
        ReductionCase{"TwoScoresMarginThreeFour", -15.0, {{10.0, 10}, {11.6, 40}}, -13.8, true},
        ReductionCase{"MarginExactlyThree", -15.0, {{10.0, 10}, {12.0, 40}}, -15.0, false},
        ReductionCase{"ThreeScores", -15.0, {{10.0, 1}, {10.2, 2}, {14.0, 3}}, -13.6, true},
        ReductionCase{"ChangeBelowOneStroke", -14.0, {{10.5, 1}, {10.9, 2}}, -14.0, false},
        ReductionCase{"ChangeExactlyOneStroke", -14.8, {{10.7, 1}, {10.9, 2}}, -13.8, true},
        ReductionCase{"ScoreOf365DaysAgoCounts", -15.0, {{10.0, 0}, {11.6, 365}}, -13.8, true},
        ReductionCase{"ScoreOf366DaysAgoDoesNot", -15.0, {{10.0, 0}, {11.6, 366}}, -15.0, false},
        ReductionCase{"OlderScoresBeyondTheYearIgnored",
                      -15.0,
                      {{10.0, 0}, {11.6, 100}, {2.0, 366}, {2.0, 400}},
                      -13.8,
                      true},
        ReductionCase{"SingleTournamentScore", -15.0, {{5.0, 3}}, -15.0, false},
        ReductionCase{"NoTournamentScore", -15.0, {}, -15.0, false},
        ReductionCase{"SixScoresRaiseTheIndex",
                      -10.0,
                      {{6.5, 1}, {9.0, 2}, {6.5, 3}, {9.5, 4}, {8.0, 5}, {9.9, 6}},
                      -11.0,
                      true},
        ReductionCase{"FourScores", -15.0, {{8.0, 1}, {9.0, 2}, {14.0, 3}, {14.0, 4}}, -12.5, true},
        ReductionCase{"FiveScoresRoundsToATenth",
                      -16.0,
                      {{8.0, 1}, {9.1, 2}, {14.0, 3}, {14.0, 4}, {14.0, 5}},
                      -12.9,
                      true},
        ReductionCase{"PlusIndexChangeUnderAStroke", 2.0, {{-6.0, 1}, {-5.5, 2}}, 2.0, false},
        ReductionCase{"PlusIndexLowered", 2.0, {{-7.0, 1}, {-7.0, 2}}, 4.0, true}),
    [](const auto& c) { return std::string(c.param.name); });

// The score table's order: the index afresh (reduced mark cleared), the
// trend, then the reduction sets the mark again while it still applies.
TEST(ReductionAfterRecalculation, TheMarkIsClearedAndSetAgainOnlyWhileItApplies) {
  Club club;
  club.addPlayer(Player, "M", 0, 1);
  // With the two tournament rounds the ten lowest give an index of 15.1.
  club.addRounds(Player, std::vector<double>(20, 17.0), 400);
  // Eight rounds of 17.0 with 10.0 and 11.6 add up to 157.6; the average 15.76 x 0.96 cuts to
  // 15.1. The margin is then 15.1 - 11.6 = 3.5, and the reduction gives 10.8 + 3.0 = 13.8.
  club.addPosted(Player, {.differential = 10.0, .daysAgo = 5, .tourney = true, .course = 2});
  club.addPosted(Player, {.differential = 11.6, .daysAgo = 6, .tourney = true, .course = 2});
  auto recalculate = [&] {
    club.closeFiles();
    club.app.SCO.PLAYERNO = Player;
    CALC_HCP(club.app);
    LG_HCP(club.app);
    CALCHRED(club.app);
  };

  recalculate();
  data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-13.8));
  EXPECT_EQ(p.REDUCED, 1);

  // A year later the tournament rounds have aged out.
  club.clock.fixToday(club.today() + 400);
  // The tournament rounds are now 405 and 406 days old: too old for the reduction, yet still among
  // the ten lowest, which is why the index is 15.1 again.
  recalculate();
  p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-15.1));
  EXPECT_EQ(p.REDUCED, 0);
  EXPECT_TRUE(club.app.X_T.NOTE.blank());
}

}  // namespace
}  // namespace handicap

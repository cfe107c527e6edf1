// The tournament-score reduction on a club's files: the tournament rounds of
// the year are read beyond the latest rounds, each once, and the reduced mark
// follows the rounds from one recalculation to the next.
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

// Lies between the neighbours 1 and 3, so a scan that runs past either end of this player's rounds
// would meet their far lower ones.
constexpr std::int16_t Player = 2;

struct Tourney {
  double differential;
  int daysAgo;
};

struct ReductionCase {
  const char* name;
  std::vector<Tourney> tournament;
  double expected;  // stored, negated
  bool reduced;
};

void PrintTo(const ReductionCase& c, std::ostream* os) {
  *os << c.name;
}

class Reduction : public ::testing::TestWithParam<ReductionCase> {
 protected:
  void SetUp() override {
    // A neighbour's tournament rounds, far better, must never be counted.
    club.addPlayer(1, "M");
    club.addPlayer(3, "M");
    for (int d = 0; d < 400; d += 20) {
      club.addPosted(1, {.differential = -5.0, .daysAgo = d, .tourney = true});
      club.addPosted(3, {.differential = -5.0, .daysAgo = d, .tourney = true});
    }
  }
  Club club;
};

// Twenty ordinary rounds at 20.0 on the latest days give an index of 19.2.
TEST_P(Reduction, CountsTheTournamentRoundsOfTheYearEachOnce) {
  const ReductionCase& c = GetParam();
  club.addPlayer(Player, "M");
  club.addRounds(Player, std::vector<double>(20, 20.0));
  for (const Tourney& t : c.tournament) {
    club.addPosted(
        Player,
        {.differential = t.differential, .daysAgo = t.daysAgo, .tourney = true, .course = 2});
  }
  club.closeFiles();
  recalculatePlayer(club.app, Player);

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(c.expected)) << p.HCPINDEX.value();
  EXPECT_EQ(p.REDUCED, c.reduced ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Reduction,
    ::testing::Values(
        // 10.8 + 3.0
        ReductionCase{"BeyondTheLatest", {{10.0, 30}, {11.6, 365}}, -13.8, true},
        ReductionCase{"OneOf366DaysAgo", {{10.0, 30}, {11.6, 366}}, -19.2, false},
        // The one among the latest lowers the index to 18.2 and counts once.
        ReductionCase{"OneAmongTheLatest", {{10.0, 5}, {11.6, 200}}, -13.8, true},
        ReductionCase{"BothAmongTheLatest", {{10.0, 5}, {11.6, 6}}, -13.8, true}),
    [](const auto& c) { return std::string(c.param.name); });

// The score table's order: the index afresh (reduced mark cleared), the
// trend, then the reduction sets the mark again while it still applies.
TEST(ReductionAfterRecalculation, TheMarkIsClearedAndSetAgainOnlyWhileItApplies) {
  Club club;
  club.addPlayer(Player, "M", 0, 1);
  // With the two tournament rounds the ten lowest give an index of 15.1.
  club.addRounds(Player, std::vector<double>(20, 17.0), 400);
  club.addPosted(Player, {.differential = 10.0, .daysAgo = 5, .tourney = true, .course = 2});
  club.addPosted(Player, {.differential = 11.6, .daysAgo = 6, .tourney = true, .course = 2});
  auto recalculate = [&] {
    club.closeFiles();
    recalculatePlayer(club.app, Player);
  };

  recalculate();
  data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-13.8));
  EXPECT_EQ(p.REDUCED, 1);

  // A year later the tournament rounds have aged out.
  club.clock.fixToday(club.today() + 400);
  recalculate();
  p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-15.1));
  EXPECT_EQ(p.REDUCED, 0);
  EXPECT_TRUE(club.app.X_T.NOTE.blank());
}

}  // namespace
}  // namespace handicap

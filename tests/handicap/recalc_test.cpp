// The recalculation as the score tables run it, on a club's files: what it
// reads, what it stores and what it gives back.
#include "handicap/recalc.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "club.h"

namespace handicap {
namespace {

using test::Club;
using test::tenths;

constexpr std::int16_t Before = 1, Player = 2, After = 3;

struct Round {
  double differential;
  int daysAgo;
  bool tourney = false;
  std::int16_t course = 1;
};

// Rounds one a day from `firstDaysAgo` on, newest first.
std::vector<Round> daily(const std::vector<double>& differentials, int firstDaysAgo = 0) {
  std::vector<Round> out;
  int day = firstDaysAgo;
  for (double d : differentials) out.push_back({d, day++});
  return out;
}

std::vector<Round> concat(std::vector<Round> a, const std::vector<Round>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Control {
  std::uint8_t roundsReq, scoresUsed;
  double percent;
};

struct Stored {
  double index, trend;  // negated, as the player record keeps them
  bool reduced;
  double courseHcp, trendChcp;
};

struct RecalcCase {
  const char* name;
  std::string sex;
  Stored before;
  std::optional<Control> control;
  std::vector<Round> rounds;
  Stored after;
  bool noted;  // the reduction's note
};

void PrintTo(const RecalcCase& c, std::ostream* os) {
  *os << c.name;
}

// Player 2 at home on course 1 of resort 1 (slope 130), between two
// neighbours whose rounds, tournament rounds among them, are far better.
class Recalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    club.app.COURSES.clear();
    club.app.COU.RESORTNO = 1;
    club.app.COU.NUMBER = 1;
    club.app.COU.SLOPE = 130.0;
    ASSERT_TRUE(club.app.COURSES.add());
    for (std::int16_t n : {Before, After}) {
      club.addPlayer(n, "M");
      for (int d = 0; d < 25; ++d)
        club.addPosted(n, {.differential = -5.0, .daysAgo = d, .tourney = d % 2 == 0});
    }
  }
  void addPlayer(const std::string& sex, const Stored& s) {
    club.addPlayer(Player, sex, s.index, s.reduced ? 1 : 0);
    club.app.PLA.TRENDINDEX = s.trend;
    club.app.PLA.COURSEHCP = s.courseHcp;
    club.app.PLA.TRENDCHCP = s.trendChcp;
    club.app.PLA.HOMERESORT = 1;
    club.app.PLA.HOMECOURSE = 1;
    ASSERT_TRUE(club.app.PLAYER.put(club.app.PLAYER.pointer()));
  }
  void addRounds(const std::vector<Round>& rounds) {
    for (const Round& r : rounds) {
      club.addPosted(Player, {.differential = r.differential,
                              .daysAgo = r.daysAgo,
                              .tourney = r.tourney,
                              .course = r.course});
    }
  }
  // As the score table runs it: files closed, no transaction of its own.
  void recalculate() {
    club.closeFiles();
    recalculatePlayer(club.app, Player);
  }
  Club club;
};

class RecalcCases : public Recalculation, public ::testing::WithParamInterface<RecalcCase> {};

TEST_P(RecalcCases, StoresTheFiguresOfItsRounds) {
  const RecalcCase& c = GetParam();
  addPlayer(c.sex, c.before);
  if (c.control) club.setControl(c.control->roundsReq, c.control->scoresUsed, c.control->percent);
  addRounds(c.rounds);
  // Settings left in the buffer are not the club's when it has none.
  club.app.CON.ROUNDSREQ = 5;
  club.app.CON.SCORESUSED = 1;
  club.app.CON.PERCENT = 100.0;
  club.app.X_T.NOTE = "left over";
  recalculate();

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(c.after.index)) << p.HCPINDEX.value();
  EXPECT_EQ(p.TRENDINDEX, tenths(c.after.trend)) << p.TRENDINDEX.value();
  EXPECT_EQ(p.REDUCED, c.after.reduced ? 1 : 0);
  EXPECT_EQ(p.COURSEHCP.value(), c.after.courseHcp);
  EXPECT_EQ(p.TRENDCHCP.value(), c.after.trendChcp);
  EXPECT_EQ(club.app.GLO.NEWINDEX, tenths(c.after.index).value());
  EXPECT_EQ(club.app.GLO.NEWTRENDINDEX, tenths(c.after.trend).value());
  EXPECT_EQ(club.app.X_T.NOTE.raw(),
            c.noted ? "           Note: HCP Red by Tourney Play" : std::string(40, ' '));
  for (data::RecordFileBase* f : club.app.all()) EXPECT_FALSE(f->isOpen()) << f->label();
}

// Twenty rounds at 20.0 but one, the oldest of them a tournament round on the
// same day as a second tournament round just beyond them (course 2 lists
// after course 1): the reduction counts both, each once.
std::vector<Round> tournamentOnTheTwentiethDay() {
  std::vector<Round> rounds = daily(std::vector<double>(19, 20.0));
  rounds.push_back({10.0, 19, true, 1});
  rounds.push_back({14.0, 19, true, 2});
  return concat(rounds, daily(std::vector<double>(5, 30.0), 20));
}

// The latest twenty at 20.0, ten more at 10.0 for a trend of thirty rounds,
// and five tournament rounds beyond those, within the year.
std::vector<Round> tournamentsBeyondTheTrend() {
  std::vector<Round> rounds =
      concat(daily(std::vector<double>(20, 20.0)), daily(std::vector<double>(10, 10.0), 20));
  for (int d = 30; d < 35; ++d) rounds.push_back({12.0, d, true});
  return rounds;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecalcCases,
    ::testing::Values(
        // 14.0 x 0.96 = 13.44; the trend 14.0 at 100 %. On slope 130: -15.42, -16.11.
        RecalcCase{"FiveRounds",
                   "M",
                   {-8.0, -8.0, false, -9, -9},
                   Control{5, 1, 100.0},
                   daily({20, 14, 18, 22, 16}),
                   {-13.4, -14.0, false, -15, -16},
                   false},
        RecalcCase{"Unchanged",
                   "M",
                   {-13.4, -14.0, false, -15, -16},
                   Control{5, 1, 100.0},
                   daily({20, 14, 18, 22, 16}),
                   {-13.4, -14.0, false, -15, -16},
                   false},
        RecalcCase{"HeldAtTheMaximum",
                   "M",
                   {0, 0, false, 0, 0},
                   Control{5, 1, 100.0},
                   daily({39.6, 50, 50, 50, 50}),
                   {-36.4, -39.6, false, -42, -46},
                   false},
        RecalcCase{"NoControlRecord",
                   "F",
                   {0, -3.0, false, 0, 0},
                   std::nullopt,
                   daily({20, 14, 18, 22, 16}),
                   {-13.4, 0, false, -15, 0},
                   false},
        // With the two tournament rounds the ten lowest give 15.1.
        RecalcCase{"Reduced",
                   "M",
                   {0, 0, false, 0, 0},
                   Control{20, 10, 96.0},
                   concat(daily(std::vector<double>(20, 17.0), 400),
                          {{10.0, 5, true, 2}, {11.6, 6, true, 2}}),
                   {-13.8, -15.1, true, -16, -17},
                   true},
        RecalcCase{"StaysReduced",
                   "M",
                   {-13.8, -15.1, true, -16, -17},
                   Control{20, 10, 96.0},
                   concat(daily(std::vector<double>(20, 17.0), 400),
                          {{10.0, 5, true, 2}, {11.6, 6, true, 2}}),
                   {-13.8, -15.1, true, -16, -17},
                   true},
        RecalcCase{"NoLongerReduced",
                   "M",
                   {-13.8, -15.1, true, -16, -17},
                   Control{20, 10, 96.0},
                   concat(daily(std::vector<double>(20, 17.0), 400),
                          {{10.0, 500, true, 2}, {11.6, 600, true, 2}}),
                   {-16.3, -16.3, false, -19, -19},
                   false},
        // The index is left as stored, and the reduction still measures it.
        RecalcCase{"OtherSexReduced",
                   "X",
                   {-15.0, 0, false, 0, 0},
                   Control{5, 1, 100.0},
                   {{10.0, 0, true}, {11.6, 1, true}, {30, 2}, {30, 3}, {30, 4}},
                   {-13.8, -10.0, true, -16, -12},
                   true},
        RecalcCase{"OtherSexLeftAlone",
                   "",
                   {-7.7, -1.0, false, -9, -1},
                   Control{5, 1, 100.0},
                   daily({20, 14, 18, 22, 16}),
                   {-7.7, -14.0, false, -9, -16},
                   false},
        // 19 x 20.0 and 10.0: 19.0 x 0.96 = 18.24; the two tournament rounds
        // 10.0 and 14.0 give 12.0 + 3.0.
        RecalcCase{"TournamentRoundsOnTheBoundaryDay",
                   "M",
                   {0, 0, false, 0, 0},
                   Control{5, 1, 100.0},
                   tournamentOnTheTwentiethDay(),
                   {-15.0, -20.0, true, -17, -23},
                   true},
        // Index 19.2; the trend of thirty, lowest ten, 10.0; five tournament
        // rounds at 12.0 give 12.0 + 4.3.
        RecalcCase{"TournamentRoundsBeyondTheTrend",
                   "M",
                   {0, 0, false, 0, 0},
                   Control{30, 10, 100.0},
                   tournamentsBeyondTheTrend(),
                   {-16.3, -10.0, true, -19, -12},
                   true}),
    [](const auto& c) { return std::string(c.param.name); });

// The rewrites of the records of PLAYER.dat, counted by a trigger of its own.
class PlayerWrites {
 public:
  explicit PlayerWrites(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 5000);
    EXPECT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE WRITES (N INTEGER); INSERT INTO WRITES VALUES (0); "
                           "CREATE TRIGGER COUNTED AFTER UPDATE ON PLAYER BEGIN "
                           "UPDATE WRITES SET N = N + 1; END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
  }
  ~PlayerWrites() { sqlite3_close(db_); }
  PlayerWrites(const PlayerWrites&) = delete;
  PlayerWrites& operator=(const PlayerWrites&) = delete;

  int count() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT N FROM WRITES", -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The index, the trend, the reduction and the course handicaps go into the
// record together, and a record whose figures stand is not written at all.
TEST_F(Recalculation, WritesThePlayerOnceAndOnlyWhenAFigureChanged) {
  addPlayer("M", {0, 0, false, 0, 0});
  club.setControl(20, 10, 96.0);
  addRounds(
      concat(daily(std::vector<double>(20, 17.0), 400), {{10.0, 5, true, 2}, {11.6, 6, true, 2}}));
  club.closeFiles();
  PlayerWrites writes(club.dir / "PLAYER.dat");

  recalculate();
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(club.stored(Player).REDUCED, 1);
  recalculate();
  EXPECT_EQ(writes.count(), 1);
}

// Posted with a round, the figures are committed or rolled back with it.
TEST_F(Recalculation, IsPartOfTheCallersTransaction) {
  addPlayer("M", {-8.0, -8.0, false, -9, -9});
  club.setControl(5, 1, 100.0);
  addRounds(daily({20, 14, 18, 22, 16}));
  {
    data::Transaction posting(club.app.club());
    recalculatePlayer(club.app, Player);
    EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-8.0)) << "committed before the caller";
    posting.rollback();
  }
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-8.0));

  data::Transaction posting(club.app.club());
  recalculatePlayer(club.app, Player);
  posting.commit();
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-13.4));
}

// A screen that asked for the recalculation finds its buffers and its place
// in the rounds file as it left them, and the note of the reduction.
TEST_F(Recalculation, GivesTheBuffersBackWithTheNote) {
  addPlayer("M", {0, 0, false, 0, 0});
  club.setControl(20, 10, 96.0);
  addRounds(
      concat(daily(std::vector<double>(20, 17.0), 400), {{10.0, 5, true, 2}, {11.6, 6, true, 2}}));
  data::App& app = club.app;
  app.SCO.PLAYERNO = After;
  app.SCORES.set(data::ScoreRecord::DATEKEY);
  ASSERT_TRUE(app.SCORES.next());
  const data::RecNo at = app.SCORES.pointer();
  app.SCO.TOTAL = 99;  // typed, not yet written
  const std::string score = app.SCORES.image();
  app.PLA.NUMBER = Before;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  const std::string player = app.PLAYER.image();
  app.X_T.COURSEHCP = -7;
  app.X_T.ESCCOUNT = 2;

  recalculatePlayer(app, Player);

  EXPECT_EQ(app.SCORES.pointer(), at);
  EXPECT_EQ(app.SCORES.image(), score);
  EXPECT_EQ(app.PLAYER.image(), player);
  EXPECT_EQ(app.X_T.COURSEHCP, -7);
  EXPECT_EQ(app.X_T.ESCCOUNT, 2);
  EXPECT_EQ(app.X_T.NOTE.raw(), "           Note: HCP Red by Tourney Play");
  EXPECT_EQ(app.GLO.NEWINDEX, -13.8);
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-13.8));
}

}  // namespace
}  // namespace handicap

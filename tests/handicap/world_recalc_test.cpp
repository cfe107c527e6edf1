// The recalculation under the World Handicap System, on a club's files: the
// figures it stores, the rounds it reads and works out, the playing
// conditions of a day, and the course handicaps of either set of rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "club.h"
#include "handicap/course_handicap.h"
#include "handicap/index.h"
#include "handicap/recalc.h"
#include "handicap/round_figures.h"
#include "rules/world_round.h"

namespace handicap {
namespace {

using test::Club;
using test::tenths;

constexpr std::int16_t Player = 2;

// A round as the World rules read it: its World differential, the index it
// was posted with (stored negated, 0.0 none), and its classic differential.
struct Round {
  double whsDiff;
  int daysAgo;
  double playDateIndex = 0;
  bool tourney = false;
  double classicDiff = 30.0;
};

// Rounds one a day from the newest, all at one differential and index.
std::vector<Round> daily(int n, double whsDiff, double playDateIndex = 0, int firstDaysAgo = 0) {
  std::vector<Round> out;
  for (int i = 0; i < n; ++i) out.push_back({whsDiff, firstDaysAgo + i, playDateIndex});
  return out;
}

std::vector<Round> concat(std::vector<Round> a, const std::vector<Round>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A club that keeps the World rules: resort 1 with two sets of tees of
// "North" (course 1, White: 70.0 / 113, and course 2, Blue: 71.1 / 125) and
// "South" (course 3: 72.0 / 113), every one par 72 with stroke index h on
// hole h; player 2 at home on course 1; the trend settings 20 / 10 / 96.
class WorldRecalc : public ::testing::Test {
 protected:
  void SetUp() override {
    addCourse(1, "North", "White", 70.0, 113.0);
    addCourse(2, "North", "Blue", 71.1, 125.0);
    addCourse(3, "South", "White", 72.0, 113.0);
    club.setControl(20, 10, 96.0);
    setRules(data::ControlRecord::WorldRules);
    club.addPlayer(Player, "M");
    club.app.PLA.HOMERESORT = 1;
    club.app.PLA.HOMECOURSE = 1;
    ASSERT_TRUE(club.app.PLAYER.put(club.app.PLAYER.pointer()));
  }

  void addCourse(std::int16_t number, const std::string& name, const std::string& tee,
                 double rating, double slope) {
    data::App& app = club.app;
    app.COURSES.clear();
    app.COU.RESORTNO = 1;
    app.COU.NUMBER = number;
    app.COU.NAME = name;
    app.COU.TEE = tee;
    app.COU.RATING = rating;
    app.COU.SLOPE = slope;
    for (int h = 1; h <= 18; ++h) {
      app.COU.PAR(h) = 4;
      app.COU.HCP(h) = static_cast<std::uint8_t>(h);
    }
    app.COU.TOTALPAR = 72;
    ASSERT_TRUE(app.COURSES.add());
  }

  void setRules(std::uint8_t rules) {
    ASSERT_TRUE(club.app.CONTROL.get(data::RecNo{1}));
    club.app.CON.RULES = rules;
    ASSERT_TRUE(club.app.CONTROL.put(1));
  }

  // A round with its World figures worked out (an adjusted gross of 90).
  data::RecNo addRound(std::int16_t player, const Round& r, std::int16_t course = 1) {
    data::App& app = club.app;
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.SCO.RESORTNO = 1;
    app.SCO.COURSENO = course;
    app.SCO.DATE = club.daysAgo(r.daysAgo);
    app.SCO.NEGDATE = -app.SCO.DATE;
    app.SCO.TOURNEY = r.tourney ? 1 : 0;
    app.SCO.HCPINDEX = r.playDateIndex;
    app.SCO.TOTAL = 90;
    app.SCO.ADJGROSS = 90;
    app.SCO.DIFFERENTIAL = r.classicDiff;
    app.SCO.WHSDIFF = r.whsDiff;
    EXPECT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
    return app.SCORES.pointer();
  }
  void addRounds(const std::vector<Round>& rounds) {
    for (const Round& r : rounds) addRound(Player, r);
  }

  // As the score table runs it: files closed, no transaction of its own.
  void recalculate(std::int16_t player = Player) {
    club.closeFiles();
    recalculatePlayer(club.app, player);
  }

  data::ScoreRecord roundAt(data::RecNo recno) {
    EXPECT_TRUE(club.app.SCORES.get(recno));
    return club.app.SCO;
  }

  Club club;
};

struct IndexCase {
  const char* name;
  std::vector<Round> rounds;
  double index;     // stored, negated
  double lowIndex;  // stored, negated
  double courseHcp;
  std::string note;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.name;
}

class WorldIndexCases : public WorldRecalc, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(WorldIndexCases, StoreTheIndexOfTheWorldDifferentials) {
  const IndexCase& c = GetParam();
  addRounds(c.rounds);
  recalculate();

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(c.index)) << p.HCPINDEX.value();
  EXPECT_EQ(p.LOWINDEX, tenths(c.lowIndex)) << p.LOWINDEX.value();
  EXPECT_EQ(p.REDUCED, 0);
  EXPECT_EQ(p.COURSEHCP.value(), c.courseHcp);
  EXPECT_EQ(club.app.GLO.NEWINDEX, tenths(c.index).value());
  const std::string note = club.app.X_T.NOTE.str();
  EXPECT_EQ(
      note.substr(note.find_first_not_of(' ') == std::string::npos ? note.size()
                                                                   : note.find_first_not_of(' ')),
      c.note);
}

// Twenty rounds at `average` posted with an index of 12.0, one of them
// after the player held `low`.
std::vector<Round> capped(double average, double low) {
  std::vector<Round> rounds = daily(20, average, -12.0);
  rounds[5].playDateIndex = -low;  // the index worked out after round 6
  return rounds;
}

// Nineteen rounds at 20.0, each posted with an index of 20.0, and a newest
// one of `newest`.
std::vector<Round> afterNineteen(double newest) {
  return concat({{newest, 0, -20.0}}, daily(19, 20.0, -20.0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldIndexCases,
    ::testing::Values(
        // No index is 0.0, a plus 2 on tees rated 2.0 below par.
        IndexCase{"TwoRoundsGiveNoIndex", daily(2, 10.0), 0, 0, 2, ""},
        // Rule 5.2a, interpretation 1: 15.2 less 2.0; on course 1 (70.0,
        // par 72) 13.2 - 2.0: 11.
        IndexCase{"ThreeRoundsRule52aInterpretation1",
                  {{15.3, 0}, {15.2, 1}, {16.6, 2}},
                  -13.2,
                  0,
                  -11,
                  ""},
        // The lowest 8 of 20: 8 x 10.0 and 12 x 20.0.
        IndexCase{"TwentyRoundsTheBestEight",
                  concat(daily(12, 20.0, -16.0), daily(8, 10.0, -16.0, 12)), -10.0, -16.0, -8, ""},
        IndexCase{"FourRoundsLowestLessOne",
                  {{20.0, 0}, {5.0, 1, 0, true}, {5.5, 2, 0, true}, {20.0, 3}},
                  -4.0,
                  0,
                  -2,
                  ""},
        // 8.0 below the play-date index: 1.0 off each of the 20; the lowest
        // 8 are 11.0 and seven 19.0: 18.0.
        IndexCase{"ExceptionalScore", afterNineteen(12.0), -18.0, -20.0, -16,
                  rules::world::ExceptionalNote},
        // Average 11.6, low 6.5: 10.55, posted 10.6.
        IndexCase{"SoftCap", capped(11.6, 6.5), -10.6, -6.5, -9, rules::world::SoftCapNote},
        // Average 18.2, low 10.2: 15.7 after the soft cap, held at 15.2.
        IndexCase{"HardCap", capped(18.2, 10.2), -15.2, -10.2, -13, rules::world::HardCapNote},
        IndexCase{"Maximum", daily(3, 60.0), -54.0, 0, -52, rules::world::MaximumNote},
        // A plus 3.0 on course 1 is a plus 5.
        IndexCase{"PlusIndex", daily(20, -3.0, 3.0), 3.0, 3.0, 5, ""}),
    [](const auto& c) { return std::string(c.param.name); });

// The check a report asks before it prints works the player out in memory
// and gives back every buffer it went through, those of the courses and the
// playing conditions too, whichever rules the club keeps.
TEST_F(WorldRecalc, TheCheckOfAPlayersFiguresGivesEveryBufferBack) {
  addRounds(daily(20, 15.0, -15.0));
  for (const std::uint8_t rules :
       {data::ControlRecord::WorldRules, data::ControlRecord::ClassicRules}) {
    SCOPED_TRACE(int{rules});
    setRules(rules);
    data::App& app = club.app;
    app.COURSES.clear();
    app.COU.NAME = "In hand";
    app.PLAYCOND.clear();
    app.PLC.COURSENAME = "In hand";
    app.PLAYER.clear();
    app.PLA.LASTNAME = "In hand";
    const std::string course = app.COURSES.image(), conditions = app.PLAYCOND.image(),
                      player = app.PLAYER.image();
    EXPECT_FALSE(figuresCurrent(app, Player));
    EXPECT_EQ(app.COURSES.image(), course);
    EXPECT_EQ(app.PLAYCOND.image(), conditions);
    EXPECT_EQ(app.PLAYER.image(), player);
  }
}

TEST_F(WorldRecalc, TheTrendStaysOnTheClassicDifferentials) {
  addRounds(daily(20, 10.0));
  recalculate();
  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-10.0));
  EXPECT_EQ(p.TRENDINDEX, tenths(-28.8)) << "30.0 x 0.96";
  EXPECT_EQ(p.TRENDCHCP.value(), -27) << "28.8 - 2.0 = 26.8";
}

// Rule 5.9 reads the unrounded differential: an adjusted gross of 80 on the
// Blue tees (71.1 / 125) is 8.0456, posted 8.0, which lies 6.95 below an
// index of 15.0; the same 8.0 on the South tees (72.0 / 113) is 8.0 exactly,
// 7.0 below.
TEST_F(WorldRecalc, TheExceptionalScoreTestReadsTheUnroundedDifferential) {
  constexpr std::int16_t Other = 3;
  club.addPlayer(Other, "M");
  for (const auto& [player, course] : {std::pair{Player, 2}, std::pair{Other, 3}}) {
    const data::RecNo newest = addRound(player, {8.0, 0, -15.0}, static_cast<std::int16_t>(course));
    club.app.SCO.ADJGROSS = 80;
    ASSERT_TRUE(club.app.SCORES.put(newest));
    for (int d = 1; d < 19; ++d) addRound(player, {20.0, d, -15.0});
  }
  recalculate(Player);
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-18.3)) << "(8.0 + 6 x 20.0) / 7";
  EXPECT_EQ(club.app.X_T.NOTE.str(), "");
  recalculate(Other);
  EXPECT_EQ(club.stored(Other).HCPINDEX, tenths(-17.3)) << "1.0 off each: (7.0 + 6 x 19.0) / 7";
}

// A player who posts weekly: the twenty latest rounds lie within five
// months, and the low index reads back a year from the second of them.
TEST_F(WorldRecalc, ReadsTheLatestTwentyAndTheLowIndexYearOnly) {
  std::vector<Round> weekly;
  for (int w = 0; w < 200; ++w) weekly.push_back({20.0, 7 * w, -20.0});
  weekly[40].playDateIndex = -12.0;  // 280 days ago: in the year
  weekly[60].playDateIndex = -2.0;   // 420 days ago: beyond it
  addRounds(weekly);
  club.closeFiles();
  const std::int64_t before = club.app.SCORES.recordsRead();
  recalculatePlayer(club.app, Player);
  const std::int64_t read = club.app.SCORES.recordsRead() - before;
  // The rounds of the 365 days before the second: weeks 1 to 53, the
  // newest, and the one that ends the year.
  EXPECT_EQ(read, 55);
  EXPECT_EQ(club.stored(Player).LOWINDEX, tenths(-12.0));
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-17.0)) << "20.0 held 5.0 above 12.0";
}

// A round posted before the club's files had World figures gets them when
// the rules read it: net double bogey on its play-date index, the PCC of its
// day on the course's name.
TEST_F(WorldRecalc, WorksOutTheRoundsItReadsThatNeverHadWorldFigures) {
  data::App& app = club.app;
  addRounds(daily(19, 20.0, -20.0, 1));
  app.SCORES.clear();
  app.SCO.PLAYERNO = Player;
  app.SCO.RESORTNO = 1;
  app.SCO.COURSENO = 2;  // North, Blue: 71.1 / 125, par 72
  app.SCO.DATE = club.today();
  app.SCO.NEGDATE = -app.SCO.DATE;
  app.SCO.HCPINDEX = -9.0;  // course handicap 9.0 x 125 / 113 - 0.9 = 9.06: 9
  for (int h = 1; h <= 18; ++h) app.SCO.SCORE(h) = 5;
  app.SCO.SCORE(3) = 11;  // stroke index 3: at most 4 + 2 + 1 = 7
  app.SCO.SCORE(12) = 9;  // stroke index 12: at most 6
  app.SCO.TOTAL = 5 * 16 + 11 + 9;
  app.SCO.DIFFERENTIAL = 28.0;
  ASSERT_TRUE(app.SCORES.add());
  const data::RecNo round = app.SCORES.pointer();
  app.PLAYCOND.clear();
  app.PLC.DATE = club.today();
  app.PLC.RESORTNO = 1;
  app.PLC.COURSENAME = "NORTH";
  app.PLC.PCC = 1;
  ASSERT_TRUE(app.PLAYCOND.add());

  recalculate();
  const data::ScoreRecord s = roundAt(round);
  EXPECT_EQ(s.ADJGROSS, 5 * 16 + 7 + 6);
  EXPECT_EQ(s.PCC, 1);
  // 113 / 125 x (93 - 71.1 - 1) = 18.89
  EXPECT_EQ(s.WHSDIFF, tenths(18.9));
  EXPECT_EQ(s.DIFFERENTIAL, tenths(28.0)) << "the classic differential stays";
}

TEST_F(WorldRecalc, BackOnTheClassicRulesTheClassicFiguresReturnAndNothingIsLost) {
  addRounds(concat(daily(18, 10.0, -10.0),
                   {{10.0, 18, -10.0, true, 10.0}, {10.0, 19, -10.0, true, 11.6}}));
  recalculate();
  data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-10.0));
  EXPECT_EQ(p.LOWINDEX, tenths(-10.0));

  setRules(data::ControlRecord::ClassicRules);
  recalculate();
  p = club.stored(Player);
  // The ten lowest classic differentials, 10.0, 11.6 and eight 30.0, give
  // 25.1; the two tournament rounds reduce it to 10.8 + 3.0.
  EXPECT_EQ(p.HCPINDEX, tenths(-13.8));
  EXPECT_EQ(p.REDUCED, 1);
  EXPECT_EQ(p.LOWINDEX, tenths(-10.0)) << "the World figure is kept";
  EXPECT_EQ(p.COURSEHCP.value(), -14) << "by slope alone";

  setRules(data::ControlRecord::WorldRules);
  recalculate();
  p = club.stored(Player);
  EXPECT_EQ(p.HCPINDEX, tenths(-10.0));
  EXPECT_EQ(p.REDUCED, 0);
  EXPECT_EQ(p.COURSEHCP.value(), -8);
}

// The index counts the World differentials the step has just worked out,
// not the classic ones the rounds held before: total-only rounds of 90 on
// North, White (70.0 / 113) without a play-date index differ by 20.0.
TEST_F(WorldRecalc, TheIndexCountsTheFiguresWorkedOutOnTheWay) {
  for (const Round& r : daily(20, 0)) {
    const data::RecNo at = addRound(Player, r);
    club.app.SCO.ADJGROSS = 0;
    club.app.SCO.WHSDIFF = 0;
    ASSERT_TRUE(club.app.SCORES.put(at));
  }

  recalculate();
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-20.0)) << "not the classic 30.0";
}

// After a change of rules every round of the player gets its World
// figures, those the rules do not read too.
TEST_F(WorldRecalc, AfterAChangeOfRulesEveryRoundIsWorkedOut) {
  const data::RecNo old = addRound(Player, {0, 900});
  club.app.SCO.ADJGROSS = 0;
  ASSERT_TRUE(club.app.SCORES.put(old));
  addRounds(daily(20, 20.0));

  recalculate();
  EXPECT_EQ(roundAt(old).ADJGROSS, 0) << "beyond what the rules read";
  club.closeFiles();
  recalculateWithRounds(club.app, Player);
  EXPECT_EQ(roundAt(old).ADJGROSS, 90) << "the total as typed";
  EXPECT_EQ(roundAt(old).WHSDIFF, tenths(20.0));
}

// The PCC of a day on North reaches the rounds of that day on both its sets
// of tees, and their players, and nothing else.
TEST_F(WorldRecalc, NewConditionsWorkTheDaysRoundsOnEveryTeeOfTheCourseOut) {
  constexpr std::int16_t Blue = 3, South = 4;
  club.addPlayer(Blue, "M");
  club.addPlayer(South, "M");
  const std::int32_t day = club.daysAgo(3);
  for (int d = 0; d < 3; ++d) {
    for (std::int16_t p : {Player, Blue, South}) addRound(p, {20.0, 4 + d});
  }
  const data::RecNo white = addRound(Player, {20.0, 3});
  const data::RecNo blue = addRound(Blue, {20.0, 3}, 2);
  const data::RecNo south = addRound(South, {20.0, 3}, 3);
  const data::RecNo otherDay = addRound(Player, {20.0, 2});
  for (data::RecNo r : {white, blue, south, otherDay}) {
    club.app.SCORES.get(r);
    for (int h = 1; h <= 18; ++h) club.app.SCO.SCORE(h) = 5;
    ASSERT_TRUE(club.app.SCORES.put(r));
  }
  club.app.PLAYCOND.clear();
  club.app.PLC.DATE = day;
  club.app.PLC.RESORTNO = 1;
  club.app.PLC.COURSENAME = "North";
  club.app.PLC.PCC = 2;
  ASSERT_TRUE(club.app.PLAYCOND.add());
  club.closeFiles();

  EXPECT_EQ(followConditions(club.app, day, 1, "North"), 2);
  EXPECT_EQ(roundAt(white).WHSDIFF, tenths(18.0)) << "90 - 70.0 - 2";
  EXPECT_EQ(roundAt(white).PCC, 2);
  EXPECT_EQ(roundAt(blue).WHSDIFF, tenths(15.3)) << "113 / 125 x (90 - 71.1 - 2) = 15.28";
  EXPECT_EQ(roundAt(south).WHSDIFF, tenths(20.0));
  EXPECT_EQ(roundAt(south).PCC, 0);
  EXPECT_EQ(roundAt(otherDay).WHSDIFF, tenths(20.0));
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-18.0)) << "five rounds: the lowest";
  EXPECT_EQ(club.stored(Blue).HCPINDEX, tenths(-14.3)) << "four: the lowest, 15.3, less 1.0";
  EXPECT_EQ(club.stored(South).HCPINDEX, tenths(0)) << "not recalculated";
}

// A club made before the conditions were kept has no file of them: a round
// posted there counts no PCC, and the recalculation in the round's save
// makes no file (a save cannot take one more into the club's files).
TEST_F(WorldRecalc, AClubWithoutAConditionsFileRecalculatesInsideASave) {
  const data::RecNo round = addRound(Player, {20.0, 0});
  club.app.SCO.ADJGROSS = 0;
  ASSERT_TRUE(club.app.SCORES.put(round));
  addRounds(daily(2, 20.0, 0, 1));
  club.closeFiles();
  std::filesystem::remove(club.dir / data::ConditionsRecord::FileName);
  data::App old(club.con, club.dir);
  {
    data::Transaction save(old.club());
    recalculatePlayer(old, Player);
    save.commit();
  }
  EXPECT_FALSE(std::filesystem::exists(club.dir / data::ConditionsRecord::FileName));
  EXPECT_EQ(roundAt(round).ADJGROSS, 90);
  EXPECT_EQ(roundAt(round).WHSDIFF, tenths(20.0));
  EXPECT_EQ(club.stored(Player).HCPINDEX, tenths(-18.0));
  old.filemgr.closeAll();
}

// The handicap card's last twenty are the differentials the index reads.
TEST_F(WorldRecalc, TheCardsLastTwentyAreTheWorldDifferentials) {
  addRounds({{12.0, 0}, {13.5, 1}});
  club.closeFiles();
  club.app.SCO.PLAYERNO = Player;
  FIND20SC(club.app);
  EXPECT_EQ(club.app.X_R.DIFF(1), tenths(12.0));
  EXPECT_EQ(club.app.X_R.DIFF(2), tenths(13.5));
  EXPECT_EQ(club.app.X_R.GROSS(1), 90);
  setRules(data::ControlRecord::ClassicRules);
  club.closeFiles();
  FIND20SC(club.app);
  EXPECT_EQ(club.app.X_R.DIFF(1), tenths(30.0));
}

TEST_F(WorldRecalc, TheClubsRulesComeFromTheControlRecordAndLeaveItsBuffer) {
  data::App& app = club.app;
  app.CON.ROUNDSREQ = 7;  // typed on the control form, not yet saved
  EXPECT_EQ(clubRules(app), RuleSet::World);
  EXPECT_EQ(app.CON.ROUNDSREQ, 7);
  setRules(data::ControlRecord::ClassicRules);
  EXPECT_EQ(clubRules(app), RuleSet::Classic);
  ASSERT_TRUE(app.CONTROL.del(1));
  EXPECT_EQ(clubRules(app), RuleSet::Classic);
}

struct CourseHcpCase {
  RuleSet rules;
  double storedIndex;
  double rating, slope;
  int par;
  int expected;  // stored sign
};

TEST(CourseHandicapOfTheRules, ClassicBySlopeWorldWithRatingLessPar) {
  const CourseHcpCase cases[] = {
      {RuleSet::Classic, -27.7, 71.1, 129.0, 72, -32},  // 31.62
      {RuleSet::World, -27.7, 71.1, 129.0, 72, -31},    // Rule 6.1: 31.62 - 0.9
      {RuleSet::Classic, 2.3, 71.8, 113.0, 72, 2},      // a plus 2.3
      {RuleSet::World, 2.3, 71.8, 113.0, 72, 2},        // -2.5: a plus 2
      {RuleSet::World, 0, 0, 0, 0, 0},                  // a blank course
      {RuleSet::World, -54.0, 75.0, 155.0, 70, -79},    // 74.07 + 5.0
  };
  for (const CourseHcpCase& c : cases) {
    data::CourseRecord course;
    course.RATING = c.rating;
    course.SLOPE = c.slope;
    course.TOTALPAR = static_cast<std::uint8_t>(c.par);
    EXPECT_EQ(courseHandicap(c.rules, c.storedIndex, course), c.expected)
        << c.storedIndex << " on " << c.rating << " / " << c.slope;
  }
}

}  // namespace
}  // namespace handicap

#include "handicap/course_handicap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "club.h"
#include "handicap/recalc.h"

namespace handicap {
namespace {

using test::Club;

constexpr std::int16_t Player = 2;
// Differs from the results expected below, 0 included, so a field that was not rewritten fails its
// test.
constexpr double Stale = -9;  // course handicaps of an earlier figure

class CourseHandicaps : public ::testing::Test {
 protected:
  void addCourse(std::int16_t resort, std::int16_t number, double slope) {
    club.app.COURSES.clear();
    club.app.COU.RESORTNO = resort;
    club.app.COU.NUMBER = number;
    club.app.COU.NAME = "Course " + std::to_string(number);
    club.app.COU.SLOPE = slope;
    ASSERT_TRUE(club.app.COURSES.add()) << club.app.COURSES.errorText();
  }
  // The player at home on (resort, course), with stale course handicaps.
  void addPlayer(std::int16_t resort, std::int16_t course, double storedIndex = 0) {
    club.addPlayer(Player, "M", storedIndex);
    club.app.PLA.HOMERESORT = resort;
    club.app.PLA.HOMECOURSE = course;
    club.app.PLA.COURSEHCP = Stale;
    club.app.PLA.TRENDCHCP = Stale;
    ASSERT_TRUE(club.app.PLAYER.put(club.app.PLAYER.pointer()));
  }
  Club club;
};

struct Case {
  const char* name;
  std::int16_t homeResort, homeCourse;  // course 1 of resort 1 has the slope
  double slope;
  std::uint8_t scoresUsed;
  std::vector<double> differentials;
  double courseHcp, trendHcp;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CourseHandicapCases : public CourseHandicaps, public ::testing::WithParamInterface<Case> {};

// The score table's recalculation, as the player form figures them.
TEST_P(CourseHandicapCases, FollowTheIndexesOfTheRecalculation) {
  const Case& c = GetParam();
  addCourse(1, 1, c.slope);
  addCourse(2, 1, 150.0);  // the same course number at another resort
  addPlayer(c.homeResort, c.homeCourse);
  club.setControl(5, c.scoresUsed, 100.0);
  club.addRounds(Player, c.differentials);
  club.closeFiles();
  recalculatePlayer(club.app, Player);

  const data::PlayerRecord p = club.stored(Player);
  EXPECT_EQ(p.COURSEHCP.value(), c.courseHcp) << "index " << p.HCPINDEX.value();
  EXPECT_EQ(p.TRENDCHCP.value(), c.trendHcp) << "trend " << p.TRENDINDEX.value();
}

// The index is the lowest differential x 0.96 cut to tenths: 14 gives 13.44 and so 13.4, 5.3 gives
// 5.088 and so 5.0.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseHandicapCases,
    ::testing::Values(
        // -13.4 x 130 / 113 = -15.42; trend -14.0 gives -16.11.
        Case{"Slope130", 1, 1, 130.0, 1, {20, 14, 18, 22, 16}, -15, -16},
        // -5.0 x 124.3 / 113 = -5.5; trend -12.6 gives -13.86.
        Case{"HalvesAwayFromZero", 1, 1, 124.3, 2, {5.3, 20, 20, 20, 20}, -6, -14},
        Case{"NoHomeCourse", 0, 0, 130.0, 1, {20, 14, 18, 22, 16}, 0, 0},
        Case{"HomeCourseNotOnFile", 1, 2, 130.0, 1, {20, 14, 18, 22, 16}, 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(CourseHandicaps, FollowAReducedIndex) {
  addCourse(1, 1, 113.0);
  addPlayer(1, 1, -15.0);
  // With the two tournament rounds the ten lowest give an index and a trend
  // of 15.1; the reduction makes the index 13.8.
  club.setControl(20, 10, 96.0);
  club.addRounds(Player, std::vector<double>(20, 17.0), 400);
  club.addPosted(Player, {.differential = 10.0, .daysAgo = 3, .tourney = true});
  club.addPosted(Player, {.differential = 11.6, .daysAgo = 9, .tourney = true});
  club.closeFiles();
  recalculatePlayer(club.app, Player);

  const data::PlayerRecord p = club.stored(Player);
  ASSERT_EQ(p.HCPINDEX, test::tenths(-13.8));
  EXPECT_EQ(p.COURSEHCP.value(), -14);
  EXPECT_EQ(p.TRENDCHCP.value(), -15);
}

// A course read for a rewrite is still the one a put() rewrites.
TEST_F(CourseHandicaps, LeaveTheCourseBufferAndTheCourseLastRead) {
  addCourse(1, 1, 130.0);
  addCourse(1, 2, 100.0);
  const data::RecNo second = club.app.COURSES.pointer();
  addPlayer(1, 1);
  club.addRounds(Player, {20, 14, 18, 22, 16});
  club.app.COU.NAME = "Typed";
  recalculatePlayer(club.app, Player);

  EXPECT_EQ(club.stored(Player).COURSEHCP.value(), -15);
  EXPECT_EQ(club.app.COU.NAME.str(), "Typed");
  EXPECT_EQ(club.app.COU.NUMBER, 2);
  EXPECT_EQ(club.app.COURSES.pointer(), second);
}

}  // namespace
}  // namespace handicap

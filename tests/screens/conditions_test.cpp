#include "screens/conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "screens/scores/score_club.h"

namespace screens {
namespace {

namespace key = platform::key;

// A club that keeps the World rules; resort 1 has two sets of tees of North
// (course 1, White: 70.0 / 113; course 2, Blue: 71.1 / 125) and South
// (course 3, 72.0 / 113). On 12/20/26 player 1 played the White tees, player
// 2 the Blue and player 3 South, and on 12/19/26 player 1 the White again:
// 90 each, no index yet.
struct ConditionsTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;
  data::RecNo white = 0, blue = 0, south = 0, dayBefore = 0;

  void SetUp() override {
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::parsOf(4), 70.0, 113.0, "North");
    club.addCourse(1, 2, test::parsOf(4), 71.1, 125.0, "North");
    club.addCourse(1, 3, test::parsOf(4), 72.0, 113.0, "South");
    for (std::int16_t p = 1; p <= 3; ++p) club.addPlayer(p, "Player", std::to_string(p));
    white = round(1, club.day(12, 20), 1, 20.0);
    blue = round(2, club.day(12, 20), 2, 16.9);
    south = round(3, club.day(12, 20), 3, 18.0);
    dayBefore = round(1, club.day(12, 19), 1, 20.0);
    app.CONTROL.clear();
    app.CON.RULES = data::ControlRecord::WorldRules;
    ASSERT_TRUE(app.CONTROL.add(1));
    app.filemgr.closeAll();
  }
  data::RecNo round(std::int16_t player, std::int32_t date, std::int16_t course, double whsDiff) {
    const data::RecNo r = club.addRound(player, date, 90, 20.0, false, 0, course);
    for (int h = 1; h <= 18; ++h) app.SCO.SCORE(h) = 5;
    app.SCO.ADJGROSS = 90;
    app.SCO.WHSDIFF = whsDiff;
    EXPECT_TRUE(app.SCORES.put(r));
    return r;
  }
  data::ScoreRecord at(data::RecNo r) {
    EXPECT_TRUE(app.SCORES.get(r));
    return app.SCO;
  }
  // A new day's conditions, typed into the form from the empty table.
  void typeNew(const std::string& date, const std::string& course, const std::string& pcc) {
    club.term.key(key::Ins);
    club.field(date);
    club.field("1");
    club.field(course);
    club.field(pcc);  // the last field saves
  }
};

TEST_F(ConditionsTest, ANewDaysConditionsWorkItsRoundsOnEveryTeeOfTheCourseOut) {
  typeNew("12/20/26", "2", "2");
  std::string row;
  club.term.then([&] { row = club.con.screen().text(5, 4, 74); });
  club.term.key(key::Esc);
  PCCTU(app);

  ASSERT_EQ(app.PLAYCOND.records(), 1);
  app.PLAYCOND.setFirst(data::ConditionsRecord::DAYKEY);
  ASSERT_TRUE(app.PLAYCOND.next());
  EXPECT_EQ(app.PLC.DATE, club.day(12, 20));
  EXPECT_EQ(app.PLC.RESORTNO, 1);
  EXPECT_EQ(app.PLC.COURSENAME.str(), "North");
  EXPECT_EQ(app.PLC.PCC, 2);
  EXPECT_EQ(row.substr(0, 8), "12/20/26");
  EXPECT_NE(row.find("Pine Valley Club"), std::string::npos) << row;
  EXPECT_NE(row.find("North"), std::string::npos) << row;

  EXPECT_EQ(at(white).WHSDIFF.units(), 180) << "90 - 70.0 - 2";
  EXPECT_EQ(at(white).PCC, 2);
  EXPECT_EQ(at(blue).WHSDIFF.units(), 153) << "113 / 125 x (90 - 71.1 - 2) = 15.28";
  EXPECT_EQ(at(south).WHSDIFF.units(), 180) << "another course: as it was";
  EXPECT_EQ(at(dayBefore).WHSDIFF.units(), 200) << "another day: as it was";
  // Two rounds: no index yet; the players were recalculated all the same.
  EXPECT_EQ(club.player(2).HCPINDEX.units(), 0);
}

TEST_F(ConditionsTest, APccOutsideMinusOneToThreeIsRefused) {
  club.term.key(key::Ins);
  club.field("12/20/26");
  club.field("1");
  club.field("1");
  club.field("4");
  std::string message;
  club.term.then([&] { message = club.con.screen().text(14, 14, 19); });
  club.field("-2");
  club.field("-1");
  club.term.key(key::Esc);
  PCCTU(app);
  EXPECT_EQ(message, PccRange);
  EXPECT_EQ(club.term.beeps(), 2);
  app.PLAYCOND.setFirst(data::ConditionsRecord::DAYKEY);
  ASSERT_TRUE(app.PLAYCOND.next());
  EXPECT_EQ(app.PLC.PCC, -1);
  EXPECT_EQ(at(white).WHSDIFF.units(), 210);
}

// Moved to another day, the conditions leave the first day's rounds as if
// there had been none; deleted, they leave the second's so too.
TEST_F(ConditionsTest, ConditionsMovedOrDeletedTakeTheirStrokesAlong) {
  typeNew("12/20/26", "1", "3");
  club.term.key(key::Esc);
  PCCTU(app);
  EXPECT_EQ(at(white).WHSDIFF.units(), 170);

  club.term.key(key::Enter);
  club.field("12/19/26");
  club.term.key(key::F2).key(key::Esc);
  PCCTU(app);
  EXPECT_EQ(at(white).WHSDIFF.units(), 200);
  EXPECT_EQ(at(white).PCC, 0);
  EXPECT_EQ(at(blue).WHSDIFF.units(), 171) << "113 / 125 x 18.9 = 17.09";
  EXPECT_EQ(at(dayBefore).WHSDIFF.units(), 170);

  club.term.key(key::Del).key(key::Enter).key(key::Esc);
  PCCTU(app);
  EXPECT_EQ(app.PLAYCOND.records(), 0);
  EXPECT_EQ(at(dayBefore).WHSDIFF.units(), 200);
}

TEST_F(ConditionsTest, ASecondRecordForTheDayAndCourseIsRefused) {
  typeNew("12/20/26", "1", "1");
  typeNew("12/20/26", "2", "2");  // the Blue tees: the same course, North
  // The second given up (Ctrl-Esc, then Abort), the table left.
  club.term.key(key::CtrlEsc).key(key::CtrlEsc).key(key::Esc);
  PCCTU(app);
  EXPECT_TRUE(club.wasShown("This key already exists"));
  EXPECT_EQ(app.PLAYCOND.records(), 1);
  EXPECT_EQ(at(blue).PCC, 1);
}

}  // namespace
}  // namespace screens

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/course_handicap.h"
#include "platform/keys.h"
#include "rules/round_math.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"

namespace screens {
namespace {

namespace key = platform::key;
using test::RoundInput;

struct ScoreFormTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", -12.3);
    club.addResort(1, "Pine Valley Club");
    club.addResort(2, "Seaside Links");
    club.addCourse(1, 1, test::kFourPar3s, 70.0, 130.0);
  }
};

TEST(CourseHandicap, IsTheIndexTimesTheSlopeOver113ToAWholeNumber) {
  struct Case {
    double index, slope;
    int expected;
  };
  for (const Case& c : {Case{-12.3, 130.0, -14}, Case{-12.3, 113.0, -12}, Case{1.5, 140.0, 2},
                        Case{0.0, 130.0, 0}, Case{-20.0, 0.0, 0}, Case{-36.4, 155.0, -50}}) {
    EXPECT_EQ(rules::courseHandicap(c.index, c.slope), c.expected) << c.index << " on " << c.slope;
  }
}

TEST(Differential, IsTotalLessRatingTimes113OverSlopeToOneDecimal) {
  EXPECT_DOUBLE_EQ(rules::differential(85, 70.4, 121.5), 13.6);
  EXPECT_DOUBLE_EQ(rules::differential(68, 70.0, 113.0), -2.0);
  EXPECT_DOUBLE_EQ(rules::differential(90, 71.3, 0.0), 0.0);
  EXPECT_FALSE(rules::differentialFits(200, 60.0, 55.0));
}

TEST(HoleAnalysis, CountsEachHoleOnceByItsScoreToPar) {
  data::ScoreRecord s;
  data::CourseRecord c;
  const int strokes[18] = {2, 3, 4, 5, 6, 9, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1};
  for (int h = 1; h <= 18; ++h) {
    c.PAR(h) = 4;
    s.SCORE(h) = static_cast<std::uint8_t>(strokes[h - 1]);
  }
  rules::analyseHoles(s, c);
  EXPECT_EQ(s.EAGLES, 1);
  EXPECT_EQ(s.BIRDIES, 1);
  EXPECT_EQ(s.PARS, 11);
  EXPECT_EQ(s.BOGEYS, 1);
  EXPECT_EQ(s.DBLBOGEYS, 1);
  EXPECT_EQ(s.OTHERS, 3);  // nine strokes, a hole without strokes, and a hole in one
  EXPECT_EQ(s.TOPAR(1), 2);
  EXPECT_EQ(s.TOPAR(6), -5);
  EXPECT_EQ(s.TOPAR(7), 4);
}

TEST_F(ScoreFormTest, AddsAHoleByHoleRoundWithItsTotalsAndFigures) {
  RoundInput r;
  r.holes = {"4", "5", "3", "5", "3", "4", "4", "7", "4",
             "4", "4", "2", "5", "4", "4", "3", "4", "5"};
  club.typeRound(r);
  club.startAdding(1);
  SCOFE(app);

  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.OUT, 39);
  EXPECT_EQ(s.IN, 35);
  EXPECT_EQ(s.TOTAL, 74);
  EXPECT_EQ(s.PAR3HOLES, 4);
  EXPECT_DOUBLE_EQ(s.DIFFERENTIAL.value(), 3.5);  // 4 x 113 / 130 = 3.47
  EXPECT_DOUBLE_EQ(s.DIFPCT.value(), 50.0);       // 7 of 14
  EXPECT_DOUBLE_EQ(s.HCPINDEX.value(), -12.3);
  EXPECT_EQ(s.NEGDATE, -s.DATE);
  EXPECT_EQ(s.TOTALGIR, 6);
  EXPECT_EQ(s.TOTALPUTTS, 32);
  EXPECT_EQ(s.EAGLES, 1);
  EXPECT_EQ(s.BIRDIES, 1);
  EXPECT_EQ(s.PARS, 12);
  EXPECT_EQ(s.BOGEYS, 3);
  EXPECT_EQ(s.DBLBOGEYS, 1);
  EXPECT_EQ(s.OTHERS, 0);
  EXPECT_EQ(s.TOPAR(8), -2);
  EXPECT_EQ(s.TOPAR(12), 2);
  EXPECT_TRUE(club.wasShown("Adding a new record"));
  EXPECT_TRUE(club.wasShown("Pine Valley Club"));
}

// F2 in the middle of a field saves what was typed there, and the figures
// stored with the round follow it.
TEST_F(ScoreFormTest, ASaveFromAFieldStoresTheFiguresOfWhatWasTypedThere) {
  RoundInput r;
  club.typeHeader(r);
  club.typeHoles(r);
  club.term.type("7").key(key::CtrlEnter);  // drives
  club.startAdding(1);
  SCOFE(app);
  data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.DIF, 7);
  EXPECT_DOUBLE_EQ(s.DIFPCT.value(), 50.0);  // 7 of 14

  // The round again: past the date, resort and course to hole 1.
  for (int i = 0; i < 3; ++i) club.term.key(key::Enter);
  club.term.type("6").key(key::CtrlEnter);
  club.startOn(app.SCORES.pointer(), data::action::Change);
  SCOFE(app);
  s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.SCORE(1), 6);
  EXPECT_EQ(s.OUT, 38);
  EXPECT_EQ(s.TOTAL, 74);
  EXPECT_DOUBLE_EQ(s.DIFFERENTIAL.value(), 3.5);  // 4 x 113 / 130 = 3.48
  EXPECT_EQ(s.DBLBOGEYS, 1);
}

TEST_F(ScoreFormTest, CourseHandicapFollowsTheIndexAndSlopeAndSetsTheStrokeControlMaximum) {
  RoundInput r;
  r.holes[0] = "7";  // the maximum for a course handicap of -14: not counted
  r.holes[1] = "8";  // one over it: counted
  club.typeHeader(r);
  club.term.then([this] { EXPECT_EQ(club.con.screen().text(7, 76, 3), "-14"); });
  club.typeHoles(r);
  club.term.key(key::Esc);  // the stroke control notice
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);

  EXPECT_EQ(app.X_T.COURSEHCP, -14);
  EXPECT_EQ(app.X_T.ESCMAX, 7);
  EXPECT_EQ(app.X_T.ESCCOUNT, 1);
  EXPECT_TRUE(club.wasShown("Equitable Stroke Control"));
  EXPECT_EQ(club.round(1, club.day(12, 20)).SCORE(2), 8) << "the notice changes no score";
}

TEST_F(ScoreFormTest, StrokeControlBandsChangeAtEachTenOfCourseHandicap) {
  struct Case {
    double index;
    int maximum;
  };
  const Case cases[] = {{0.0, 6},   {-9.0, 6},   {-10.0, 7},  {-19.0, 7},  {-20.0, 8},
                        {-30.0, 9}, {-40.0, 10}, {-49.0, 10}, {-50.0, 11}, {5.0, 6}};
  std::int16_t number = 10;
  for (const Case& c : cases) {
    club.addPlayer(number, "Band", "Case", c.index);
    club.addCourse(2, number, test::parsOf(4), 70.0, 113.0);
    RoundInput r;
    r.resort = "2";
    r.course = std::to_string(number);
    r.holes[4] = std::to_string(c.maximum);      // at the maximum: not counted
    r.holes[9] = std::to_string(c.maximum + 1);  // over it: counted
    club.typeHeader(r);
    club.typeHoles(r);
    club.term.key(key::Esc);
    club.typeStatistics(r);
    club.startAdding(number);
    SCOFE(app);
    EXPECT_EQ(app.X_T.COURSEHCP, static_cast<int>(c.index)) << c.index;
    EXPECT_EQ(app.X_T.ESCMAX, c.maximum) << c.index;
    EXPECT_EQ(app.X_T.ESCCOUNT, 1) << c.index;
    ++number;
  }
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST_F(ScoreFormTest, NoNoticeWhenNoHoleIsOverTheMaximum) {
  club.typeRound(RoundInput{});
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(app.X_T.ESCCOUNT, 0);
  EXPECT_FALSE(club.wasShown("Equitable Stroke Control"));
}

TEST_F(ScoreFormTest, HoleOneLeftAtZeroTakesTheTotalFromThePopUp) {
  RoundInput r;
  club.typeHeader(r);
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().cursorRow(), 13);
    EXPECT_EQ(club.con.screen().cursorCol(), 15);
  });
  club.term.key(key::Enter);  // hole 1 left at 0
  club.term.then([this] {
    EXPECT_TRUE(club.con.screen().text(3, 25, 30).find("Scores Cleared:Total Entered") == 0);
  });
  club.field("88");
  club.term.then([this] {
    // Past the 18 holes, on the drives in the fairway.
    EXPECT_EQ(club.con.screen().cursorRow(), 21);
    EXPECT_EQ(club.con.screen().cursorCol(), 33);
    EXPECT_EQ(club.con.screen().text(17, 58, 3), " 88");
  });
  club.typeStatistics(r);
  app.SCORES.clear();
  app.SCO.PLAYERNO = 1;
  for (int h = 1; h <= 18; ++h) app.SCO.SCORE(h) = 5;
  app.SCO.SCORE(1) = 0;
  app.GLO.ACTION = data::action::Add;
  SCOFE(app);

  EXPECT_TRUE(club.wasShown("Enter Total 18 Hole Score"));
  EXPECT_TRUE(club.wasShown("Total 18 Hole Score:"));
  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.TOTAL, 88);
  EXPECT_EQ(s.OUT, 0);
  EXPECT_EQ(s.IN, 0);
  for (int h = 1; h <= 18; ++h) EXPECT_EQ(s.SCORE(h), 0) << "hole " << h;
  EXPECT_DOUBLE_EQ(s.DIFFERENTIAL.value(), 15.6);  // 18 x 113 / 130 = 15.65
  EXPECT_EQ(s.OTHERS, 18);
}

TEST_F(ScoreFormTest, APopUpTotalOfZeroIsRefused) {
  RoundInput r;
  club.typeHeader(r);
  club.term.key(key::Enter);
  club.field("0");
  club.term.key(key::Esc);  // leaves the pop-up without a total: back on hole 1
  club.term.then([this] { EXPECT_EQ(club.con.screen().cursorCol(), 15); });
  club.term.key(key::Enter);
  club.field("79");
  club.typeStatistics(r);
  club.startAdding(1);
  const int beepsBefore = club.term.beeps();
  SCOFE(app);
  EXPECT_EQ(club.term.beeps() - beepsBefore, 1);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTAL, 79);
}

// A count beyond its limit beeps and flashes its notice, which is gone by
// the next key: the cursor is back on the field, which a count within the
// limit (14 drives on four par 3s, 18 greens) then completes.
TEST_F(ScoreFormTest, DrivesAndGreensBeyondTheirLimitsFlashTheirNoticeAndKeepTheField) {
  struct Case {
    const char* notice;
    int row;  // of the field
    std::int16_t data::ScoreRecord::*count;
    const char* refused;
    std::int16_t accepted;
  };
  for (const Case& c : {Case{"Drives In Fairway", 21, &data::ScoreRecord::DIF, "15", 14},
                        Case{"Greens In Regulation", 22, &data::ScoreRecord::TOTALGIR, "19", 18}}) {
    test::ScoreClub fresh;
    fresh.addPlayer(1, "Hogan", "Ben", -12.3);
    fresh.addResort(1, "Pine Valley Club");
    fresh.addCourse(1, 1, test::kFourPar3s, 70.0, 130.0);
    RoundInput r;
    (c.row == 21 ? r.drives : r.greens) = c.refused;
    fresh.typeHeader(r);
    fresh.typeHoles(r);
    fresh.field(r.drives);
    if (c.row == 22) fresh.field(r.greens);
    fresh.term.then([&fresh, c] {
      const platform::Screen& s = fresh.con.screen();
      EXPECT_FALSE(fresh.onScreen(c.notice)) << c.notice << " stays up";
      EXPECT_TRUE(s.cursorVisible()) << c.notice;
      EXPECT_EQ(s.cursorRow(), c.row) << c.notice;
      EXPECT_EQ(s.cursorCol(), 33) << c.notice;
      EXPECT_EQ(s.text(c.row, 33, 2), c.refused) << c.notice;
    });
    fresh.field(std::to_string(c.accepted));
    if (c.row == 21) fresh.field(r.greens);
    fresh.field(r.putts);
    fresh.startAdding(1);
    SCOFE(fresh.app);
    EXPECT_TRUE(fresh.wasPainted(c.notice));
    EXPECT_FALSE(fresh.wasShown(c.notice)) << "no key is read under the notice";
    EXPECT_EQ(fresh.term.beeps(), 1) << c.notice;
    const data::ScoreRecord stored = fresh.round(1, fresh.day(12, 20));
    EXPECT_EQ(stored.*c.count, c.accepted) << c.notice;
    EXPECT_DOUBLE_EQ(stored.DIFPCT.value(), c.row == 21 ? 100.0 : 50.0) << c.notice;  // of 14
  }
}

// The net is a number as the other totals are: 0 before any strokes and
// while they do not yet cover the handicap (-12.3 on slope 130 is -14.15),
// then the total plus the handicap.
TEST_F(ScoreFormTest, TheHandicappedTotalShowsZeroUntilTheStrokesCoverTheHandicap) {
  auto expectNet = [this](const char* total, const char* net) {
    club.term.then([this, total, net] {
      EXPECT_EQ(club.con.screen().text(17, 58, 3), total);
      EXPECT_EQ(club.con.screen().text(18, 58, 3), net) << "with a total of " << total;
    });
  };
  RoundInput r;
  expectNet("  0", "  0");
  club.typeHeader(r);
  expectNet("  0", "  0");
  club.field("4");
  expectNet("  4", "  0");
  for (int h = 2; h <= 4; ++h) club.field("4");
  expectNet(" 16", "  2");
  for (int h = 5; h <= 18; ++h) club.field("4");
  expectNet(" 72", " 58");
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTAL, 72);
}

TEST_F(ScoreFormTest, ACourseOfEighteenParThreesHasNoDrivesPercentage) {
  club.addCourse(1, 2, test::parsOf(3));
  RoundInput r;
  r.course = "2";
  r.holes = std::vector<std::string>(18, "3");
  r.drives = "0";
  club.typeRound(r);
  club.startAdding(1);
  SCOFE(app);
  const data::ScoreRecord s = club.round(1, club.day(12, 20), 2);
  EXPECT_EQ(s.PAR3HOLES, 18);
  EXPECT_DOUBLE_EQ(s.DIFPCT.value(), 0.0);
}

TEST_F(ScoreFormTest, AltYTogglesTheTournamentMarkOnAnyFieldAndKeepsTheCursor) {
  RoundInput r;
  club.field(r.date);
  club.term.key(key::alt('y'));
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().text(8, 20, 3), "Yes");
    EXPECT_EQ(club.con.screen().cursorRow(), 4);
    EXPECT_EQ(club.con.screen().cursorCol(), 77);
  });
  club.field(r.resort);
  club.field(r.course);
  club.typeHoles(r);
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOURNEY, 1);
}

TEST_F(ScoreFormTest, ADuplicateRoundIsRefusedOnTheCourseField) {
  club.addCourse(1, 2, test::kFourPar3s);
  club.addRound(1, club.day(12, 20), 85, 15.0);
  RoundInput r;
  club.typeHeader(r);
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().text(3, 25, 23), "This key already exists");
    EXPECT_EQ(club.con.screen().cursorRow(), 5);
    EXPECT_EQ(club.con.screen().cursorCol(), 77);
  });
  club.field("2");
  club.term.then([this] { EXPECT_EQ(club.con.screen().text(3, 25, 19), "Adding a new record"); });
  club.typeHoles(r);
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(club.roundsOf(1), 2);
  EXPECT_EQ(club.round(1, club.day(12, 20), 2).TOTAL, 72);
}

TEST_F(ScoreFormTest, AWriteThatWouldDuplicateAKeyReturnsToThePlayDate) {
  club.addRound(1, club.day(12, 20), 85, 15.0);
  const data::RecNo other = club.addRound(1, club.day(12, 18), 90, 20.0);
  club.field("12/20/26");
  club.term.key(key::CtrlEnter);
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().text(3, 25, 23), "This key already exists");
    EXPECT_EQ(club.con.screen().cursorRow(), 4);
    EXPECT_EQ(club.con.screen().cursorCol(), 13);
  });
  club.term.key(key::Esc).key(key::CtrlEsc);  // the backed-out window: abort the changes
  club.startOn(other, data::action::Change);
  SCOFE(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Change);
  EXPECT_EQ(club.round(1, club.day(12, 18)).TOTAL, 90);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTAL, 85);
}

TEST_F(ScoreFormTest, EditingAnOldRoundKeepsItsPlayDateIndex) {
  const data::RecNo old = club.addRound(1, club.day(3, 1), 84, 12.3, false, -15.0);
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().text(9, 76, 5), "-15.0");
    EXPECT_EQ(club.con.screen().text(8, 76, 5), "-12.3");
    EXPECT_EQ(club.con.screen().text(7, 76, 3), "-14")
        << "the course handicap follows today's index";
  });
  club.field("");
  club.field("");
  club.field("");
  club.field("");  // hole 1 at 0: the pop-up, with the round's total
  club.field("86");
  club.term.key(key::CtrlEnter);
  club.startOn(old, data::action::Change);
  SCOFE(app);
  const data::ScoreRecord s = club.round(1, club.day(3, 1));
  EXPECT_EQ(s.TOTAL, 86);
  EXPECT_DOUBLE_EQ(s.HCPINDEX.value(), -15.0);
  EXPECT_EQ(app.X_T.COURSEHCP, -14);
}

TEST_F(ScoreFormTest, AnUnknownResortOrCourseOpensItsQuickLookup) {
  club.addCourse(2, 4, test::parsOf(4), 71.0, 120.0, "Dunes");
  RoundInput r;
  club.field(r.date);
  club.field("9");                           // no resort 9: the quick resort lookup
  club.term.key(key::Down).key(key::Enter);  // Seaside Links, the second by name
  club.field("7");                           // no course 7 there: the course lookup
  club.term.key(key::Enter);                 // Dunes
  club.typeHoles(r);
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);
  const data::ScoreRecord s = club.round(1, club.day(12, 20), 4, 2);
  EXPECT_EQ(s.RESORTNO, 2);
  EXPECT_EQ(s.COURSENO, 4);
  EXPECT_EQ(s.PAR3HOLES, 0);
  EXPECT_TRUE(club.wasShown("Quick Course Look-UP"));
}

TEST_F(ScoreFormTest, EscOutOfAQuickLookupLeavesTheFormAsItWas) {
  test::Pars pars = test::parsOf(4);
  pars[0] = 5;
  club.addCourse(1, 2, pars, 72.5, 140.0, "South");
  auto screen = [this] { return club.screen(); };
  std::string beforeCourse, afterCourse, beforeResort, afterResort;
  club.typeHeader(RoundInput{});
  club.term.key(key::Up);  // back on the course
  club.term.then([&] { beforeCourse = screen(); });
  club.term.key(key::F5).key(key::Down).key(key::Esc);  // South highlighted, then left
  club.term.then([&] { afterCourse = screen(); });
  club.term.key(key::Up);
  club.term.then([&] { beforeResort = screen(); });
  club.term.key(key::F5).key(key::Down).key(key::Esc);  // Seaside Links highlighted, then left
  club.term.then([&] { afterResort = screen(); });
  club.term.key(key::Esc).key(key::CtrlEsc);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_TRUE(club.wasShown("Quick Course Look-UP"));
  EXPECT_TRUE(club.wasShown("Resort Look-UP"));
  EXPECT_EQ(afterCourse, beforeCourse);
  EXPECT_EQ(afterResort, beforeResort);
}

// F2 checks the strokes as completing hole 18 does: the stroke control
// notice comes up for strokes it has not yet been shown for.
TEST_F(ScoreFormTest, ASaveRunsTheStrokeControlCheckOnStrokesNotYetChecked) {
  app.SCORES.clear();
  app.SCO.PLAYERNO = 1;
  app.SCO.RESORTNO = 1;
  app.SCO.COURSENO = 1;
  app.SCO.DATE = club.day(12, 1);
  app.SCO.NEGDATE = -app.SCO.DATE;
  for (int h = 1; h <= 18; ++h) app.SCO.SCORE(h) = h <= 2 ? 9 : 4;
  ASSERT_TRUE(app.SCORES.add());
  club.term.key(key::CtrlEnter);  // saved at once: two holes over the maximum of 7
  club.term.key(key::Esc);        // the notice
  club.startOn(app.SCORES.pointer(), data::action::Change);
  SCOFE(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(app.X_T.ESCCOUNT, 2);
  EXPECT_TRUE(club.wasShown("Equitable Stroke Control"));

  // A hole changed after the notice of hole 18: the save brings it up again.
  RoundInput r;
  r.date = "12/19/26";
  r.holes[1] = "8";
  club.typeHeader(r);
  club.typeHoles(r);
  club.term.key(key::Esc);                        // the notice of hole 18
  club.term.key(key::Up).key(key::Up).type("9");  // hole 17 on the drives' way back
  club.term.key(key::CtrlEnter).key(key::Esc);    // and the notice again
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(app.X_T.ESCCOUNT, 2);
  EXPECT_EQ(club.round(1, club.day(12, 19)).SCORE(17), 9);

  // Strokes unchanged since hole 18: no second notice.
  r.date = "12/20/26";
  club.typeHeader(r);
  club.typeHoles(r);
  club.term.key(key::Esc);
  club.field(r.drives);
  club.term.key(key::CtrlEnter);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(app.X_T.ESCCOUNT, 1);
  EXPECT_EQ(club.round(1, club.day(12, 20)).DIF, 7);
  EXPECT_EQ(club.term.pending(), 0u);
}

// A play date after today and a round entered hole by hole with a hole left
// at 0 are refused on their field, with the reason on the message line.
TEST_F(ScoreFormTest, ARoundThatCannotBeRightIsRefusedOnItsField) {
  auto message = [this] { return club.con.screen().text(3, 25, 30); };
  auto at = [this] {
    return std::to_string(club.con.screen().cursorRow()) + "," +
           std::to_string(club.con.screen().cursorCol());
  };
  std::vector<std::string> seen;
  club.field("12/23/26");  // tomorrow
  club.term.then([&] { seen.push_back(message() + at()); });
  club.field("12/22/26");
  club.term.then([&] { seen.push_back(message() + at()); });
  club.field("1");
  club.field("1");
  for (int h = 1; h <= 9; ++h) club.field("5");
  club.term.key(key::CtrlEnter);  // the front nine alone
  club.term.then([&] { seen.push_back(message() + at()); });
  club.term.key(key::Enter);  // hole 10 left at 0
  club.term.then([&] { seen.push_back(message() + at()); });
  for (int h = 10; h <= 18; ++h) club.field("4");
  club.term.then([&] { seen.push_back(message() + at()); });
  club.typeStatistics(RoundInput{});
  club.startAdding(1);
  SCOFE(app);

  EXPECT_EQ(seen, (std::vector<std::string>{
                      "The play date is after today  4,13", "Adding a new record           4,77",
                      "Enter the strokes of hole 10  17,15", "Enter the strokes of hole 10  17,15",
                      "Adding a new record           21,33"}));
  EXPECT_EQ(club.term.beeps(), 3);
  EXPECT_EQ(club.roundsOf(1), 1);
  EXPECT_EQ(club.round(1, club.day(12, 22)).TOTAL, 81);
}

TEST_F(ScoreFormTest, F5OnThePlayDateOpensTheCalendar) {
  club.term.key(key::F5);
  club.term.key(key::Left).key(key::Enter);  // the day before today
  club.field(RoundInput{}.resort);
  club.field(RoundInput{}.course);
  club.typeHoles(RoundInput{});
  club.typeStatistics(RoundInput{});
  club.startAdding(1);
  SCOFE(app);
  const data::ScoreRecord s = club.round(1, club.day(12, 21));
  EXPECT_EQ(s.DATE, club.day(12, 21));
  EXPECT_EQ(s.NEGDATE, -club.day(12, 21));
}

TEST_F(ScoreFormTest, ARoundWithoutAPlayDateIsRefused) {
  RoundInput r;
  club.field("");
  club.term.then([this] { EXPECT_EQ(club.con.screen().cursorCol(), 13); });
  club.typeRound(r);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(club.roundsOf(1), 1);
}

TEST_F(ScoreFormTest, StrokesBeyondWhatTheRoundHoldsAreRefused) {
  RoundInput r;
  club.typeHeader(r);
  for (int h = 1; h <= 8; ++h) club.field("29");
  club.field("29");  // a front nine of 261
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().cursorRow(), 13);
    EXPECT_EQ(club.con.screen().cursorCol(), 47);
  });
  club.term.key(key::Esc).key(key::CtrlEsc);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(club.roundsOf(1), 0);
}

TEST_F(ScoreFormTest, ADifferentialBeyondWhatTheRoundHoldsIsRefusedOnHole18) {
  club.addCourse(1, 3, test::parsOf(4), 60.0, 55.0);
  RoundInput r;
  r.course = "3";
  r.holes = std::vector<std::string>(18, "7");  // 126: (126 - 60) x 113 / 55 = 135.6
  club.typeHeader(r);
  club.typeHoles(r);
  club.term.then([this] { EXPECT_EQ(club.con.screen().cursorRow(), 17); });
  club.field("6");  // 125 ... still beyond
  club.term.key(key::Esc).key(key::CtrlEsc);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_EQ(club.term.beeps(), 2);
  EXPECT_EQ(club.roundsOf(1), 0);
}

TEST_F(ScoreFormTest, EscAfterChangesAsksAndAbortKeepsTheFileAsItWas) {
  club.field("12/20/26");
  club.term.key(key::Esc).key(key::CtrlEsc);
  club.startAdding(1);
  SCOFE(app);
  EXPECT_TRUE(club.wasShown("-- CAUTION --"));
  EXPECT_EQ(app.GLO.ACTION, data::action::Add);
  EXPECT_EQ(club.roundsOf(1), 0);
}

TEST_F(ScoreFormTest, DeleteRemovesTheRoundOnEnter) {
  const data::RecNo r = club.addRound(1, club.day(12, 1), 80, 9.0);
  club.term.key(key::Enter);
  club.startOn(r, data::action::Delete);
  SCOFE(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(club.roundsOf(1), 0);
}

}  // namespace
}  // namespace screens

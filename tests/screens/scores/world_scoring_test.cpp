// Posting and showing rounds when the club keeps the World Handicap System:
// the forms store net double bogey's adjusted gross and the World
// differential and show them, the course handicap has the rating less par,
// the stroke control notice gives way; the score table and the handicap
// picture show the World figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/recalc.h"
#include "platform/keys.h"
#include "rules/world_round.h"
#include "screens/scores/hcp_picture.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"

namespace screens {
namespace {

namespace key = platform::key;
using test::RoundInput;

// Ben Hogan, index 12.3, on course 1 of resort 1: "North", rated 70.0, slope
// 130, par 72 (four par 3s), stroke index h on hole h. His World course
// handicap is 12.3 x 130 / 113 - 2.0 = 12.15: 12, the classic one 14. On
// 12/20/26 North played one stroke hard: PCC +1.
struct WorldScoringTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", -12.3);
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::kFourPar3s, 70.0, 130.0);
    for (int h = 1; h <= 18; ++h) app.COU.HCP(h) = static_cast<std::uint8_t>(h);
    ASSERT_TRUE(app.COURSES.put(app.COURSES.pointer()));
    app.PLAYCOND.clear();
    app.PLC.DATE = club.day(12, 20);
    app.PLC.RESORTNO = 1;
    app.PLC.COURSENAME = "North";
    app.PLC.PCC = 1;
    ASSERT_TRUE(app.PLAYCOND.add());
    setRules(data::ControlRecord::WorldRules);
  }
  void setRules(std::uint8_t rules) {
    app.CONTROL.clear();
    const bool exists = app.CONTROL.get(data::RecNo{1});
    app.CON.RULES = rules;
    ASSERT_TRUE(exists ? app.CONTROL.put(1) : app.CONTROL.add(1));
    app.filemgr.closeAll();
  }

  // 4 on every hole but 11 on hole 8 (par 5, one stroke received: at most
  // 8) and 9 on hole 15 (par 4, none: at most 6): 84, adjusted 78.
  static RoundInput blowUp() {
    RoundInput r;
    r.holes[7] = "11";
    r.holes[14] = "9";
    return r;
  }
};

TEST_F(WorldScoringTest, TheScoreFormStoresNetDoubleBogeyAndTheWorldDifferential) {
  const RoundInput r = blowUp();
  club.typeHeader(r);
  club.typeHoles(r);
  std::string handicap, differential, net, adjusted, lowered;
  club.term.then([&] {
    const platform::Screen& s = club.con.screen();
    handicap = s.text(7, 76, 3);
    differential = s.text(18, 71, 5);
    net = s.text(18, 58, 3);
    adjusted = s.text(19, 39, 22);
    lowered = s.text(20, 2, 30);
  });
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);

  EXPECT_EQ(handicap, "-12");
  EXPECT_EQ(differential, "  6.1") << "113 / 130 x (78 - 70.0 - 1) = 6.08";
  EXPECT_EQ(net, " 72") << "84 less 12";
  EXPECT_EQ(adjusted, "Adjusted Gross:     78");
  EXPECT_EQ(lowered, "Net Double Bogey Holes: 8 15  ");
  EXPECT_FALSE(club.wasPainted("Equitable Stroke Control"));

  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.TOTAL, 84) << "the strokes as typed";
  EXPECT_EQ(s.SCORE(8), 11);
  EXPECT_EQ(s.ADJGROSS, 78);
  EXPECT_EQ(s.PCC, 1);
  EXPECT_EQ(s.WHSDIFF.units(), 61);
  EXPECT_EQ(s.DIFFERENTIAL.units(), 122) << "the classic one beside it: 14 x 113 / 130";
  EXPECT_EQ(s.HCPINDEX.units(), -123);
  EXPECT_EQ(club.player(1).HCPINDEX.units(), 0) << "one round gives no index yet";
}

// Page one of the multi-page entry is the same description: the same
// figures, no notice.
TEST_F(WorldScoringTest, TheMultiPageEntryStoresTheSameFigures) {
  const RoundInput r = blowUp();
  club.term.key(key::Enter);  // page one
  club.typeHeader(r);
  for (int h = 1; h < 18; ++h) club.field(r.holes[static_cast<std::size_t>(h - 1)]);
  club.term.type(r.holes[17]).key(key::CtrlEnter);  // saved from hole 18
  club.startAdding(1);
  SCOMP(app);
  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.ADJGROSS, 78);
  EXPECT_EQ(s.WHSDIFF.units(), 61);
  EXPECT_FALSE(club.wasPainted("Equitable Stroke Control"));
}

// The classic rules show their notice and their figures, and the round
// keeps its World figures beside them, for a club that changes its rules.
TEST_F(WorldScoringTest, UnderTheClassicRulesTheNoticeComesAndTheWorldFiguresAreKept) {
  setRules(data::ControlRecord::ClassicRules);
  const RoundInput r = blowUp();
  club.typeHeader(r);
  club.typeHoles(r);
  club.term.key(key::Esc);  // the notice
  std::string handicap, differential, below;
  club.term.then([&] {
    const platform::Screen& s = club.con.screen();
    handicap = s.text(7, 76, 3);
    differential = s.text(18, 71, 5);
    below = s.text(19, 2, 78) + s.text(20, 2, 78);
  });
  club.typeStatistics(r);
  club.startAdding(1);
  SCOFE(app);

  EXPECT_TRUE(club.wasShown("Equitable Stroke Control"));
  EXPECT_EQ(handicap, "-14");
  EXPECT_EQ(differential, " 12.2");
  EXPECT_EQ(below, std::string(156, ' '));
  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.DIFFERENTIAL.units(), 122);
  EXPECT_EQ(s.ADJGROSS, 78);
  EXPECT_EQ(s.WHSDIFF.units(), 61);
}

// Twenty rounds of World differential 20.0 posted with an index of 20.0 but
// the newest, 12.0: 8.0 below, 1.0 off each. Their classic differentials are
// 30.0.
struct WorldTableTest : WorldScoringTest {
  void SetUp() override {
    WorldScoringTest::SetUp();
    for (int d = 0; d < 20; ++d) {
      club.addRound(1, club.daysAgo(d + 1), 90, 30.0, false, -20.0);
      app.SCO.ADJGROSS = 90;
      app.SCO.WHSDIFF = d == 0 ? 12.0 : 20.0;
      ASSERT_TRUE(app.SCORES.put(app.SCORES.pointer()));
    }
    app.filemgr.closeAll();
  }
};

TEST_F(WorldTableTest, TheScoreTableShowsTheWorldIndexDifferentialsAndNote) {
  std::string index, note, newest, average;
  club.term.then([&] {
    const platform::Screen& s = club.con.screen();
    index = s.text(3, 68, 5);
    note = s.text(6, 38, 40);
    newest = s.text(9, 28, 5);
    average = s.text(17, 71, 5);
  });
  club.term.key(key::Esc);
  app.scoringPlayer = 1;
  SCOTU(app);

  EXPECT_EQ(index, "-18.0") << "(11.0 + 7 x 19.0) / 8";
  EXPECT_EQ(note, "       " + std::string(rules::world::ExceptionalNote));
  EXPECT_EQ(newest, " 12.0");
  EXPECT_EQ(average, " 19.6");
}

TEST_F(WorldTableTest, TheHandicapPictureWorksTheWorldIndexOutInWords) {
  std::string header, working, why, marks;
  club.term.then([&] {
    const platform::Screen& s = club.con.screen();
    header = s.text(4, 53, 16);
    working = s.text(21, 4, 40);
    why = s.text(22, 4, 40);
    marks = s.text(18, 4, 70);
  });
  club.term.key(key::Esc);
  handicap::recalculatePlayer(app, 1);
  app.SCO.PLAYERNO = 1;
  SCOHPIC(app);

  EXPECT_EQ(header, "Low Index: -20.0");
  EXPECT_EQ(working, "Index = best 8 of the last 20 = 18.0    ");
  EXPECT_EQ(
      why,
      ("Exceptional: " + platform::date::format(club.daysAgo(1)) + " 1.0 off.").append(10, ' '));
  EXPECT_NE(marks.find('E'), std::string::npos) << marks;
  EXPECT_EQ(marks.find('T'), std::string::npos) << marks;
}

// Twenty rounds of 18.2 posted with an index of 12.0, one after he held
// 10.2: the soft cap makes 15.7, the hard cap 15.2.
TEST_F(WorldTableTest, TheHandicapPictureWritesTheCapOut) {
  club.addPlayer(2, "Nelson", "Byron");
  for (int d = 0; d < 20; ++d) {
    club.addRound(2, club.daysAgo(d + 1), 90, 30.0, false, d == 5 ? -10.2 : -12.0);
    app.SCO.ADJGROSS = 90;
    app.SCO.WHSDIFF = 18.2;
    ASSERT_TRUE(app.SCORES.put(app.SCORES.pointer()));
  }
  app.filemgr.closeAll();
  std::string working, why;
  club.term.then([&] {
    working = club.con.screen().text(21, 4, 36);
    why = club.con.screen().text(22, 4, 46);
  });
  club.term.key(key::Esc);
  handicap::recalculatePlayer(app, 2);
  app.SCO.PLAYERNO = 2;
  SCOHPIC(app);
  EXPECT_EQ(working, "Index = best 8 of the last 20 = 15.2");
  EXPECT_EQ(why, "Hard cap: held 5.0 over the low index of 10.2.");
}

}  // namespace
}  // namespace screens

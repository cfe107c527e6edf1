#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/recalc.h"
#include "platform/keys.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"

namespace screens {
namespace {

namespace key = platform::key;
using test::RoundInput;

// What page two takes for one hole: the fairway and green marks and the putts.
struct HoleStats {
  std::string fairway, green, putts;
};

struct MultiFormTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", -12.3);
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::kFourPar3s, 70.0, 130.0);
  }

  // Page one from the page menu: the header and the 18 holes; completing
  // hole 18 goes back to the menu, on page two.
  void typePageOne(const RoundInput& r) {
    club.term.key(key::Enter);
    club.typeHeader(r);
    club.typeHoles(r);
  }
  // Page two, opened from the menu: every hole's marks and putts; completing
  // the last putts saves.
  void typePageTwo(const std::vector<HoleStats>& holes) {
    club.term.key(key::Enter);
    for (const HoleStats& h : holes) {
      club.field(h.fairway);
      club.field(h.green);
      club.field(h.putts);
    }
  }
  // A posted round on the multi-page entry, for GLO.ACTION `action`.
  void enter(data::RecNo recno, std::uint8_t action) {
    club.startOn(recno, action);
    SCOMP(app);
  }
};

TEST_F(MultiFormTest, AFairwayMarkOnAParThreeIsBlankedAndNotCounted) {
  typePageOne(RoundInput{});
  club.term.key(key::Enter);  // page two
  club.field("y");            // hole 1, par 4
  club.field("");
  club.field("2");
  club.field("");  // hole 2, par 4
  club.field("");
  club.field("2");
  club.field("Y");  // hole 3, par 3: blanked, with the notice, which closes at once
  club.term.then([this] {
    const platform::Screen& s = club.con.screen();
    EXPECT_FALSE(club.onScreen("Drives In Fairway"));
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_EQ(s.cursorRow(), 15) << "on the green's mark of hole 3";
    EXPECT_EQ(s.cursorCol(), 24);
    EXPECT_EQ(s.text(14, 24, 1), " ");
    EXPECT_EQ(club.con.screen().text(20, 58, 3), "  1") << "one drive in the fairway";
    EXPECT_EQ(club.con.screen().text(20, 63, 5), "  7.1");
  });
  club.term.key(key::CtrlEnter);
  club.startAdding(1);
  SCOMP(app);

  EXPECT_TRUE(club.wasPainted("Drives In Fairway"));
  EXPECT_FALSE(club.wasShown("Drives In Fairway")) << "no key is read under the notice";
  EXPECT_TRUE(club.wasShown("PAGE 2"));
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  const data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.FAIRWAY(1).str(), "Y");
  EXPECT_EQ(s.FAIRWAY(3).str(), "");
  EXPECT_EQ(s.DIF, 1);
  EXPECT_DOUBLE_EQ(s.DIFPCT.value(), 7.1);  // 1 of 14
  EXPECT_EQ(s.TOTALPUTTS, 4);
  EXPECT_EQ(s.TOTAL, 72);
}

// The round is written when a page is left with Ctrl-Enter and the round
// differs from what it was; Esc back to the menu and out, or Ctrl-Esc, write
// nothing, and Esc out of the menu after a change asks first.
TEST_F(MultiFormTest, TheRoundIsWrittenOnlyAfterCtrlEnterOnAPage) {
  RoundInput r;
  club.term.key(key::Enter);
  club.typeHeader(r);
  for (int h = 1; h < 18; ++h) club.field("4");
  club.term.type("5").key(key::CtrlEnter);  // saved from hole 18 of page one
  club.startAdding(1);
  SCOMP(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTAL, 73);
  const data::RecNo posted = app.SCORES.pointer();

  // Page two alone, left with Ctrl-Enter: the round is rewritten.
  club.term.key(key::Down).key(key::Enter);
  club.field("y");
  club.term.key(key::CtrlEnter);
  enter(posted, data::action::Change);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  data::ScoreRecord s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.FAIRWAY(1).str(), "Y");
  EXPECT_EQ(s.DIF, 1);
  EXPECT_EQ(s.TOTAL, 73);
  EXPECT_EQ(club.roundsOf(1), 1);

  // Page one and the menu left with Esc, nothing changed: no question, nothing written.
  club.term.key(key::Enter).key(key::Esc).key(key::Esc);
  enter(posted, data::action::Change);
  EXPECT_EQ(app.GLO.ACTION, data::action::Change);
  EXPECT_FALSE(club.wasShown("-- CAUTION --"));

  // A change left with Ctrl-Esc from page two: nothing written.
  club.term.key(key::Down).key(key::Enter);
  club.field("");
  club.field("y");
  club.term.key(key::CtrlEsc);
  enter(posted, data::action::Change);
  EXPECT_EQ(app.GLO.ACTION, data::action::Change);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTALGIR, 0);

  // A change, then Esc twice: the question; abort keeps the round as it was.
  club.term.key(key::Down).key(key::Enter);
  club.field("");
  club.field("y");
  club.term.key(key::Esc).key(key::Esc).key(key::CtrlEsc);
  enter(posted, data::action::Change);
  EXPECT_TRUE(club.wasShown("-- CAUTION --"));
  EXPECT_EQ(app.GLO.ACTION, data::action::Change);
  s = club.round(1, club.day(12, 20));
  EXPECT_EQ(s.TOTALGIR, 0);
  EXPECT_EQ(s.DIF, 1);
  EXPECT_EQ(club.term.pending(), 0u);
}

TEST_F(MultiFormTest, ARoundThroughThePagesIsStoredAsTheSinglePageFormStoresIt) {
  RoundInput single;
  single.holes = {"4", "5", "3", "5", "3", "4", "4", "7", "4",
                  "4", "4", "2", "5", "4", "4", "3", "4", "5"};
  single.drives = "2";
  single.greens = "3";
  single.putts = "36";
  club.typeRound(single);
  club.startAdding(1);
  SCOFE(app);
  // Saving the round worked the player's index out again from his one round:
  // the paged round starts from the same index as the first.
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  app.PLA.HCPINDEX = -12.3;
  ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));

  RoundInput paged = single;
  paged.date = "12/21/26";
  typePageOne(paged);
  std::vector<HoleStats> stats(18, HoleStats{"", "", "2"});
  stats[0] = {"Y", "Y", "2"};
  stats[1] = {"Y", "Y", "2"};
  stats[3] = {"", "Y", "2"};
  typePageTwo(stats);
  club.startAdding(1);
  SCOMP(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);

  const data::ScoreRecord a = club.round(1, club.day(12, 20));
  data::ScoreRecord b = club.round(1, club.day(12, 21));
  EXPECT_DOUBLE_EQ(b.DIFFERENTIAL.value(), 3.5);
  EXPECT_EQ(b.DIF, 2);
  EXPECT_DOUBLE_EQ(b.DIFPCT.value(), 14.3);  // 2 of 14
  EXPECT_EQ(b.TOTALGIR, 3);
  EXPECT_EQ(b.TOTALPUTTS, 36);
  EXPECT_EQ(b.EAGLES, 1);
  EXPECT_EQ(b.DBLBOGEYS, 1);
  // The same record but for the date and the per-hole statistics.
  b.DATE = a.DATE;
  b.NEGDATE = a.NEGDATE;
  b.FAIRWAY = a.FAIRWAY;
  b.GIR = a.GIR;
  b.PUTTS = a.PUTTS;
  app.SCO = a;
  const std::string single_image = app.SCORES.image();
  app.SCO = b;
  EXPECT_EQ(app.SCORES.image(), single_image);
}

TEST_F(MultiFormTest, AWriteRefusedForItsKeyShowsTheErrorAndReturnsToTheMenu) {
  club.addRound(1, club.day(12, 20), 85, 15.0);
  const data::RecNo other = club.addRound(1, club.day(12, 18), 90, 20.0);
  club.term.key(key::Enter);
  club.field("12/20/26");
  club.term.key(key::CtrlEnter);
  club.term.then(
      [this] { EXPECT_NE(club.screen().find("CREATES DUPLICATE KEY"), std::string::npos); });
  club.term.key(key::Esc);  // the message box; then the menu
  club.term.then(
      [this] { EXPECT_NE(club.row(14).find("Drives, GIR, Putts Stats"), std::string::npos); });
  club.term.key(key::CtrlEsc);
  enter(other, data::action::Change);
  EXPECT_EQ(app.GLO.ACTION, data::action::Change);
  EXPECT_EQ(club.round(1, club.day(12, 18)).TOTAL, 90);
  EXPECT_EQ(club.round(1, club.day(12, 20)).TOTAL, 85);
}

TEST_F(MultiFormTest, DeleteShowsPageOneAndRemovesTheRoundOnEnter) {
  const data::RecNo r = club.addRound(1, club.day(12, 1), 80, 9.0);
  club.term.then([this] { EXPECT_EQ(club.con.screen().text(3, 25, 21), "Press ENTER to DELETE"); });
  club.term.key(key::Enter);
  enter(r, data::action::Delete);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(club.roundsOf(1), 0);
}

// The save works the player's index out in the round's own transaction, as
// the single-page form does: once the entry returns, the stored index is
// the one his rounds give, before any table recalculates him.
TEST_F(MultiFormTest, TheSaveStoresTheIndexTheNewRoundMakes) {
  for (int i = 1; i <= 4; ++i) club.addRound(1, club.daysAgo(10 + i), 95, 25.0);
  club.term.key(key::Enter);
  club.typeHeader(RoundInput{});
  for (int h = 1; h < 18; ++h) club.field("4");
  club.term.type("4").key(key::CtrlEnter);
  club.startAdding(1);
  SCOMP(app);
  ASSERT_EQ(app.GLO.ACTION, data::action::Done);
  const data::PlayerRecord stored = club.player(1);
  EXPECT_NE(stored.HCPINDEX.value(), -12.3) << "five rounds make a new index";
  data::Transaction check(app.club());
  handicap::recalculatePlayer(app, 1);
  EXPECT_EQ(club.player(1).HCPINDEX.value(), stored.HCPINDEX.value());
  EXPECT_EQ(club.player(1).TRENDINDEX.value(), stored.TRENDINDEX.value());
}

}  // namespace
}  // namespace screens

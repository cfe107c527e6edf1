#include <gtest/gtest.h>

#include <string>

#include "handicap/index.h"
#include "platform/keys.h"
#include "rules/classic.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"

namespace screens {
namespace {

namespace key = platform::key;
using test::RoundInput;

struct ScoreTableTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;
  std::string screen;  // the rows of the screen at the moment `look` was scripted

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", -12.3);
    club.addPlayer(2, "Snead", "Sam", -8.0);
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::parsOf(4), 70.0, 113.0);
  }
  void look() {
    club.term.then([this] { screen = club.screen(); });
  }
  std::string row(int r) const {
    std::size_t from = 0;
    for (int i = 1; i < r; ++i) from = screen.find('\n', from) + 1;
    return screen.substr(from, screen.find('\n', from) - from);
  }
  // Chooses a player on the header and goes to his list.
  void choose(std::int16_t player) { club.field(std::to_string(player)); }
};

TEST_F(ScoreTableTest, ListsThePlayersRoundsNewestFirstWithEveryColumn) {
  club.addResort(2, "Seaside Links");
  club.addCourse(2, 1, test::kFourPar3s, 72.0, 113.0);
  club.addRound(1, club.day(5, 1), 90, 20.0);
  app.SCORES.clear();
  app.SCO.PLAYERNO = 1;
  app.SCO.RESORTNO = 2;
  app.SCO.COURSENO = 1;
  app.SCO.DATE = club.day(6, 2);
  app.SCO.NEGDATE = -app.SCO.DATE;
  app.SCO.TOURNEY = 1;
  app.SCO.OUT = 41;
  app.SCO.IN = 38;
  app.SCO.TOTAL = 79;
  app.SCO.DIFFERENTIAL = 7.0;
  app.SCO.TOTALPUTTS = 31;
  app.SCO.TOTALGIR = 9;
  app.SCO.DIF = 7;
  app.SCO.PAR3HOLES = 4;
  ASSERT_TRUE(app.SCORES.add());
  club.addRound(2, club.day(7, 1), 99, 29.0);

  choose(1);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);

  EXPECT_EQ(row(8).substr(2, 76),
            "T Date     Fr9 Bk9 Tot18  SDif Putt  GIR%  DIF% Resort Played               ");
  EXPECT_EQ(row(9).substr(2, 76),
            "T 06/02/26  41  38    79   7.0   31  50.0  50.0 Seaside Links               ");
  EXPECT_EQ(row(10).substr(2, 76),
            "  05/01/26   0   0    90  20.0    0   0.0   0.0 Pine Valley Club            ");
  EXPECT_EQ(row(11).substr(2, 76), std::string(76, ' '))
      << "the other player's round is not listed";
  EXPECT_EQ(row(17).substr(3, 35), "Total Rounds Played:              2");
  EXPECT_EQ(row(20).substr(33, 5), " 84.5");
  EXPECT_EQ(row(17).substr(70, 5), " 13.5");
  EXPECT_EQ(row(3).substr(3, 10), "Hogan, Ben");
  EXPECT_EQ(row(4).substr(3, 16), "12 Fairway Drive");
  EXPECT_NE(row(25).find("F5=Lookup"), std::string::npos);
  EXPECT_NE(row(25).find("Esc=Exit"), std::string::npos);
}

TEST_F(ScoreTableTest, APostedRoundRecalculatesThePlayerAndTheHeaderShowsIt) {
  // 18 ordinary rounds and one good tournament round within the year; the
  // 20th, posted here, is a second good tournament round.
  for (int i = 1; i <= 18; ++i) club.addRound(1, club.daysAgo(10 + i), 95, 25.0);
  club.addRound(1, club.daysAgo(5), 80, 10.0, true);
  app.CONTROL.clear();
  app.CON.ROUNDSREQ = 20;
  app.CON.SCORESUSED = 10;
  app.CON.PERCENT = 96.0;
  ASSERT_TRUE(app.CONTROL.add());

  choose(1);
  club.term.key(key::Ins);
  RoundInput r;
  r.date = "12/22/26";
  club.typeHeader(r);
  club.term.key(key::alt('y'));
  club.field("");    // hole 1 at 0: the total alone
  club.field("81");  // differential 11.0
  club.typeStatistics(r);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);

  // Lowest ten of twenty: 10.0, 11.0 and eight of 25.0, 22.1 x 0.96 = 21.2;
  // the two tournament rounds bring it down to (10.0 + 11.0) / 2 + 3.0.
  const data::PlayerRecord p = club.player(1);
  EXPECT_DOUBLE_EQ(p.HCPINDEX.value(), -13.5);
  EXPECT_DOUBLE_EQ(p.TRENDINDEX.value(), -21.2);
  EXPECT_EQ(p.REDUCED, 1);
  EXPECT_EQ(row(3).substr(67, 5), "-13.5");
  EXPECT_EQ(row(4).substr(67, 5), "-21.2");
  EXPECT_EQ(row(6).substr(37, 40), std::string(11, ' ') + rules::classic::ReducedNote);
  EXPECT_EQ(row(9).substr(2, 11), "T 12/22/26 ");
  EXPECT_EQ(row(17).substr(3, 35), "Total Rounds Played:             20");
  const data::ScoreRecord posted = club.round(1, club.day(12, 22));
  // Posted with the index of the player as chosen: nine lowest of nineteen,
  // 23.33 x 0.96.
  EXPECT_DOUBLE_EQ(posted.HCPINDEX.value(), -22.4);
  EXPECT_EQ(posted.TOURNEY, 1);
}

TEST_F(ScoreTableTest, APlayerWithoutSexKeepsHisIndexAndTheNoteLineSaysWhy) {
  club.addPlayer(3, "Other", "Tool", -7.7, "");
  for (int i = 1; i <= 5; ++i) club.addRound(3, club.daysAgo(i), 90, 20.0);
  choose(3);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_DOUBLE_EQ(club.player(3).HCPINDEX.value(), -7.7);
  EXPECT_EQ(row(3).substr(67, 5), " -7.7");
  EXPECT_EQ(row(6).substr(37, 40), std::string(4, ' ') + rules::classic::IndexLeftNote);

  // A player with a sex has no such note.
  club.addRound(1, club.daysAgo(1), 90, 20.0);
  choose(1);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(row(6).substr(37, 40), std::string(40, ' '));
}

TEST_F(ScoreTableTest, OpensOnTheLastPlayerChosen) {
  club.addRound(2, club.day(7, 1), 99, 29.0);
  choose(2);
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(app.scoringPlayer, 2);

  look();
  club.term.key(key::Esc);
  SCOTU(app);
  EXPECT_EQ(row(2).substr(74, 3), "  2");
  EXPECT_EQ(row(3).substr(3, 10), "Snead, Sam");
  EXPECT_EQ(row(9).substr(2, 11), "  07/01/26 ");
}

TEST_F(ScoreTableTest, AFreshApplicationOpensWithoutAPlayer) {
  club.addRound(2, club.day(7, 1), 99, 29.0);
  choose(2);
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(app.scoringPlayer, 2);
  app.filemgr.closeAll();

  data::App fresh(club.con, club.dir);
  data::C_FILMGR(fresh, 0, 0);
  look();
  club.term.key(key::Esc);
  SCOTU(fresh);
  fresh.filemgr.closeAll();
  EXPECT_EQ(row(2).substr(74, 3), "  0");
  EXPECT_EQ(row(3).substr(3, 10), std::string(10, ' '));
}

TEST_F(ScoreTableTest, TheIndexesAndNoteAreClearedWhenTheTableOpensWithoutAPlayer) {
  app.GLO.NEWINDEX = -9.9;
  app.GLO.NEWTRENDINDEX = -8.8;
  app.X_T.NOTE = "old note";
  look();
  club.term.key(key::Esc);
  SCOTU(app);
  EXPECT_EQ(row(3).substr(67, 5), "  0.0");
  EXPECT_EQ(row(4).substr(67, 5), "  0.0");
  EXPECT_EQ(app.X_T.NOTE.str(), "");
}

TEST_F(ScoreTableTest, AnUnknownPlayerNumberOpensThePlayerLookup) {
  club.addRound(2, club.day(7, 1), 99, 29.0);
  club.field("7");                           // no player 7: the player table, by name
  club.term.key(key::Down).key(key::Enter);  // Snead
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_TRUE(club.wasShown("Player Table"));
  EXPECT_EQ(row(3).substr(3, 10), "Snead, Sam");
  EXPECT_EQ(app.scoringPlayer, 2);
}

// Player 1234 is typed in full, and the table's header, the score form and
// the handicap picture show his number whole; his ZIP code without its
// extension shows without the hyphen.
TEST_F(ScoreTableTest, AFourDigitPlayerNumberIsTypedAndShownWhole) {
  club.addPlayer(1234, "Oneill", "Pat", -5.0);
  app.PLA.ZIP = "28150-    ";
  ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
  club.addRound(1234, club.day(7, 1), 90, 20.0);
  std::string form, picture;
  choose(1234);
  look();
  club.term.key(key::Ins).then([this, &form] { form = club.con.screen().text(2, 63, 18); });
  club.term.key(key::Esc);
  club.term.key(key::alt('g')).then([this, &picture] {
    picture = club.con.screen().text(3, 4, 19);
  });
  club.term.key(key::Esc).key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(club.term.beeps(), 0);
  EXPECT_EQ(app.scoringPlayer, 1234);
  EXPECT_EQ(row(2).substr(59, 18), "Player Number:1234");
  EXPECT_EQ(row(3).substr(3, 11), "Oneill, Pat");
  EXPECT_EQ(row(6).substr(3, 32), "Greenville       SC  28150      ");
  EXPECT_EQ(form, "Player Number:1234");
  EXPECT_EQ(picture, "Player Number:1234 ");
}

TEST_F(ScoreTableTest, APlayerWithoutRoundsGetsTheFormAtOnce) {
  choose(2);
  club.typeRound(RoundInput{});
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(club.roundsOf(2), 1);
  EXPECT_EQ(row(9).substr(2, 11), "  12/20/26 ");
  EXPECT_EQ(row(17).substr(3, 35), "Total Rounds Played:              1");
}

TEST_F(ScoreTableTest, TheAveragesFollowAChangeAndADelete) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.addRound(1, club.day(6, 1), 80, 10.0);
  choose(1);
  // Change the newest round's total from 80 to 70.
  club.term.key(key::Enter);
  club.field("");
  club.field("");
  club.field("");
  club.field("");
  club.field("70");
  club.term.key(key::CtrlEnter);
  std::string afterChange;
  club.term.then([&] { afterChange = club.con.screen().text(20, 34, 5); });
  club.term.key(key::Down).key(key::Del).key(key::Enter);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(afterChange, " 80.0");
  EXPECT_EQ(row(17).substr(3, 35), "Total Rounds Played:              1");
  EXPECT_EQ(row(20).substr(33, 5), " 70.0");
  EXPECT_EQ(row(17).substr(70, 5), "  0.0");
  EXPECT_EQ(club.roundsOf(1), 1);
}

TEST_F(ScoreTableTest, EscInTheListReturnsToThePlayerNumber) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.addRound(2, club.day(7, 1), 99, 29.0);
  choose(1);
  club.term.key(key::Esc);
  choose(2);
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(row(3).substr(3, 10), "Snead, Sam");
  EXPECT_EQ(row(9).substr(2, 11), "  07/01/26 ");
}

TEST_F(ScoreTableTest, F5InTheListOpensThePlayerLookup) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.addRound(2, club.day(7, 1), 99, 29.0);
  choose(1);
  club.term.key(key::F5);
  club.term.key(key::Down).key(key::Enter);  // Snead, after Hogan by name
  look();
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(row(3).substr(3, 10), "Snead, Sam");
  EXPECT_EQ(row(9).substr(2, 11), "  07/01/26 ");
  EXPECT_EQ(app.scoringPlayer, 2);
}

TEST_F(ScoreTableTest, APlayerIsRecalculatedEvenWhenTheFormIsLeftWithoutWriting) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  choose(1);
  club.term.key(key::Ins);
  club.term.then([this] {
    // Meanwhile the stored index goes astray.
    data::PlayerRecord keep = app.PLA;
    app.PLA.NUMBER = 1;
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    app.PLA.HCPINDEX = -30.0;
    ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
    app.PLA = keep;
  });
  club.term.key(key::Esc);  // nothing typed: the form is left at once
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_DOUBLE_EQ(club.player(1).HCPINDEX.value(), 0.0) << "one round gives no index";
  EXPECT_EQ(club.roundsOf(1), 1);
}

}  // namespace
}  // namespace screens

// Two copies of the program posting rounds in one club: a round is never
// stored for a player the other copy deleted, a round the other copy deleted
// while it was being changed does not stop the program, and the score
// table's averages show the other copy's rounds.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "screens/players.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"
#include "support/second_copy.h"

namespace screens {
namespace {

namespace key = platform::key;
using test::RoundInput;

struct TwoCopiesTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;
  testsupport::SecondCopy other{club.dir};

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", -12.3);
    club.addPlayer(12, "Adams", "Al", -8.0);
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::parsOf(4), 70.0, 113.0);
  }
  // The other copy deletes Adams, the first of its player table, and his
  // rounds: no key waits meanwhile, which would stop the deletion.
  void otherDeletesAdams() {
    other.term.key(key::Del).key(key::Enter).pause(1).key(key::Esc);
    screens::PLATU(other.app);
  }
  std::string roundsPlayed() { return club.row(17).substr(3, 35); }
};

struct PlayerDeletedTest;

struct FormCase {
  const char* name;
  void (*table)(data::App&);
  void (*type)(PlayerDeletedTest&);  // the round, up to its save
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

struct PlayerDeletedTest : TwoCopiesTest, ::testing::WithParamInterface<FormCase> {};

// Copy 1 has the score form open for player 12 when copy 2 deletes him with
// his rounds: copy 1's save refuses the round with a message, stores
// nothing, and leaves the form as typed until the user gives it up.
TEST_P(PlayerDeletedTest, NoRoundIsStoredForAPlayerDeletedMeanwhile) {
  club.addRound(12, club.day(5, 1), 90, 20.0);
  club.field("12");
  club.term.key(key::Ins);
  GetParam().type(*this);
  club.term.key(key::CtrlEsc).key(key::CtrlEsc);  // the round and the table given up
  GetParam().table(app);
  EXPECT_TRUE(club.wasShown("Player 12 is no longer on file: another"));
  EXPECT_TRUE(club.wasShown("station has deleted him.  The round cannot be posted."));
  EXPECT_EQ(club.roundsOf(12), 0) << "no round without its player";
  app.PLA.NUMBER = 12;
  EXPECT_FALSE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PlayerDeletedTest,
    ::testing::Values(
        FormCase{"SinglePage", SCOTU,
                 [](PlayerDeletedTest& copies) {
                   copies.club.typeHeader(RoundInput{});
                   copies.club.typeHoles(RoundInput{});
                   copies.club.term.then([&copies] { copies.otherDeletesAdams(); });
                   // Saved and refused; the box closes, and Esc asks about the typed round.
                   copies.club.term.key(key::CtrlEnter).key(key::Enter).key(key::CtrlEsc);
                 }},
        FormCase{"MultiPage", SCOTUMF,
                 [](PlayerDeletedTest& copies) {
                   copies.club.term.key(key::Enter);
                   copies.club.typeHeader(RoundInput{});
                   for (int h = 1; h < 18; ++h) copies.club.field("4");
                   copies.club.term.then([&copies] { copies.otherDeletesAdams(); });
                   // Saved from hole 18 and refused; the box closes on the page menu.
                   copies.club.term.type("4").key(key::CtrlEnter).key(key::Enter);
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

struct RoundDeletedCase {
  const char* name;
  int answer;  // the key in the box
  int rounds;  // the player's rounds afterwards
};

void PrintTo(const RoundDeletedCase& c, std::ostream* os) {
  *os << c.name;
}

struct RoundDeletedTest : TwoCopiesTest, ::testing::WithParamInterface<RoundDeletedCase> {};

// Copy 1 changes the total of the newest round while copy 2 deletes that
// round: copy 1's save says so, and stores the typed round as a new one or
// gives it up; the table goes on either way.
TEST_P(RoundDeletedTest, ARoundDeletedWhileBeingChangedIsPostedAsNewOrGivenUp) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.addRound(1, club.day(6, 1), 80, 10.0);
  club.field("1");
  club.term.key(key::Enter).then([this] {
    other.term.type("1").key(key::Enter).key(key::Del).key(key::Enter).key(key::CtrlEsc);
    SCOTU(other.app);
  });
  for (int i = 0; i < 4; ++i) club.field("");  // to hole 1: the total alone
  club.field("70");
  club.term.key(key::CtrlEnter);
  bool asked = false;
  club.term.then([&] { asked = club.onScreen("-- DELETED BY ANOTHER STATION --"); });
  club.term.key(GetParam().answer);
  std::string played;
  club.term.then([&] { played = roundsPlayed(); });
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(club.roundsOf(1), GetParam().rounds);
  EXPECT_EQ(played, "Total Rounds Played:              " + std::to_string(GetParam().rounds));
  if (GetParam().rounds == 2) {
    EXPECT_EQ(club.round(1, club.day(6, 1)).TOTAL, 70);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, RoundDeletedTest,
                         ::testing::Values(RoundDeletedCase{"PostedAsNew", key::CtrlEnter, 2},
                                           RoundDeletedCase{"GivenUp", key::CtrlEsc, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct Return {
  const char* name;
  void (*keys)(test::ScoreClub&);  // back on the list after the other copy posted
};

void PrintTo(const Return& r, std::ostream* os) {
  *os << r.name;
}

struct PanelTest : TwoCopiesTest, ::testing::WithParamInterface<Return> {};

// The averages are read again on every return from a form and every choice
// of a player, the same one too: a round the other copy posted counts.
TEST_P(PanelTest, TheAveragesCountTheRoundsTheOtherCopyPosted) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.field("1");
  club.term.then([this] {
    data::App& b = other.app;
    b.SCORES.clear();
    b.SCO.PLAYERNO = 1;
    b.SCO.RESORTNO = 1;
    b.SCO.COURSENO = 1;
    b.SCO.DATE = club.day(6, 1);
    b.SCO.NEGDATE = -b.SCO.DATE;
    b.SCO.TOTAL = 80;
    b.SCO.DIFFERENTIAL = 10.0;
    ASSERT_TRUE(b.SCORES.add());
  });
  GetParam().keys(club);
  std::string played, average;
  club.term.then([&] {
    played = roundsPlayed();
    average = club.row(20).substr(33, 5);
  });
  club.term.key(key::CtrlEsc);
  SCOTU(app);
  EXPECT_EQ(played, "Total Rounds Played:              2");
  EXPECT_EQ(average, " 85.0");
}

INSTANTIATE_TEST_SUITE_P(Returns, PanelTest,
                         ::testing::Values(Return{"TheSamePlayerChosenAgain",
                                                  [](test::ScoreClub& c) {
                                                    c.term.key(key::Esc);
                                                    c.field("");
                                                  }},
                                           Return{"AFormLeftWithoutWriting",
                                                  [](test::ScoreClub& c) {
                                                    c.term.key(key::Ins).key(key::Esc);
                                                  }}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ReloadCase {
  const char* name;
  void (*table)(data::App&);
  void (*change)(test::ScoreClub&);  // types a total of 70 and saves, up to the box
  void (*look)(test::ScoreClub&);    // from the box's Reload to the form showing the round
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
  *os << c.name;
}

struct ReloadTest : TwoCopiesTest, ::testing::WithParamInterface<ReloadCase> {};

// Copy 2 changes the total of the round copy 1 is changing: copy 1's save
// asks, and Reload shows the round with copy 2's total and the figures that
// follow from it; copy 1's typing is lost, copy 2's round stays.
TEST_P(ReloadTest, AChangedRoundReloadsWithTheOtherCopysFigures) {
  club.addRound(1, club.day(5, 1), 90, 20.0);
  club.addRound(1, club.day(6, 1), 80, 10.0);
  club.field("1");
  club.term.key(key::Enter).then([this] {
    data::App& b = other.app;
    b.SCO.PLAYERNO = 1;
    b.SCO.NEGDATE = -club.day(6, 1);
    b.SCO.RESORTNO = 1;
    b.SCO.COURSENO = 1;
    ASSERT_TRUE(b.SCORES.get(data::ScoreRecord::DATEKEY));
    b.SCO.TOTAL = 75;
    b.SCO.DIFFERENTIAL = 5.0;
    ASSERT_TRUE(b.SCORES.put(b.SCORES.pointer()));
  });
  GetParam().change(club);
  bool asked = false;
  club.term.then([&] { asked = club.onScreen("-- CHANGED BY ANOTHER STATION --"); });
  club.term.key(key::Down).key(key::Enter);
  GetParam().look(club);
  std::string total, differential;
  club.term.then([&] {
    total = club.con.screen().text(17, 58, 3);
    differential = club.con.screen().text(18, 71, 5);
  });
  club.term.key(key::Esc).key(key::Esc).key(key::CtrlEsc);
  GetParam().table(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(total, " 75");
  EXPECT_EQ(differential, "  5.0");
  EXPECT_FALSE(club.wasShown("-- CAUTION --")) << "the reloaded round counts as unchanged";
  EXPECT_EQ(club.round(1, club.day(6, 1)).TOTAL, 75);
  EXPECT_EQ(club.roundsOf(1), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReloadTest,
    ::testing::Values(ReloadCase{"SinglePage", SCOTU,
                                 [](test::ScoreClub& c) {
                                   for (int i = 0; i < 4; ++i) c.field("");
                                   c.field("70");
                                   c.term.key(key::CtrlEnter);
                                 },
                                 [](test::ScoreClub&) {}},
                      ReloadCase{"MultiPage", SCOTUMF,
                                 [](test::ScoreClub& c) {
                                   c.term.key(key::Enter);  // page one
                                   for (int i = 0; i < 4; ++i) c.field("");
                                   c.field("70");  // the round complete: back on the menu
                                   c.term.key(key::Enter).key(key::CtrlEnter);  // saved on page two
                                 },
                                 [](test::ScoreClub& c) {
                                   c.term.key(key::Up).key(key::Enter);  // page one again
                                 }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace screens

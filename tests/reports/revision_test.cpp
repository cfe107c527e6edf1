// The revision run over every player, its progress window and its list, and
// the question the handicap cards and the summary listing ask first.
#include "reports/revision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/saving.h"
#include "handicap/recalc.h"
#include "reports/player_table.h"
#include "reports/report_club.h"
#include "support/second_copy.h"

namespace reports {
namespace {

namespace key = platform::key;

// The progress window's frame starts at row 8, column 19.
constexpr int Top = 8, Left = 19;

// Three players on a home course of slope 130, control record 20 / 10 / 96:
// Palmer with five rounds and an index stored before them, Nicklaus whose
// stored figures are his figures, Hogan with an old index and no rounds.
struct RevisionTest : ::testing::Test, test::ReportClub {
  RevisionTest() {
    addResort(1, "Pine Valley");
    addCourse(1, 1, "Championship", "Blue", 130);
    app.CONTROL.clear();
    app.CON.ROUNDSREQ = 20;
    app.CON.SCORESUSED = 10;
    app.CON.PERCENT = 96.0;
    EXPECT_TRUE(app.CONTROL.add());
    palmer = player(1, "Palmer", "Arnold", -10.0);
    for (double d : {20.0, 14.0, 18.0, 22.0, 16.0}) addPosted(1, {d, static_cast<int>(d)});
    nicklaus = player(2, "Nicklaus", "Jack", 0);
    for (double d : {8.0, 9.0, 7.0, 10.0, 11.0}) addPosted(2, {d, static_cast<int>(d)});
    handicap::recalculatePlayer(app, 2);
    hogan = player(3, "Hogan", "Ben", -5.0);
    app.releaseReads();
  }

  data::RecNo player(std::int16_t number, const char* last, const char* first, double index) {
    const data::RecNo r = add({.number = number, .last = last, .first = first, .index = index});
    app.PLA.SEX = "M";
    app.PLA.HOMERESORT = 1;
    app.PLA.HOMECOURSE = 1;
    EXPECT_TRUE(app.PLAYER.put(r));
    return r;
  }

  data::PlayerRecord stored(data::RecNo r) {
    EXPECT_TRUE(app.PLAYER.get(r));
    return app.PLA;
  }

  std::string window(int row) { return con.screen().text(Top + row - 1, Left + 1, 41); }
  std::string shownAtEnd;  // the window's rows 4 to 9 when the run ended

  // Runs REVISE: the key that closes the window, then Esc on the routing.
  // The run reads what was typed while it works, so the pause keeps them for
  // the window.
  void revise() {
    term.pause(1).then([this] {
      for (int row = 4; row <= 9; ++row) shownAtEnd += window(row) + "\n";
    });
    term.key(key::Enter);
    answerRoutingWithEsc();
    REVISE(app);
  }

  data::RecNo palmer = 0, nicklaus = 0, hogan = 0;
};

TEST_F(RevisionTest, RevisesEveryPlayerAsTheScoreTableDoesAndListsWhatChanged) {
  const data::PlayerRecord before = stored(nicklaus);
  revise();
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_NE(shownAtEnd.find("Player 3 of 3"), std::string::npos) << shownAtEnd;
  EXPECT_NE(shownAtEnd.find(std::string(20, '\xB2')), std::string::npos) << shownAtEnd;
  EXPECT_NE(shownAtEnd.find("3 of 3 players revised"), std::string::npos) << shownAtEnd;

  // 14.0 x 0.96 = 13.44: -13.4, on slope 130 a course handicap of -15.
  const data::PlayerRecord p = stored(palmer);
  EXPECT_EQ(p.HCPINDEX.units(), -134);
  EXPECT_EQ(p.COURSEHCP.units(), -15);
  EXPECT_EQ(stored(hogan).HCPINDEX.units(), 0);
  EXPECT_EQ(app.PLAYER.image(), (app.PLA = before, app.PLAYER.image())) << "Nicklaus as he was";

  EXPECT_TRUE(routed);
  const auto page = pages().at(0);
  EXPECT_EQ(page.at(0), std::string(29, ' ') + "Handicap Revision List");
  EXPECT_EQ(page.at(1), std::string(32, ' ') + "Run of 12/22/26");
  EXPECT_EQ(page.at(3),
            std::string(28, ' ') + "USGA Index   Trend Index  Home HCP Trend HCP Reduced");
  EXPECT_EQ(page.at(4),
            "Num  Player                   Old   New    Old   New  Old New  Old New  Old New");
  EXPECT_EQ(page.at(6),
            "   1 Palmer, Arnold         -10.0 -13.4    0.0   0.0    0 -15    0   0  No  No");
  EXPECT_EQ(page.at(7),
            "   3 Hogan, Ben              -5.0   0.0    0.0   0.0    0   0    0   0  No  No");
  EXPECT_EQ(page.at(8), "");
  EXPECT_EQ(page.at(9), "Players revised: 3 of 3" + std::string(12, ' ') + "Figures changed: 2");
  EXPECT_EQ(page.size(), 6u + 52u + 2u);
  EXPECT_EQ(page.back().substr(71), "Page:   1");
}

// Printed as golfers read them, the list's indexes and course handicaps
// lose the stored minus in the same columns.
TEST_F(RevisionTest, AsGolfersReadThemTheListPrintsIndexesWithoutTheStoredMinus) {
  ASSERT_TRUE(app.CONTROL.get(data::RecNo{1}));
  app.CON.PRINTEDINDEX = data::ControlRecord::AsGolfersRead;
  ASSERT_TRUE(app.CONTROL.put(1));
  revise();
  EXPECT_TRUE(routed);
  const auto page = pages().at(0);
  EXPECT_EQ(page.at(6),
            "   1 Palmer, Arnold          10.0  13.4    0.0   0.0    0  15    0   0  No  No");
  EXPECT_EQ(page.at(7),
            "   3 Hogan, Ben               5.0   0.0    0.0   0.0    0   0    0   0  No  No");
}

TEST_F(RevisionTest, EscStopsBetweenPlayersAndEachIsRevisedWholeOrNotAtAll) {
  const data::PlayerRecord before = stored(hogan);
  term.key(key::Esc);  // read after the first player
  revise();
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_NE(shownAtEnd.find("Stopped: 1 of 3 players revised"), std::string::npos) << shownAtEnd;
  const data::PlayerRecord p = stored(palmer);
  EXPECT_EQ(p.HCPINDEX.units(), -134);
  EXPECT_EQ(p.COURSEHCP.units(), -15);
  EXPECT_EQ(stored(hogan).HCPINDEX.units(), -50);
  EXPECT_EQ(app.PLAYER.image(), (app.PLA = before, app.PLAYER.image())) << "Hogan untouched";
  EXPECT_NE(report.find("   1 Palmer, Arnold"), std::string::npos);
  EXPECT_EQ(report.find("Hogan"), std::string::npos);
  EXPECT_NE(report.find("Players revised: 1 of 3"), std::string::npos);
  EXPECT_NE(report.find("Stopped before the end"), std::string::npos);
}

// Between two players the run holds no file: a second copy posts a round for
// Hogan and saves it with his figures, and the run then revises him with it.
TEST_F(RevisionTest, ASecondCopySavesBetweenPlayersAndTheRunGoesOnWithItsSave) {
  testsupport::SecondCopy other(dir);
  data::Saved saved = data::Saved::Abandoned;
  term.then([&] {
    saved = data::atomically(other.app, [&] {
      other.app.SCORES.clear();
      other.app.SCO.PLAYERNO = 3;
      other.app.SCO.RESORTNO = 1;
      other.app.SCO.COURSENO = 1;
      other.app.SCO.DATE = clock.today();
      other.app.SCO.NEGDATE = -clock.today();
      other.app.SCO.TOURNEY = 1;
      other.app.SCO.DIFFERENTIAL = 3.0;
      if (!other.app.SCORES.add()) return false;
      other.app.PLA.NUMBER = 3;
      other.app.PLAYER.get(data::PlayerRecord::NUMBERKEY);
      other.app.PLA.FIRSTNAME = "Benjamin";
      return other.app.PLAYER.put(other.app.PLAYER.pointer());
    });
  });
  revise();
  EXPECT_EQ(saved, data::Saved::Done);
  EXPECT_EQ(term.pending(), 0u);
  const data::PlayerRecord h = stored(hogan);
  EXPECT_EQ(h.FIRSTNAME.str(), "Benjamin") << "the other copy's save is kept";
  EXPECT_EQ(h.HCPINDEX.units(), 0);
  EXPECT_NE(report.find("   3 Hogan, Ben"), std::string::npos) << report;
}

// A club of many players whose figures are all current, none saved by the
// run: a second copy's save gets through while the run checks them, and Esc
// typed meanwhile stops it before the end.
struct CurrentClubTest : ::testing::Test, test::ReportClub {
  static constexpr int Players = 1200;
  CurrentClubTest() {
    data::Transaction tx(app.club());
    addNumbered(Players, "Player");
    tx.commit();
    app.releaseReads();
  }
};

TEST_F(CurrentClubTest, ASecondCopySavesWhileTheRunChecksAndEscStopsIt) {
  testsupport::SecondCopy other(dir);
  data::Saved saved = data::Saved::Abandoned;
  term.then([&] {
    saved = data::atomically(other.app, [&] {
      other.app.PLA.NUMBER = Players;
      if (!other.app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) return false;
      other.app.PLA.CITY = "Shelby";
      return other.app.PLAYER.put(other.app.PLAYER.pointer());
    });
  });
  term.key(key::Esc);
  term.pause(1).key(key::Enter);  // closes the run's window
  const Revision run = reviseHandicaps(app);
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(saved, data::Saved::Done);
  EXPECT_TRUE(run.stopped);
  EXPECT_GT(run.revised, 0);
  EXPECT_LT(run.revised, Players);
  EXPECT_TRUE(run.changed.empty());
  app.PLA.NUMBER = Players;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.CITY.str(), "Shelby");
}

// Alt-F3 and Alt-F5 in the player report table, with Hogan tagged.
struct OfferTest : RevisionTest {
  void tagHoganAndPrint(int altKey) {
    term.type("ho").pause(600).key(key::GreyPlus).key(key::altF(altKey));
  }
  void makeHoganStale() {
    app.PLA = stored(hogan);
    app.PLA.HCPINDEX = -5.0;
    EXPECT_TRUE(app.PLAYER.put(hogan));
    app.releaseReads();
  }
};

TEST_F(OfferTest, TheCardsAndTheSummaryListingOfferTheRunFirstYesByDefault) {
  struct Case {
    int altKey;
    bool yes;
  };
  for (const Case c : {Case{3, true}, Case{5, true}, Case{3, false}, Case{5, false}}) {
    SCOPED_TRACE(std::to_string(c.altKey) + (c.yes ? " yes" : " no"));
    makeHoganStale();
    std::string question;
    tagHoganAndPrint(c.altKey);
    term.then([&] { question = con.screen().text(11); });
    if (c.yes) {
      term.key(key::Enter);           // Yes, highlighted first
      term.pause(1).key(key::Enter);  // closes the run's window
      answerRoutingWithEsc();         // the revision list
    } else {
      term.type("n");
    }
    answerRoutingWithEsc();  // the report
    term.key(key::Esc);
    SCORPMEM(app);
    EXPECT_NE(question.find("Some handicaps are out of date. Revise them first?"),
              std::string::npos)
        << question;
    EXPECT_EQ(term.pending(), 0u);
    EXPECT_EQ(stored(hogan).HCPINDEX.units(), c.yes ? 0 : -50);
    EXPECT_EQ(report.find("-5.0") != std::string::npos, !c.yes) << report;
  }
  // Figures up to date: the report asks nothing.
  handicap::recalculatePlayer(app, 3);
  tagHoganAndPrint(5);
  answerRoutingWithEsc();
  term.key(key::Esc);
  SCORPMEM(app);
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_TRUE(routed);
}

}  // namespace
}  // namespace reports

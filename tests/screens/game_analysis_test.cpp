#include "screens/game_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/date.h"
#include "platform/keys.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace key = platform::key;
using Holes = std::array<int, 18>;

Holes strokes(int front, int back) {
  Holes h;
  for (int i = 0; i < 18; ++i) h[static_cast<std::size_t>(i)] = i < 9 ? front : back;
  return h;
}

// A club with players, a resort with a course, and rounds on par-4 holes.
struct GameAnalysisScreens : ::testing::Test, testsupport::TestClub {
  GameAnalysisScreens() {
    addPlayer(1, "Alpha, Ann");
    addPlayer(2, "Zed, Zoe");
    addResort(1, "Pine Valley");
    app.COURSES.clear();
    app.COU.RESORTNO = 1;
    app.COU.NUMBER = 1;
    app.COU.NAME = "Championship";
    EXPECT_TRUE(app.COURSES.add());
  }
  void addPlayer(std::int16_t number, const char* name) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.NAME = name;
    EXPECT_TRUE(app.PLAYER.add());
  }
  // A round on day `day` of May 2026; figures not given are 0.
  struct Round {
    int day;
    Holes holes;
    double differential = 0;
    int putts = 0, drives = 0, greens = 0, birdies = 0, pars = 0, bogeys = 0;
    std::int16_t resort = 1, course = 1;
  };
  void addRound(std::int16_t player, const Round& r) {
    app.SCORES.clear();
    data::ScoreRecord& s = app.SCO;
    s.PLAYERNO = player;
    s.RESORTNO = r.resort;
    s.COURSENO = r.course;
    s.DATE = platform::date::fromYmd(2026, 5, r.day);
    s.NEGDATE = -s.DATE;
    int total = 0;
    for (int h = 1; h <= 18; ++h) {
      const int n = r.holes[static_cast<std::size_t>(h - 1)];
      s.SCORE(h) = static_cast<std::uint8_t>(n);
      s.TOPAR(h) = static_cast<std::int16_t>(4 - n);
      total += n;
    }
    s.TOTAL = static_cast<std::uint8_t>(total);
    s.DIFFERENTIAL = r.differential;
    s.TOTALPUTTS = static_cast<std::int16_t>(r.putts);
    s.DIF = static_cast<std::int16_t>(r.drives);
    s.TOTALGIR = static_cast<std::int16_t>(r.greens);
    s.BIRDIES = static_cast<std::uint8_t>(r.birdies);
    s.PARS = static_cast<std::uint8_t>(r.pars);
    s.BOGEYS = static_cast<std::uint8_t>(r.bogeys);
    EXPECT_TRUE(app.SCORES.add()) << app.SCORES.errorText();
  }
  // Page 1 fills the screen; page 2 is a window at row 2, column 3.
  std::string page1(int row, int col, int width) { return con.screen().text(row, col, width); }
  std::string page2(int row, int col, int width) {
    return con.screen().text(row + 1, col + 2, width);
  }
  void run() {
    FINDSCOR(app);
    EXPECT_EQ(term.pending(), 0U) << "keys left over";
  }
};

TEST_F(GameAnalysisScreens, FourAndFiveStrokesAverageFourPointFive) {
  Holes first = strokes(4, 4), second = strokes(4, 4);
  second[0] = 5;
  addRound(1, {1, first, 2.0});
  addRound(1, {2, second, 3.0});
  term.type("1").key(key::Enter);
  term.then([this] {
    EXPECT_EQ(page1(3, 31, 20), "Player Game Analysis");
    EXPECT_EQ(page1(3, 67, 13), "Player #:   1");
    EXPECT_EQ(page1(6, 3, 26), "Total Rounds Analyzed:   2");
    EXPECT_EQ(page1(6, 45, 29), "         Alpha, Ann          ");
    EXPECT_EQ(page1(9, 3, 12), "     1     2");
    EXPECT_EQ(page1(10, 6, 10), " 4.5   4.0");
    EXPECT_EQ(page1(12, 3, 6), "    10");
    EXPECT_EQ(page1(18, 6, 10), "-0.5   0.0");
    EXPECT_EQ(page1(21, 70, 5), "  2.5");  // the average differential
    EXPECT_EQ(page1(24, 4, 26), "PgDn  Game Analysis PAGE 2");
    EXPECT_EQ(page1(24, 47, 18), "F5  Player Look-Up");
  });
  term.key(key::Esc);
  run();
  EXPECT_EQ(app.GLO.ANALYSEPLAYER, 1);
}

TEST_F(GameAnalysisScreens, TheNinesAddTheRoundedHoleAveragesAndTheTotalIsTheAverageRound) {
  addRound(1, {1, strokes(4, 4), 10.1});
  addRound(1, {2, strokes(4, 4), 10.2});
  addRound(1, {3, strokes(5, 4), 10.2});  // 81
  term.type("1").key(key::Enter);
  term.then([this] {
    EXPECT_EQ(page1(10, 54, 11), " 4.3   38.7");  // 9 x 4.3, not 39.0
    EXPECT_EQ(page1(13, 54, 21), " 4.0   36.0      75.0");
    EXPECT_EQ(page1(18, 54, 11), "-0.3   -2.7");
    EXPECT_EQ(page1(21, 60, 15), "  0.0      10.2");
  });
  term.key(key::Esc);
  run();
}

TEST_F(GameAnalysisScreens, PageTwoShowsTheBestAndWorstRoundsAndWholeDifferentials) {
  addRound(1, {1, strokes(5, 4), 12.7, 34, 6, 8, 1, 9, 7});
  addRound(1, {2, strokes(4, 4), 9.3, 30, 10, 12, 3, 12, 2});
  term.type("1").key(key::Enter).key(key::PgDn);
  term.then([this] {
    EXPECT_EQ(page2(5, 4, 28), "  Scoring Summary Per Round:");
    EXPECT_EQ(page2(8, 22, 15), " 2.0       10.5");  // birdies, pars
    EXPECT_EQ(page2(10, 14, 4), " 8.0");             // drives
    EXPECT_EQ(page2(10, 38, 4), "10.0");             // greens
    EXPECT_EQ(page2(10, 61, 4), "32.0");             // putts
    EXPECT_EQ(page2(13, 7, 55), "Best Round :   72    05/02/26  Pine Valley,Championship");
    EXPECT_EQ(page2(14, 7, 33), "Worst Round:   81    05/01/26  Pi");
    EXPECT_EQ(page2(15, 12, 17), "Most Birdies:   3");
    EXPECT_EQ(page2(15, 44, 3), " 12");
    EXPECT_EQ(page2(15, 52, 17), "Least Bogeys:   2");
    EXPECT_EQ(page2(16, 16, 13), "Most DIF:  10");
    EXPECT_EQ(page2(16, 34, 13), "Most GIR:  12");
    EXPECT_EQ(page2(16, 50, 19), "  Fewest Putts:  30");
    EXPECT_EQ(page2(18, 11, 20), " Best 18 Diff:   9.0");
    EXPECT_EQ(page2(18, 49, 20), "Worst 18 Diff:  12.0");
    EXPECT_EQ(page2(20, 2, 26), "Press a Esc to Continue...");
  });
  term.key(key::Enter);  // back to page 1
  term.then([this] { EXPECT_EQ(page1(6, 3, 26), "Total Rounds Analyzed:   2"); });
  term.key(key::Esc);
  run();
}

// Rounds are read newest first; among equal totals the newest names the
// date, the resort and the course of the best and of the worst round.
TEST_F(GameAnalysisScreens, AmongEqualRoundsTheNewestIsTheBestOrTheWorst) {
  app.COURSES.clear();
  app.COU.RESORTNO = 1;
  app.COU.NUMBER = 2;
  app.COU.NAME = "Lakes";
  ASSERT_TRUE(app.COURSES.add());
  Round round{1, strokes(4, 4)};  // 72
  addRound(1, round);
  round.day = 3;
  round.course = 2;
  addRound(1, round);
  round = {2, strokes(5, 4)};  // 81
  addRound(1, round);
  round.day = 4;
  round.course = 2;
  addRound(1, round);
  term.type("1").key(key::Enter).key(key::PgDn);
  term.then([this] {
    EXPECT_EQ(page2(13, 7, 48), "Best Round :   72    05/03/26  Pine Valley,Lakes");
    EXPECT_EQ(page2(14, 7, 48), "Worst Round:   81    05/04/26  Pine Valley,Lakes");
  });
  term.key(key::Esc).key(key::Esc);
  run();
}

// The player number is the only field: Up and Shift-Tab on it leave the
// analysis up, the cursor on the number.
TEST_F(GameAnalysisScreens, UpOnThePlayerNumberKeepsTheAnalysis) {
  addRound(1, {1, strokes(4, 4), 1.0});
  term.type("1").key(key::Enter);
  for (int k : {key::Up, key::ShiftTab}) {
    term.key(k);
    term.then([this] {
      EXPECT_EQ(page1(3, 31, 20), "Player Game Analysis");
      EXPECT_EQ(page1(6, 3, 26), "Total Rounds Analyzed:   1");
      EXPECT_TRUE(con.screen().cursorVisible());
      EXPECT_EQ(con.screen().cursorRow(), 3);
    });
  }
  term.key(key::Esc);
  run();
}

TEST_F(GameAnalysisScreens, APlayerWithoutRoundsShowsZerosAndPageTwoReturnsAtOnce) {
  addRound(1, {1, strokes(5, 5), 20.0});
  term.type("1").key(key::Enter).type("2").key(key::Enter);
  term.then([this] {
    EXPECT_EQ(page1(6, 3, 26), "Total Rounds Analyzed:   0");
    EXPECT_EQ(page1(10, 6, 4), " 0.0");
    EXPECT_EQ(page1(13, 61, 14), " 0.0       0.0");
    EXPECT_EQ(page1(21, 70, 5), "  0.0");
  });
  term.key(key::PgDn);
  term.then([this] { EXPECT_EQ(page1(6, 3, 22), "Total Rounds Analyzed:"); });
  term.key(key::Esc);
  run();
}

TEST_F(GameAnalysisScreens, ANumberNotOnFileOpensThePlayerLookupAndTheChoiceIsAcceptedInItsTurn) {
  addRound(1, {1, strokes(4, 4), 1.0});
  std::string window;
  app.help = [this, &window](const std::string&) { window = app.GLO.HELPWINDOW.str(); };
  term.type("9").key(key::Enter).key(key::F1).key(key::Enter);  // the first by name: Alpha
  term.then([this] {
    EXPECT_EQ(page1(3, 77, 3), "  1");
    EXPECT_EQ(page1(6, 26, 3), "  0");  // not analysed yet
  });
  term.key(key::Enter);
  term.then([this] { EXPECT_EQ(page1(6, 26, 3), "  1"); });
  term.key(key::Esc);
  run();
  EXPECT_EQ(window, "PLATU");
}

// Player 1234 is typed in full: four digits, the first in the blank after
// "Player #:".
TEST_F(GameAnalysisScreens, AFourDigitPlayerNumberIsTypedInFull) {
  addPlayer(1234, "Oneill, Pat");
  addRound(1234, {1, strokes(4, 5), 9.0});
  term.type("1234").key(key::Enter);
  term.then([this] {
    EXPECT_EQ(page1(3, 67, 13), "Player #:1234");
    EXPECT_EQ(page1(6, 3, 26), "Total Rounds Analyzed:   1");
    EXPECT_EQ(page1(6, 45, 29), "         Oneill, Pat         ");
  });
  term.key(key::Esc);
  run();
  EXPECT_EQ(term.beeps(), 0);
  EXPECT_EQ(app.GLO.ANALYSEPLAYER, 1234);
}

TEST(GameAnalysis, UnderTheWorldRulesTheDifferentialsAreTheWorldOnes) {
  testsupport::TestClub club;
  club.app.CONTROL.clear();
  club.app.CON.RULES = data::ControlRecord::WorldRules;
  ASSERT_TRUE(club.app.CONTROL.add(1));
  club.app.SCORES.clear();
  club.app.SCO.PLAYERNO = 7;
  for (int i = 0; i < 2; ++i) {
    club.app.SCO.NEGDATE = -i;
    club.app.SCO.DIFFERENTIAL = 30.0;
    club.app.SCO.WHSDIFF = i == 0 ? 12.7 : 9.3;
    ASSERT_TRUE(club.app.SCORES.add());
  }
  const rules::GameAnalysis g = analyseGame(club.app, 7);
  EXPECT_EQ(g.B(rules::Total).units(), 110);
  EXPECT_EQ(g.bestDifferential, 9);
  EXPECT_EQ(g.worstDifferential, 12);
}

}  // namespace
}  // namespace screens

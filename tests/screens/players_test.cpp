#include "screens/players.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "platform/keys.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace key = platform::key;

struct PlayersTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  void SetUp() override {
    for (data::RecordFileBase* f : {static_cast<data::RecordFileBase*>(&app.PLAYER),
                                    static_cast<data::RecordFileBase*>(&app.SCORES)}) {
      ASSERT_TRUE(f->open(club.dir));
    }
  }

  void addPlayer(std::int16_t number, const std::string& last, const std::string& first) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.FIRSTNAME = first;
    app.PLA.NAME = first.empty() ? last : last + ", " + first;
    app.PLA.SEX = "M";
    ASSERT_TRUE(app.PLAYER.add());
  }
  void addRound(std::int16_t player, std::int32_t date, std::uint8_t out, std::uint8_t in) {
    app.SCORES.clear();
    app.SCO.PLAYERNO = player;
    app.SCO.DATE = date;
    app.SCO.NEGDATE = -date;
    app.SCO.OUT = out;
    app.SCO.IN = in;
    app.SCO.TOTAL = static_cast<std::uint8_t>(out + in);
    ASSERT_TRUE(app.SCORES.add());
  }
  std::vector<std::int16_t> numbers() {
    std::vector<std::int16_t> out;
    app.PLAYER.setFirst(data::PlayerRecord::NUMBERKEY);
    while (app.PLAYER.next()) out.push_back(app.PLA.NUMBER);
    return out;
  }
  std::vector<std::int16_t> roundOwners() {
    std::vector<std::int16_t> out;
    app.SCORES.setFirst(data::ScoreRecord::PLAYERKEY);
    while (app.SCORES.next()) out.push_back(app.SCO.PLAYERNO);
    return out;
  }
  // The name shown in the detail pane.
  std::string paneName() { return club.con.screen().text(4, 46, 20); }
};

TEST(PlayerNameRule, CapitalisesAndSplitsAtTheLastComma) {
  struct Case {
    const char* typed;
    const char* name;
    const char* last;
    const char* first;
  };
  const Case cases[] = {
      {"smith, john", "Smith, John", "Smith", "John"},
      {"  O'NEILL, MARY ANN  ", "O'Neill, Mary Ann", "O'Neill", "Mary Ann"},
      {"smith-jones, anne-marie", "Smith-Jones, Anne-Marie", "Smith-Jones", "Anne-Marie"},
      {"mcdonald-o'brien, d'arcy", "Mcdonald-O'Brien, D'Arcy", "Mcdonald-O'Brien", "D'Arcy"},
      {"VAN DER BERG,  PIET", "Van Der Berg,  Piet", "Van Der Berg", " Piet"},
      {"featherstonehaugh-smythe, bartholomew", "Featherstonehaugh-Smythe, Bartholomew",
       "Featherstonehau", "Bartholomew"},
  };
  for (const Case& c : cases) {
    auto n = playerNameRule(c.typed);
    ASSERT_TRUE(n) << c.typed;
    EXPECT_EQ(n->name, c.name);
    EXPECT_EQ(n->last, std::string(c.last).substr(0, 15));
    EXPECT_EQ(n->first, std::string(c.first).substr(0, 12));
  }
}

TEST(PlayerNameRule, RefusesNamesWithoutACommaAndBlankOrThatAreNumbers) {
  for (const char* typed :
       {"smith john", "smith,john", "smith,", "12345", "123, 456", "-1, 5.5", ""}) {
    EXPECT_FALSE(playerNameRule(typed)) << typed;
  }
}

TEST_F(PlayersTest, AnEmptyFileOpensTheFormAtOnceAndTheFirstPlayerGetsNumberOne) {
  app.PLAYER.close();
  club.term.type("smith, john").key(key::F2).type("m").key(key::F2).key(key::Esc);
  PLATU(app);
  ASSERT_TRUE(app.PLAYER.open(club.dir));
  EXPECT_EQ(numbers(), std::vector<std::int16_t>{1});
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.NAME.str(), "Smith, John");
  EXPECT_EQ(app.PLA.LASTNAME.str(), "Smith");
  EXPECT_EQ(app.PLA.FIRSTNAME.str(), "John");
}

TEST_F(PlayersTest, InsertNumbersANewPlayerAfterTheHighest) {
  addPlayer(1, "Adams", "Al");
  addPlayer(2, "Baker", "Bo");
  addPlayer(7, "Carter", "Cy");
  club.term.key(key::Ins).type("doe, jane").key(key::F2).type("f").key(key::F2).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(numbers(), (std::vector<std::int16_t>{1, 2, 7, 8}));
}

// Numbers go on past 999, shown whole in the pane, up to 9999; then Ins
// says why no player can be added, and adds none.
TEST_F(PlayersTest, NumbersReachFourDigitsAndEndAt9999WithAMessage) {
  addPlayer(999, "Adams", "Al");
  std::string pane, form;
  club.term.then([&] { pane = club.con.screen().text(2, 71, 8); });
  club.term.key(key::Ins).then([&] { form = club.con.screen().text(2, 71, 8); });
  club.term.type("doe, jane").key(key::F2).type("f").key(key::F2).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(pane, "ID#: 999");
  EXPECT_EQ(form, "ID#:1000");
  EXPECT_EQ(numbers(), (std::vector<std::int16_t>{999, 1000}));

  addPlayer(9999, "Baker", "Bo");
  std::string message;
  club.term.key(key::Ins)
      .then([&] {
        for (int r = 1; r <= platform::Screen::Rows; ++r) message += club.con.screen().text(r);
      })
      .key(key::Enter)
      .key(key::Esc);
  PLATU(app);
  EXPECT_NE(message.find("No player can be added: the next player number"), std::string::npos);
  EXPECT_NE(message.find("would be above 9999, the highest there is."), std::string::npos);
  EXPECT_EQ(numbers(), (std::vector<std::int16_t>{999, 1000, 9999}));
}

TEST_F(PlayersTest, LocatorMovesAfterHalfASecondToTheFirstNameAtOrAfterIt) {
  addPlayer(1, "Adams", "Al");
  addPlayer(2, "Baker", "Bo");
  addPlayer(3, "Brown", "Bea");
  addPlayer(4, "Carter", "Cy");
  std::string typing, located, between;
  club.term.type("br").then([&] { typing = paneName(); });
  club.term.pause(600).then([&] { located = paneName(); });
  club.term.key(key::Home).type("bc").pause(600).then([&] { between = paneName(); });
  club.term.key(key::Esc);
  PLATU(app);
  EXPECT_EQ(typing.substr(0, 11), "Adams, Al  ");  // nothing moves while typing
  EXPECT_EQ(located.substr(0, 11), "Brown, Bea ");
  EXPECT_EQ(between.substr(0, 11), "Brown, Bea ");  // "BC" falls between Baker and Brown
}

TEST_F(PlayersTest, RowsShowLastAndFirstNameOrTheLastNameAlone) {
  addPlayer(1, "Solo", "");
  addPlayer(2, "Pair", "Two");
  std::string first, second;
  club.term.then([&] {
    first = club.con.screen().text(4, 3, 10);
    second = club.con.screen().text(5, 3, 10);
  });
  club.term.key(key::Esc);
  PLATU(app);
  EXPECT_EQ(first, "Pair, Two ");
  EXPECT_EQ(second, "Solo      ");
}

TEST_F(PlayersTest, APlayerWithOneRoundShowsItInTheLeftSlot) {
  addPlayer(1, "Golfer", "One");
  addRound(1, platform::date::fromYmd(2026, 12, 1), 40, 42);
  std::string slots;
  club.term.then([&] { slots = club.con.screen().text(19, 33, 46); });
  club.term.key(key::Esc);
  PLATU(app);
  EXPECT_EQ(slots.substr(0, 8), "12/01/26");
  EXPECT_EQ(slots.substr(45 - 33, 2), "40");
  EXPECT_EQ(slots.substr(48 - 33, 2), "42");
  EXPECT_EQ(slots.substr(52 - 33, 3), " 82");
  EXPECT_EQ(slots.substr(57 - 33), std::string(46 - (57 - 33), ' '));
}

TEST_F(PlayersTest, DeletingAPlayerRemovesHisRoundsAndNothingElse) {
  addPlayer(1, "Adams", "Al");
  addPlayer(2, "Baker", "Bo");
  for (int d = 1; d <= 3; ++d) addRound(1, platform::date::fromYmd(2026, 11, d), 40, 40);
  addRound(2, platform::date::fromYmd(2026, 11, 5), 45, 45);
  club.term.key(key::Del).key(key::Enter).pause(10).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(numbers(), std::vector<std::int16_t>{2});
  EXPECT_EQ(roundOwners(), std::vector<std::int16_t>{2});
}

TEST_F(PlayersTest, EscWhileHisRoundsGoKeepsThePlayerAndEveryRound) {
  addPlayer(1, "Adams", "Al");
  addPlayer(2, "Baker", "Bo");
  for (int d = 1; d <= 3; ++d) addRound(1, platform::date::fromYmd(2026, 11, d), 40, 40);
  // The Esc is waiting when the first round has gone; a half-deleted player
  // would leave rounds for the next player to take his number.
  club.term.key(key::Del).key(key::Enter).key(key::Esc).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(numbers(), (std::vector<std::int16_t>{1, 2}));
  EXPECT_EQ(roundOwners(), (std::vector<std::int16_t>{1, 1, 1}));
}

TEST_F(PlayersTest, DeletingShowsThePlayerUntilEnter) {
  addPlayer(1, "Adams", "Al");
  std::string shown;
  club.term.key(key::Del).then(
      [&] { shown = club.con.screen().text(3, 41, 21) + "|" + paneName(); });
  club.term.key(key::Esc).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(shown, "Press ENTER to DELETE|Adams, Al           ");
  EXPECT_EQ(numbers(), std::vector<std::int16_t>{1});
}

TEST_F(PlayersTest, EscOnAnUntouchedFormLeavesAtOnce) {
  addPlayer(1, "Adams", "Al");
  club.term.key(key::Enter).key(key::Esc).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(club.term.pending(), 0u);
}

// The index changes with every round posted; the course handicaps stored
// with the player follow only when his form is saved.
struct HomeCourseTest : PlayersTest {
  void SetUp() override {
    PlayersTest::SetUp();
    for (data::RecordFileBase* f : {static_cast<data::RecordFileBase*>(&app.RESORTS),
                                    static_cast<data::RecordFileBase*>(&app.COURSES)}) {
      ASSERT_TRUE(f->open(club.dir));
    }
    app.RESORTS.clear();
    app.RES.NUMBER = 1;
    app.RES.NAME = "Home Club";
    ASSERT_TRUE(app.RESORTS.add());
    app.COURSES.clear();
    app.COU.RESORTNO = 1;
    app.COU.NUMBER = 1;
    app.COU.NAME = "Old Course";
    app.COU.SLOPE = 130.0;
    ASSERT_TRUE(app.COURSES.add());
    addPlayer(1, "Adams", "Al");
    app.PLA.HCPINDEX = -12.3;
    app.PLA.TRENDINDEX = -10.0;
    app.PLA.HOMERESORT = 1;
    app.PLA.HOMECOURSE = 1;
    ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
  }
  // The two course handicaps shown.
  std::string courseHandicaps() {
    return club.con.screen().text(16, 52, 3) + "|" + club.con.screen().text(16, 75, 3);
  }
  data::PlayerRecord stored() {
    app.PLA.NUMBER = 1;
    EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    return app.PLA;
  }
};

TEST_F(HomeCourseTest, EscLeavesAtOnceThoughTheStoredCourseHandicapsAreOld) {
  std::string shown;
  club.term.key(key::Enter).then([&] { shown = courseHandicaps(); });
  club.term.key(key::Esc).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(club.term.pending(), 0u);
  EXPECT_EQ(shown, "  0|  0");
  EXPECT_EQ(stored().COURSEHCP.value(), 0);
}

TEST_F(HomeCourseTest, CourseHandicapsFollowACompletedFieldAndAreStored) {
  std::string shown;
  // -12.3 x 130 / 113 = -14.15, -10.0 x 130 / 113 = -11.50
  club.term.key(key::Enter).key(key::Enter).then([&] { shown = courseHandicaps(); });
  club.term.key(key::F2).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(shown, "-14|-12");
  const data::PlayerRecord p = stored();
  EXPECT_EQ(p.COURSEHCP.value(), -14);
  EXPECT_EQ(p.TRENDCHCP.value(), -12);
}

TEST_F(HomeCourseTest, UnderTheWorldRulesTheCourseHandicapsHaveTheRatingLessPar) {
  app.COU.RATING = 70.0;
  app.COU.TOTALPAR = 72;
  ASSERT_TRUE(app.COURSES.put(app.COURSES.pointer()));
  ASSERT_TRUE(app.CONTROL.open(club.dir));
  app.CONTROL.clear();
  app.CON.RULES = data::ControlRecord::WorldRules;
  ASSERT_TRUE(app.CONTROL.add(1));
  app.filemgr.closeAll();
  std::string shown;
  // 14.15 - 2.0 = 12.15 and 11.50 - 2.0 = 9.50, a half upwards.
  club.term.key(key::Enter).key(key::Enter).then([&] { shown = courseHandicaps(); });
  club.term.key(key::F2).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(shown, "-12|-10");
  EXPECT_EQ(stored().COURSEHCP.value(), -12);
}

TEST_F(PlayersTest, SexIsStoredAsMOrF) {
  addPlayer(1, "Adams", "Al");
  club.term.key(key::Enter);
  for (int i = 0; i < 6; ++i) club.term.key(key::Enter);
  club.term.type("xm").key(key::F2).key(key::Esc);
  PLATU(app);
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.SEX.str(), "M");
}

TEST_F(PlayersTest, ASexOtherThanMOrFIsRefusedWithAMessageAndTheCursorOnIt) {
  addPlayer(1, "Adams", "Al");
  app.PLA.SEX = "";  // as another program may leave it
  app.PLA.HCPINDEX = -7.7;
  ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
  struct Look {
    std::string message, index;
    int row, col;
  };
  std::vector<Look> looks;
  auto lookNow = [&] {
    club.term.then([&] {
      const platform::Screen& s = club.con.screen();
      looks.push_back({s.text(3, 41, 30), s.text(11, 49, 5), s.cursorRow(), s.cursorCol()});
    });
  };
  club.term.key(key::Enter);
  lookNow();                                              // the form as it opens
  for (int i = 0; i < 7; ++i) club.term.key(key::Enter);  // Enter on the blank sex
  lookNow();
  club.term.key(key::Up).key(key::Up).key(key::F2);  // a save goes back to it
  lookNow();
  club.term.type("f").key(key::Enter);
  lookNow();
  club.term.key(key::F2).key(key::Esc);
  PLATU(app);

  ASSERT_EQ(looks.size(), 4U);
  EXPECT_EQ(looks[0].index, " -7.7") << "shown as stored";
  for (int i : {1, 2}) {
    EXPECT_EQ(looks[i].message, platform::padOrCut(SexRequired, 30)) << i;
    EXPECT_EQ(looks[i].row, 8) << i;
    EXPECT_EQ(looks[i].col, 46) << i;
  }
  EXPECT_EQ(looks[3].message, platform::padOrCut("Editing an existing record", 30));
  EXPECT_EQ(club.term.beeps(), 2);
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.SEX.str(), "F");
}

TEST_F(PlayersTest, BackedOutWindowReturnsSavesOrAborts) {
  struct Case {
    int choice;  // downs from "Return to the Edit Procedure"
    const char* stored;
  };
  for (const Case c : {Case{1, "Newcity"}, Case{2, "Oldcity"}}) {
    addPlayer(1, "Adams", "Al");
    app.PLA.CITY = "Oldcity";
    ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
    std::string caution;
    // Change the city, Esc, pick the choice.
    club.term.key(key::Enter).keys({key::Enter, key::Enter, key::Enter}).type("Newcity");
    club.term.key(key::Esc).then([&] { caution = club.con.screen().text(9, 33, 13); });
    for (int i = 0; i < c.choice; ++i) club.term.key(key::Down);
    club.term.key(key::Enter).key(key::Esc);
    PLATU(app);
    EXPECT_EQ(caution, "-- CAUTION --");
    app.PLA.NUMBER = 1;
    ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    EXPECT_EQ(app.PLA.CITY.str(), c.stored) << c.choice;
    ASSERT_TRUE(app.PLAYER.del(app.PLAYER.pointer()));
  }
  // The first choice goes back into the form where the user was.
  addPlayer(1, "Adams", "Al");
  club.term.key(key::Enter).type("x").key(key::Esc).key(key::Enter);
  club.term.key(key::Esc).key(key::Down).key(key::Down).key(key::Enter).key(key::Esc);
  PLATU(app);
  app.PLA.NUMBER = 1;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.NAME.str(), "Adams, Al");
}

TEST_F(PlayersTest, AfterADeleteOnTheLastPageTheNextPlayerIsHighlighted) {
  for (int i = 1; i <= 20; ++i) {
    char last[8];
    std::snprintf(last, sizeof last, "P%02d", i);
    addPlayer(static_cast<std::int16_t>(i), last, "X");
  }
  std::string after;
  club.term.keys({key::CtrlPgDn, key::Up, key::Up, key::Up, key::Del, key::Enter});
  club.term.then([&] { after = paneName(); }).key(key::Esc);
  PLATU(app);
  EXPECT_EQ(after.substr(0, 6), "P18, X");
}

}  // namespace
}  // namespace screens

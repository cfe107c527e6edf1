#include "screens/control_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace key = platform::key;

// The form's frame starts at row 5, column 10 of the screen.
constexpr int Top = 5;
constexpr int Left = 10;

struct ControlFormTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  const std::function<std::string(int, int, int)> text = club.windowText(Top, Left);
  // Looks at the form when it next waits for a key.
  void expectShown(int row, int col, const std::string& expected) {
    club.term.then([this, row, col, expected] {
      EXPECT_EQ(text(row, col, static_cast<int>(expected.size())), expected);
    });
  }
  void expectCursorAt(int row, int col) {
    club.term.then([this, row, col] {
      EXPECT_EQ(club.con.screen().cursorRow(), Top + row - 1);
      EXPECT_EQ(club.con.screen().cursorCol(), Left + col - 1);
    });
  }
  void field(const std::string& typed) { club.term.type(typed).key(key::Enter); }

  void storeControl(std::uint8_t rounds, std::uint8_t scores, double percent) {
    app.CONTROL.clear();
    app.CON.ROUNDSREQ = rounds;
    app.CON.SCORESUSED = scores;
    app.CON.PERCENT = percent;
    ASSERT_TRUE(app.CONTROL.add());
    ASSERT_EQ(app.CONTROL.pointer(), 1);
  }
  data::ControlRecord stored() {
    app.CONTROL.clear();
    EXPECT_TRUE(app.CONTROL.get(data::RecNo{1})) << "no record 1";
    return app.CON;
  }
};

TEST_F(ControlFormTest, ShowsItsTextsInAFrameOf61Columns) {
  expectShown(2, 15, "Fairway Scorebook Control Defaults");
  expectShown(6, 3, "Trend Handicapping");
  expectShown(7, 9, "Number of Rounds Required for Scoring:");
  expectShown(8, 10, "Number of Scores Used in Calculation:");
  expectShown(9, 24, "Percent of Scores Used:");
  expectShown(9, 54, "%");
  club.term.then([this] {
    EXPECT_EQ(club.con.screen().at(Top, Left).ch, 0xC9);
    EXPECT_EQ(club.con.screen().at(Top, Left + 60).ch, 0xBB);
  });
  club.term.key(key::Esc);
  CONFE_H(app);
}

TEST_F(ControlFormTest, AnEmptyFileOpensInInsertModeAndTheSaveCreatesRecordOne) {
  expectShown(11, 17, "Adding a new record");
  expectShown(7, 48, " 0");
  expectShown(8, 48, " 0");
  expectShown(9, 48, "  0.00");
  club.term.key(key::CtrlEnter);
  CONFE_H(app);
  EXPECT_EQ(app.CONTROL.records(), 1);
  const data::ControlRecord c = stored();
  EXPECT_EQ(c.ROUNDSREQ, 0);
  EXPECT_EQ(c.SCORESUSED, 0);
  EXPECT_EQ(c.PERCENT, 0.0);
}

TEST_F(ControlFormTest, AFileEmptiedByAnotherProgramGetsRecordOneAgain) {
  storeControl(20, 10, 96.0);
  app.filemgr.closeAll();
  data::App other(club.con, club.dir);
  ASSERT_TRUE(other.CONTROL.get(data::RecNo{1}));
  ASSERT_TRUE(other.CONTROL.del(other.CONTROL.pointer()));
  other.filemgr.closeAll();

  for (const char* rounds : {"15", "12"}) {
    field(rounds);
    club.term.key(key::CtrlEnter);
    CONFE_H(app);
    EXPECT_EQ(app.CONTROL.records(), 1) << "after " << rounds;
    EXPECT_EQ(stored().ROUNDSREQ, std::stoi(rounds));
  }
}

TEST_F(ControlFormTest, AcceptsRoundsScoresAndPercentAndRewritesRecordOne) {
  storeControl(10, 5, 90.0);
  expectShown(11, 17, "Editing an existing record");
  expectShown(9, 48, " 90.00");
  field("20");
  field("10");
  field("96.00");
  field("");  // the rules as they stand
  field("");  // the printed indexes: completing the last field saves
  CONFE_H(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(app.CONTROL.records(), 1);
  const data::ControlRecord c = stored();
  EXPECT_EQ(c.ROUNDSREQ, 20);
  EXPECT_EQ(c.SCORESUSED, 10);
  EXPECT_DOUBLE_EQ(c.PERCENT, 96.0);
  EXPECT_EQ(app.X_T.NOTE.str(), "");
}

TEST_F(ControlFormTest, MoreScoresThanRoundsAreRefusedOnLeavingTheScoresField) {
  field("10");
  field("12");
  expectCursorAt(8, 48);
  club.term.then([this] { EXPECT_EQ(app.X_T.NOTE.str(), ScoresOverRounds); });
  field("10");  // equal is allowed
  club.term.then([this] { EXPECT_EQ(app.X_T.NOTE.str(), ""); });
  field("96");
  field("");
  field("");
  CONFE_H(app);
  EXPECT_EQ(club.term.beeps(), 1);
  const data::ControlRecord c = stored();
  EXPECT_EQ(c.ROUNDSREQ, 10);
  EXPECT_EQ(c.SCORESUSED, 10);
}

TEST_F(ControlFormTest, ASaveWithMoreScoresThanRoundsGoesBackToTheScoresField) {
  storeControl(20, 10, 96.0);
  field("8");
  club.term.key(key::Up);  // back on the rounds: the scores field is not left yet
  club.term.key(key::CtrlEnter);
  expectCursorAt(8, 48);
  field("8");
  club.term.key(key::CtrlEnter);
  CONFE_H(app);
  EXPECT_EQ(stored().SCORESUSED, 8);
}

TEST_F(ControlFormTest, ADeletionIsRefusedAndTheRecordStays) {
  storeControl(20, 10, 96.0);
  field("15");
  club.term.key(DeleteKey);
  expectShown(11, 17, NoDeletion);
  expectCursorAt(8, 48);
  club.term.key(key::CtrlEnter);
  CONFE_H(app);
  EXPECT_EQ(app.CONTROL.records(), 1);
  EXPECT_EQ(stored().ROUNDSREQ, 15) << "the form goes on in change mode";
}

TEST_F(ControlFormTest, CalledToDeleteItRefusesAndEditsInChangeMode) {
  storeControl(20, 10, 96.0);
  app.GLO.ACTION = data::action::Delete;
  expectShown(11, 17, NoDeletion);
  club.term.key(key::CtrlEnter);
  CONFE_H(app);
  EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  EXPECT_EQ(app.CONTROL.records(), 1);
  EXPECT_EQ(stored().ROUNDSREQ, 20);
}

TEST_F(ControlFormTest, CancelWritesNothing) {
  field("5");
  club.term.key(key::Esc).key(key::CtrlEsc);  // the backed-out window: abort
  CONFE_H(app);
  EXPECT_EQ(app.CONTROL.records(), 0);
}

// The club's rules: C or W on the last field, with their names beside it; a
// change asks whether every player is to be recalculated now.
struct RulesTest : ControlFormTest {
  // Players 1 to 3, each with three rounds whose World differentials give
  // him 10.0 + his number less 2.0, and a classic index of 30.0 stored.
  void addPlayers() {
    for (std::int16_t p = 1; p <= 3; ++p) {
      app.PLAYER.clear();
      app.PLA.NUMBER = p;
      app.PLA.SEX = "M";
      app.PLA.HCPINDEX = -30.0;
      ASSERT_TRUE(app.PLAYER.add());
      for (int d = 0; d < 3; ++d) {
        app.SCORES.clear();
        app.SCO.PLAYERNO = p;
        app.SCO.RESORTNO = 1;
        app.SCO.COURSENO = 1;
        app.SCO.DATE = club.clock.today() - d;
        app.SCO.NEGDATE = -app.SCO.DATE;
        app.SCO.TOTAL = 90;
        app.SCO.ADJGROSS = 90;
        app.SCO.DIFFERENTIAL = 30.0;
        app.SCO.WHSDIFF = 10.0 + p + d;
        ASSERT_TRUE(app.SCORES.add());
      }
    }
  }
  std::vector<double> indexes() {
    std::vector<double> out;
    for (std::int16_t p = 1; p <= 3; ++p) {
      app.PLA.NUMBER = p;
      EXPECT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
      out.push_back(app.PLA.HCPINDEX.value());
    }
    return out;
  }
  // The trend settings as they stand, then the rules, then the printed
  // indexes as they stand.
  void typeRules(const std::string& letter) {
    field("");
    field("");
    field("");
    field(letter);
    field("");
  }
};

TEST_F(RulesTest, ClassicIsTheDefaultAndWTakesTheWorldHandicapSystem) {
  expectShown(13, 3, "Handicap Rules");
  expectShown(14, 3, "Rules: C Classic USGA rules");
  expectShown(14, 36, "(C = Classic, W = World)");
  field("");
  field("");
  field("");
  club.term.type("x");  // neither rule: refused as typed
  club.term.type("w");
  expectShown(14, 10, "w");
  club.term.key(key::Enter);
  field("");
  club.term.key('N');  // recalculate? No
  CONFE_H(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(stored().RULES, data::ControlRecord::WorldRules);
  app.filemgr.closeAll();

  expectShown(14, 10, "W World Handicap System");
  typeRules("C");
  club.term.key(key::Esc);  // recalculate? No
  CONFE_H(app);
  EXPECT_EQ(stored().RULES, data::ControlRecord::ClassicRules);
}

TEST_F(RulesTest, ANewChoiceRecalculatesEveryPlayerWhenAskedTo) {
  storeControl(20, 10, 96.0);
  addPlayers();
  app.filemgr.closeAll();

  typeRules("W");
  club.term.then([this] { EXPECT_TRUE(club.onScreen(RecalculateQuestion)); });
  club.term.key('N');
  CONFE_H(app);
  EXPECT_EQ(indexes(), (std::vector<double>{-30.0, -30.0, -30.0})) << "No: nobody";

  // Saved again without a change of rules, nothing is asked.
  for (int i = 0; i < 5; ++i) field("");
  CONFE_H(app);
  EXPECT_EQ(club.term.pending(), 0u);

  typeRules("C");
  club.term.key('Y');
  CONFE_H(app);
  typeRules("W");
  club.term.key('Y');
  CONFE_H(app);
  EXPECT_EQ(indexes(), (std::vector<double>{-9.0, -10.0, -11.0}));
}

TEST_F(RulesTest, EscBetweenPlayersLeavesEachAsHeWasOrWhollyRecalculated) {
  storeControl(20, 10, 96.0);
  addPlayers();
  app.filemgr.closeAll();
  std::vector<std::string> shown;
  club.term.onPresent([&shown](const platform::Screen& s) {
    for (int r = 1; r <= platform::Screen::Rows; ++r) shown.push_back(s.text(r));
  });
  typeRules("W");
  club.term.key('Y').key(key::Esc);  // waiting when the first player is done
  CONFE_H(app);
  EXPECT_EQ(indexes(), (std::vector<double>{-9.0, -30.0, -30.0}));
  EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                         [](const std::string& row) {
                           return row.find("Player 1 of 3") != std::string::npos;
                         }),
            shown.end());
}

TEST_F(ControlFormTest, PrintedIndexesAreAsStoredUnlessGTakesTheGolfersWay) {
  storeControl(20, 10, 96.0);
  expectShown(16, 3, "Printed indexes: S As stored");
  expectShown(16, 43, "(S or G)");
  for (int i = 0; i < 4; ++i) field("");
  club.term.type("x");  // neither choice: refused as typed
  club.term.type("g");
  expectShown(16, 20, "g");
  club.term.key(key::Enter);
  CONFE_H(app);
  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(stored().PRINTEDINDEX, data::ControlRecord::AsGolfersRead);
  EXPECT_EQ(stored().RULES, data::ControlRecord::ClassicRules);
  app.filemgr.closeAll();

  expectShown(16, 20, "G As golfers read them");
  for (int i = 0; i < 4; ++i) field("");
  field("S");
  CONFE_H(app);
  EXPECT_EQ(stored().PRINTEDINDEX, data::ControlRecord::AsStored);
}
}  // namespace
}  // namespace screens

// Two copies of the program on one club: a form's save finds the record it
// opened changed or deleted by the other copy meanwhile, and writes nothing
// over it without the user's word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "reports/printer_setup.h"
#include "screens/players.h"
#include "support/second_copy.h"
#include "support/test_club.h"
#include "ui/bind.h"
#include "ui/form.h"

namespace ui {
namespace {

namespace key = platform::key;

struct MeanwhileTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;
  testsupport::SecondCopy other{club.dir};

  std::vector<std::string> helpShown;  // window, keyword and item of every F1

  void SetUp() override {
    addPlayer(1, "Adams", "Al");
    addPlayer(2, "Baker", "Bo");
    app.help = [this](const std::string& item) {
      helpShown.push_back(app.GLO.HELPWINDOW.str() + " " + app.GLO.HELPKEYWORD.str() + " " + item);
    };
  }
  void addPlayer(std::int16_t number, const std::string& last, const std::string& first) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.FIRSTNAME = first;
    app.PLA.NAME = last + ", " + first;
    app.PLA.ADDRESS1 = "1 Old Road";
    app.PLA.SEX = "M";
    ASSERT_TRUE(app.PLAYER.add());
  }
  // Player 1 as the file holds it now; blank when he is gone.
  data::PlayerRecord adams() {
    app.PLA.NUMBER = 1;
    if (!app.PLAYER.get(data::PlayerRecord::NUMBERKEY)) app.PLAYER.clear();
    return app.PLA;
  }
  // The other copy gives Adams, the first player of its table, a new address.
  void otherMoves() {
    other.term.key(key::Enter).key(key::Enter).type("2 New Road").key(key::F2).key(key::Esc);
    screens::PLATU(other.app);
  }
  void otherDeletes() {
    other.term.key(key::Del).key(key::Enter).key(key::Esc);
    screens::PLATU(other.app);
  }
  // From the player form's name to his home phone, typed.
  void typePhone() {
    for (int i = 0; i < 7; ++i) club.term.key(key::Enter);
    club.term.type("5559876543");
  }
  // Whether the box titled `title` stands on the screen.
  void expectBox(const std::string& title, bool& shown) {
    club.term.then([this, title, &shown] { shown = club.onScreen(title); });
  }
};

// Copy 1 changes only the home phone of a player whose address copy 2 has
// changed since copy 1 opened him: the address is not undone. Reloading
// shows copy 2's record, and the phone typed again is saved with it.
TEST_F(MeanwhileTest, AChangedRecordIsNotWrittenOverAndReloadShowsItForTypingAgain) {
  bool asked = false;
  std::string address;
  club.term.key(key::Enter).then([this] { otherMoves(); });
  typePhone();
  club.term.key(key::F2);
  expectBox("-- CHANGED BY ANOTHER STATION --", asked);
  club.term.key(key::Down).key(key::Enter);  // reload
  club.term.then([&] { address = club.con.screen().text(5, 46, 10); });
  typePhone();
  club.term.key(key::F2).key(key::Esc);
  screens::PLATU(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(address, "2 New Road") << "the form shows the record as copy 2 saved it";
  const data::PlayerRecord p = adams();
  EXPECT_EQ(p.ADDRESS1.str(), "2 New Road");
  EXPECT_EQ(p.HOMEPHONE.str(), "(555)987-6543");
}

// Back in the form the typed record stays, with the message line saying
// why; every save asks again, and F7 leaves with copy 2's record stored.
TEST_F(MeanwhileTest, ReturningKeepsTheTypedRecordAndTheNextSaveAsksAgain) {
  bool askedAgain = false;
  std::string line, phone, context;
  club.term.key(key::Enter).then([this] { otherMoves(); });
  typePhone();
  club.term.key(key::F2).key(key::F1).key(key::Esc);  // Esc: back to the edit
  club.term.then([&] {
    line = club.row(3);
    phone = club.con.screen().text(9, 42, 13);
    context = app.GLO.HELPWINDOW.str();
  });
  club.term.key(key::F2);
  expectBox("-- CHANGED BY ANOTHER STATION --", askedAgain);
  club.term.key(key::F7).key(key::Esc);
  screens::PLATU(app);
  EXPECT_NE(line.find(message::Changed), std::string::npos) << line;
  EXPECT_EQ(phone, "(555)987-6543");
  EXPECT_TRUE(askedAgain);
  EXPECT_EQ(helpShown, std::vector<std::string>{"CHANGED CHANGED Field1"});
  EXPECT_EQ(context, "PLAFE") << "the form's help context is back";
  const data::PlayerRecord p = adams();
  EXPECT_EQ(p.ADDRESS1.str(), "2 New Road");
  EXPECT_TRUE(p.HOMEPHONE.blank());
}

struct DeletedCase {
  const char* name;
  int answer;        // the key in the box
  bool storedAgain;  // the typed player is on file afterwards
};

void PrintTo(const DeletedCase& c, std::ostream* os) {
  *os << c.name;
}

struct DeletedMeanwhileTest : MeanwhileTest, ::testing::WithParamInterface<DeletedCase> {};

// Copy 2 deletes the player copy 1 is changing: copy 1's save says so and
// the program goes on; F2 there stores the typed player as a new record,
// F7 gives him up.
TEST_P(DeletedMeanwhileTest, ARecordDeletedMeanwhileIsStoredAsNewOrGivenUp) {
  bool asked = false;
  club.term.key(key::Enter).then([this] { otherDeletes(); });
  typePhone();
  club.term.key(key::F2);
  expectBox("-- DELETED BY ANOTHER STATION --", asked);
  club.term.key(key::F1).key(GetParam().answer).key(key::Esc);
  screens::PLATU(app);
  EXPECT_TRUE(asked);
  EXPECT_EQ(helpShown, std::vector<std::string>{"DELETED CHANGED Field1"});
  const data::PlayerRecord p = adams();
  if (GetParam().storedAgain) {
    EXPECT_EQ(p.LASTNAME.str(), "Adams");
    EXPECT_EQ(p.HOMEPHONE.str(), "(555)987-6543");
  } else {
    EXPECT_TRUE(p.LASTNAME.blank());
  }
  EXPECT_EQ(app.PLAYER.records(), GetParam().storedAgain ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletedMeanwhileTest,
                         ::testing::Values(DeletedCase{"StoredAsNew", key::F2, true},
                                           DeletedCase{"GivenUp", key::F7, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A delete confirmed after the other copy deleted the record is done: the
// record is gone, and the program does not stop.
TEST_F(MeanwhileTest, ADeleteOfARecordDeletedMeanwhileIsDone) {
  club.term.key(key::Del).then([this] { otherDeletes(); });
  club.term.key(key::Enter).key(key::Esc);
  screens::PLATU(app);
  EXPECT_TRUE(adams().LASTNAME.blank());
  EXPECT_EQ(app.PLAYER.records(), 1);
}

// Nothing another copy writes comes between a save's check of its record
// and its write: the check and the write are one transaction, on a file of
// the club's connection and on one with a connection of its own (the
// printer set-up's) alike.
TEST_F(MeanwhileTest, NoOtherWriteComesBetweenTheCheckAndTheWrite) {
  app.RP3CNFG.clear();
  ASSERT_TRUE(app.RP3CNFG.add(1));
  auto save = [this](data::RecordFileBase& mine, auto& field, data::RecordFileBase& theirs,
                     auto& theirField) {
    ASSERT_TRUE(mine.get(data::RecNo{1}));
    app.GLO.ACTION = data::action::Change;
    platform::Window win(app.con.screen(), 1, 1, 10, 40, platform::Frame::None,
                         platform::palette::Window);
    Form form(app, win, mine, {"TEST"});
    form.fields().entry(2, 2, bind(field));
    bool locked = false;
    // The other copy's user would answer Cancel: it gives up on the file.
    theirs.onBusy([](const data::FileError&) { return false; });
    form.checkWrite([&] {
      EXPECT_TRUE(theirs.get(data::RecNo{1}));
      theirField = "X";
      try {
        theirs.put(1);
      } catch (const data::FileError& e) {
        locked = e.code == data::FileLockedErr;
      }
      return std::vector<std::string>{};
    });
    club.term.type("Y").key(key::F2);
    form.run();
    EXPECT_TRUE(locked) << "the other copy wrote " << mine.label() << " in between";
    EXPECT_EQ(app.GLO.ACTION, data::action::Done);
  };
  save(app.PLAYER, app.PLA.CITY, other.app.PLAYER, other.app.PLA.CITY);
  save(app.RP3CNFG, app.CFG.PORTA, other.app.RP3CNFG, other.app.CFG.PORTA);
}

struct PrinterSetUpTest : MeanwhileTest {
  void SetUp() override {
    for (const char* model : {"Epson ESC/P", "HP LaserJet PCL"}) {
      app.RP3PNTR.clear();
      app.PRN.ID = model;
      ASSERT_TRUE(app.RP3PNTR.add());
    }
    for (const char* port : {"LPT1", "LPT2"}) {
      app.RP3PORT.clear();
      app.POR.NAME = port;
      ASSERT_TRUE(app.RP3PORT.add());
    }
  }
  // What the other copy's set-up saves: printer B on LPT2, as record 1.
  void otherSetsUp() {
    data::App& b = other.app;
    const bool exists = reports::readConfig(b);
    if (!exists) {
      b.CFG.PNTRA = "Epson ESC/P";
      b.CFG.PORTA = "LPT1";
    }
    b.CFG.PNTRB = "HP LaserJet PCL";
    b.CFG.PORTB = "LPT2";
    ASSERT_TRUE(exists ? b.RP3CNFG.put(1) : b.RP3CNFG.add(1));
  }
  data::ConfigRecord stored() {
    EXPECT_TRUE(reports::readConfig(app));
    return app.CFG;
  }
};

// The printer set-up checks as every form does, its first save too: a set-up
// another copy saved first is neither written over nor doubled.
TEST_F(PrinterSetUpTest, ASetUpSavedMeanwhileIsNotWrittenOver) {
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "the club's first set-up" : "a set-up on file");
    if (!first) {
      app.RP3CNFG.clear();
      app.CFG.PNTRA = "Epson ESC/P";
      app.CFG.PORTA = "LPT1";
      ASSERT_TRUE(app.RP3CNFG.put(1));
    }
    bool asked = false;
    std::string printerB;
    club.term.then([this] { otherSetsUp(); });
    club.term.type("HP LaserJet PCL").key(key::Enter).type("LPT1").key(key::Enter);
    club.term.key(key::F2);
    expectBox("-- CHANGED BY ANOTHER STATION --", asked);
    club.term.key(key::Down).key(key::Enter);  // reload
    club.term.then([&] { printerB = club.con.screen().text(11, 26, 15); });
    club.term.key(key::F2);
    reports::UPDCNFG(app);
    EXPECT_TRUE(asked);
    EXPECT_EQ(printerB, "HP LaserJet PCL");
    EXPECT_EQ(app.RP3CNFG.records(), 1);
    const data::ConfigRecord c = stored();
    EXPECT_EQ(c.PNTRB.str(), "HP LaserJet PCL") << "copy 2's printer B stays";
    EXPECT_EQ(c.PORTB.str(), "LPT2");
  }
}

}  // namespace
}  // namespace ui

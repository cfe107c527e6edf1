#include "screens/resorts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "screens/courses_quick.h"
#include "screens/lookups.h"
#include "screens/players.h"
#include "shell/procedures.h"
#include "support/key_names.h"
#include "support/test_club.h"

namespace screens {
namespace {

namespace key = platform::key;

// The screen as it stood when F1 was pressed, with the help context.
struct Shot {
  std::string item, window, keyword;
  std::vector<std::string> rows;  // rows[r] is screen row r (1-based)
  std::string at(int row, int col, int width) const {
    return rows[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col - 1),
                                                      static_cast<std::size_t>(width));
  }
};

class ResortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.help = [this](const std::string& item) {
      Shot s{item, app.GLO.HELPWINDOW.str(), app.GLO.HELPKEYWORD.str(), {""}};
      for (int r = 1; r <= platform::Screen::Rows; ++r) s.rows.push_back(app.con.screen().text(r));
      shots.push_back(std::move(s));
    };
  }

  void addResort(std::int16_t number, const std::string& name, const std::string& city = "",
                 const std::string& amenities = "") {
    app.RESORTS.clear();
    app.RES.NUMBER = number;
    app.RES.NAME = name;
    app.RES.CITY = city;
    app.RES.AMENITIES = amenities;
    ASSERT_TRUE(app.RESORTS.add()) << app.RESORTS.errorText();
  }
  // The resort added afresh, the one stored under its number deleted first.
  void replaceResort(std::int16_t number, const std::string& name, const std::string& city = "",
                     const std::string& amenities = "") {
    app.RESORTS.clear();
    app.RES.NUMBER = number;
    if (app.RESORTS.get(data::ResortRecord::NUMBERKEY)) {
      ASSERT_TRUE(app.RESORTS.del(app.RESORTS.pointer()));
    }
    addResort(number, name, city, amenities);
  }
  void addCourse(std::int16_t resort, std::int16_t number, const std::string& name = "Course",
                 const std::string& tee = "White", std::int16_t yardage = 6400) {
    app.COURSES.clear();
    app.COU.RESORTNO = resort;
    app.COU.NUMBER = number;
    app.COU.NAME = name;
    app.COU.TEE = tee;
    app.COU.YARDAGE = yardage;
    ASSERT_TRUE(app.COURSES.add()) << app.COURSES.errorText();
  }

  // Every resort in number order.
  std::vector<data::ResortRecord> resorts() {
    std::vector<data::ResortRecord> out;
    app.RESORTS.setFirst(data::ResortRecord::NUMBERKEY);
    while (app.RESORTS.next()) out.push_back(app.RES);
    return out;
  }
  // Every course as (resort, number), in key order.
  std::vector<std::pair<int, int>> courses() {
    std::vector<std::pair<int, int>> out;
    app.COURSES.setFirst(data::CourseRecord::NUMBERKEY);
    while (app.COURSES.next()) out.emplace_back(app.COU.RESORTNO, app.COU.NUMBER);
    return out;
  }
  data::ResortRecord resort(std::int16_t number) {
    app.RES.NUMBER = number;
    EXPECT_TRUE(app.RESORTS.get(data::ResortRecord::NUMBERKEY)) << "resort " << number;
    return app.RES;
  }

  // Runs a screen on the scripted keys; every key must be used.
  template <class F>
  void run(F procedure) {
    procedure(app);
    EXPECT_EQ(term.pending(), 0U) << "keys left over";
  }

  testsupport::TestClub club;
  data::App& app = club.app;
  platform::HeadlessBackend& term = club.term;
  std::vector<Shot> shots;
};

// --- RESTU ------------------------------------------------------------------

TEST_F(ResortsTest, AnEmptyFileOpensTheFormAtOnceAndTheFirstResortGetsNumberOne) {
  term.key(key::F1).type("Lakeside").key(key::F2).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "RESFE");
  EXPECT_EQ(shots[0].at(21, 42, 30), std::string("Adding a new record").append(11, ' '));
  EXPECT_EQ(shots[0].at(5, 77, 3), "  1");
  const auto all = resorts();
  ASSERT_EQ(all.size(), 1U);
  EXPECT_EQ(all[0].NUMBER, 1);
  EXPECT_EQ(all[0].NAME.str(), "Lakeside");
}

TEST_F(ResortsTest, InsertNumbersAfterTheHighestResort) {
  struct Case {
    std::vector<std::int16_t> existing;
    std::int16_t next;  // 0: every number is in use
  };
  for (const Case& c : {Case{{9, 1, 2}, 10}, Case{{998}, 999}, Case{{3, 999}, 0}}) {
    for (const auto& r : resorts()) {
      app.RES.NUMBER = r.NUMBER;
      ASSERT_TRUE(app.RESORTS.get(data::ResortRecord::NUMBERKEY));
      ASSERT_TRUE(app.RESORTS.del(app.RESORTS.pointer()));
    }
    for (std::int16_t n : c.existing) addResort(n, "Resort " + std::to_string(n));
    term.key(key::Ins);
    if (c.next == 0) {
      term.key(key::Enter);  // the message box
    } else {
      term.type("Newest").key(key::F2);
    }
    term.key(key::Esc);
    run(RESTU);
    const auto all = resorts();
    if (c.next == 0) {
      EXPECT_EQ(all.size(), c.existing.size());
      continue;
    }
    ASSERT_EQ(all.size(), c.existing.size() + 1);
    EXPECT_EQ(all.back().NUMBER, c.next);
    EXPECT_EQ(all.back().NAME.str(), "Newest");
  }
}

TEST_F(ResortsTest, LeavingTheFormOnAnEmptyFileLeavesTheTable) {
  term.key(key::Esc);
  run(RESTU);
  EXPECT_TRUE(resorts().empty());
  // A lookup so left has chosen nothing.
  app.GLO.ACTION = data::action::Lookup;
  term.key(key::Esc);
  run(RESTU);
  EXPECT_EQ(app.GLO.ACTION, data::action::Lookup);
}

TEST_F(ResortsTest, TableShowsEveryTextAndValueInItsPlace) {
  addResort(12, "Pebble Creek", "Monterey", std::string(35, 'a') + std::string(35, 'b'));
  app.RES.NUMBER = 12;
  ASSERT_TRUE(app.RESORTS.get(data::ResortRecord::NUMBERKEY));
  app.RES.ADDRESS1 = "1 Ocean Road";
  app.RES.ADDRESS2 = "Box 9";
  app.RES.STATE = "CA";
  app.RES.ZIP = "93940-1234";
  app.RES.INFOPHONE = "(408)555-0100";
  app.RES.TEEPHONE = "(408)555-0199";
  app.RES.TEACHPRO = "Sam Teach";
  app.RES.TOURPRO = "Tess Tour";
  ASSERT_TRUE(app.RESORTS.put(app.RESORTS.pointer()));
  term.key(key::F1).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  const Shot& s = shots[0];
  EXPECT_EQ(s.item, "Update");
  EXPECT_EQ(s.keyword, "LogixTable");
  struct Expect {
    int row, col;
    std::string text;
  };
  const Expect expected[] = {
      {3, 9, "Resort Listing"},
      {20, 2, "Selector:"},
      {6, 2, "Pebble Creek                "},
      {3, 41, "Update Resort/Club Information"},
      {5, 62, "Resort Number:  12"},
      {7, 34, " Club/Resort: Pebble Creek"},
      {8, 39, "Address: 1 Ocean Road"},
      {9, 48, "Box 9"},
      {10, 34, " City,ST,Zip: Monterey        CA 93940-1234"},
      {12, 32, "  Main Information Phone Number: (408)555-0100"},
      {13, 40, "Starting Tee Time Phone: (408)555-0199"},
      {15, 34, "Teaching Pro: Sam Teach"},
      {16, 34, "PGA Tour Pro: Tess Tour"},
      {18, 33, "Amentities: " + std::string(35, 'a')},
      {19, 45, std::string(35, 'b')},
      {22, 1,
       "F1=Help\xB3\x12 Home End (^)PgUp (^)PgDn \xB3"
       "Enter=change\xB3Ins/Del\xB3            \xB3"
       "Esc=exit"},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(s.at(e.row, e.col, static_cast<int>(e.text.size())), e.text) << "row " << e.row;
  }
}

TEST_F(ResortsTest, ResortsOfTheSameNameAreListedInCityOrder) {
  addResort(1, "Pine Valley", "Zephyr");
  addResort(2, "Oak Hill", "Rochester");
  addResort(3, "Pine Valley", "Austin");
  term.key(key::Down).key(key::F1).key(key::Down).key(key::F1).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].at(6, 2, 11), "Oak Hill   ");
  EXPECT_EQ(shots[0].at(7, 2, 11), "Pine Valley");
  EXPECT_EQ(shots[0].at(8, 2, 11), "Pine Valley");
  EXPECT_EQ(shots[0].at(10, 48, 6), "Austin");
  EXPECT_EQ(shots[1].at(10, 48, 6), "Zephyr");
}

TEST_F(ResortsTest, DeletingAResortDeletesItsCoursesAndLeavesItsPlayersNamingIt) {
  addResort(1, "Doomed");
  addResort(2, "Kept");
  for (std::int16_t c = 1; c <= 3; ++c) addCourse(1, c);
  addCourse(2, 1, "Survivor");
  app.PLAYER.clear();
  app.PLA.NUMBER = 5;
  app.PLA.NAME = "Home, Player";
  app.PLA.LASTNAME = "Home";
  app.PLA.FIRSTNAME = "Player";
  app.PLA.HOMERESORT = 1;
  app.PLA.HOMECOURSE = 2;
  ASSERT_TRUE(app.PLAYER.add());

  // "Doomed" is the first row; the pause lets the deletion run to its end.
  term.key(key::Del).key(key::F1).key(key::Enter).pause(10).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "Delete");
  EXPECT_EQ(shots[0].at(21, 42, 21), "Press ENTER to DELETE");
  ASSERT_EQ(resorts().size(), 1U);
  EXPECT_EQ(resorts()[0].NAME.str(), "Kept");
  EXPECT_EQ(courses(), (std::vector<std::pair<int, int>>{{2, 1}}));

  app.PLA.NUMBER = 5;
  ASSERT_TRUE(app.PLAYER.get(data::PlayerRecord::NUMBERKEY));
  EXPECT_EQ(app.PLA.HOMERESORT, 1);
  EXPECT_EQ(app.PLA.HOMECOURSE, 2);
  shots.clear();
  term.key(key::F1).key(key::Esc);
  run(PLATU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].at(14, 37, 7), "  1   2");
  EXPECT_EQ(shots[0].at(14, 47, 28), std::string(28, ' '));
  EXPECT_EQ(shots[0].at(15, 47, 25), std::string(25, ' '));
}

TEST_F(ResortsTest, EscBetweenCoursesGivesTheWholeDeletionUp) {
  addResort(1, "Doomed");
  addResort(2, "Kept");
  for (std::int16_t c = 1; c <= 3; ++c) addCourse(1, c);
  // The Esc is waiting when the first course has gone: the resort and every
  // course stay, never a resort without some of its courses.
  term.key(key::Del).key(key::Enter).key(key::Esc).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(resorts().size(), 2U);
  EXPECT_EQ(courses(), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 3}}));
}

TEST_F(ResortsTest, AnotherKeyDuringTheDeletionIsKeptForTheTable) {
  addResort(1, "Doomed");
  addResort(2, "Kept");
  for (std::int16_t c = 1; c <= 3; ++c) addCourse(1, c);
  term.key(key::Del).key(key::Enter).key(key::F1).key(key::Esc);
  run(RESTU);
  EXPECT_TRUE(courses().empty());
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "RESTU");
  EXPECT_EQ(shots[0].at(6, 2, 4), "Kept");
}

TEST_F(ResortsTest, TheLocatorMovesToTheFirstNameAtOrAfterIt) {
  for (const char* name : {"Alpha", "Beta", "Bravo", "Charlie", "Delta"}) {
    addResort(static_cast<std::int16_t>(resorts().size() + 1), name);
  }
  struct Case {
    std::string typed;
    std::int16_t chosen;
  };
  for (const Case& c : {Case{"br", 3}, Case{"BE", 2}, Case{"cz", 5}, Case{"zz", 5}}) {
    for (auto lookup : {lookupResort, lookupResortQuick}) {
      term.type(c.typed).pause(600).key(key::Enter);
      EXPECT_EQ(lookup(app, 0), std::optional<std::int16_t>(c.chosen)) << c.typed;
      EXPECT_EQ(term.pending(), 0U);
    }
  }
}

TEST_F(ResortsTest, AnotherKeyClearsTheLocatorOnScreenToo) {
  addResort(1, "Alpha");
  addResort(2, "Bravo");
  term.type("br").pause(600).key(key::Enter).key(key::F1).key(key::Esc).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "RESFE");
  EXPECT_EQ(shots[0].at(7, 48, 5), "Bravo");
  EXPECT_EQ(shots[0].at(21, 2, 28), std::string(28, ' '));
}

TEST_F(ResortsTest, ALookupOpensOnTheCurrentResortAndEscChoosesNothing) {
  addResort(1, "Alpha");
  addResort(2, "Beta");
  addResort(3, "Gamma");
  term.key(key::Down).key(key::Enter);
  EXPECT_EQ(lookupResort(app, 2), std::optional<std::int16_t>(3));
  term.key(key::Esc);
  EXPECT_EQ(lookupResort(app, 2), std::nullopt);
  EXPECT_EQ(app.GLO.ACTION, data::action::Lookup);
  term.key(key::F1).key(key::F7);
  EXPECT_EQ(lookupResortQuick(app, 3), std::nullopt);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "Lookup");
  EXPECT_EQ(shots[0].at(22, 1, 79),
            "F1=Help\xB3\x12 Home End (^)PgUp (^)PgDn\xB3"
            "Enter=select\xB3Ins/Del\xB3^Enter=edit\xB3"
            "F7,Esc=quit");
  EXPECT_EQ(shots[0].at(8 + 2, 25, 9), "  3 Gamma");
}

// --- RESFE ------------------------------------------------------------------

TEST_F(ResortsTest, FormEditsElevenFieldsInOrderAndTheMemoAsTwoLines) {
  addResort(4, "Old Name");
  term.key(key::Enter).key(key::F1);
  // Name, two addresses, city, state, zip, two phones, two pros, memo.
  term.type("New Name").key(key::Enter);
  term.type("1 Main St").key(key::Enter).type("Suite 2").key(key::Enter);
  term.type("Springfield").key(key::Enter).type("IL").key(key::Enter);
  term.type("627011234").key(key::Enter);
  term.type("2175550100").key(key::Enter).type("2175550199").key(key::Enter);
  term.type("Ann Teach").key(key::Enter).type("Tom Tour").key(key::Enter);
  term.type("Pool and sauna").key(key::Enter).key(key::F1).type("Bar open late").key(key::Enter);
  term.key(key::Esc);
  run(RESTU);
  const data::ResortRecord r = resort(4);
  EXPECT_EQ(r.NAME.str(), "New Name");
  EXPECT_EQ(r.ADDRESS1.str(), "1 Main St");
  EXPECT_EQ(r.ADDRESS2.str(), "Suite 2");
  EXPECT_EQ(r.CITY.str(), "Springfield");
  EXPECT_EQ(r.STATE.str(), "IL");
  EXPECT_EQ(r.ZIP.str(), "62701-1234");
  EXPECT_EQ(r.INFOPHONE.str(), "(217)555-0100");
  EXPECT_EQ(r.TEEPHONE.str(), "(217)555-0199");
  EXPECT_EQ(r.TEACHPRO.str(), "Ann Teach");
  EXPECT_EQ(r.TOURPRO.str(), "Tom Tour");
  EXPECT_EQ(r.AMENITIES.str(), "Pool and sauna" + std::string(21, ' ') + "Bar open late");
  EXPECT_EQ(app.GLO.SELRESORT, 4);

  ASSERT_EQ(shots.size(), 2U);
  const Shot& s = shots[0];
  EXPECT_EQ(s.window, "RESFE");
  EXPECT_EQ(s.item, "Field1");
  EXPECT_EQ(s.keyword, "LogixForm");
  EXPECT_EQ(s.at(3, 40, 30), "Update Resort/Club Information");
  EXPECT_EQ(s.at(5, 62, 18), "Resort Number:   4");
  EXPECT_EQ(s.at(7, 34, 22), " Club/Resort: Old Name");
  EXPECT_EQ(s.at(21, 42, 26), "Editing an existing record");
  EXPECT_EQ(s.at(22, 1, 36),
            "F1=Help \xB3\x12=select\xB3"
            "F2=save\xB3"
            "F7=cancel\xB3");
  EXPECT_EQ(shots[1].item, "Field11");  // the memo is one field of two lines
  EXPECT_EQ(shots[1].at(18, 33, 26), "Amentities: Pool and sauna");
}

TEST_F(ResortsTest, TheMemoWrapsToItsSecondLineAndBeepsWhenFull) {
  const struct {
    const char* what;
    std::string typed;
    std::string line1, line2;
  } cases[] = {
      {"a word moves down", "Pool, sauna, tennis and a driving range open daily",
       "Pool, sauna, tennis and a driving", "range open daily"},
      {"one long word", std::string(71, 'x'), std::string(35, 'x'), std::string(35, 'x')},
  };
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(replaceResort(4, "Same", "", "Old memo"));
    const int beeps = term.beeps();
    std::string shown;
    term.key(key::Enter);
    for (int i = 0; i < 10; ++i) term.key(key::Enter);
    term.type(c.typed).key(key::Foreign).then([&] {
      shown = app.con.screen().text(18, 45, 35) + "|" + app.con.screen().text(19, 45, 35);
    });
    term.key(key::F2).key(key::Esc);
    run(RESTU);
    std::string line1 = c.line1, line2 = c.line2;
    line1.resize(35, ' ');
    line2.resize(35, ' ');
    EXPECT_EQ(shown, line1 + "|" + line2) << c.what;
    EXPECT_EQ(std::string(resort(4).AMENITIES.raw()), line1 + line2) << c.what;
    // The foreign character beeps, and so does the 71st character.
    EXPECT_EQ(term.beeps() - beeps, c.typed.size() > 70 ? 2 : 1) << c.what;
  }
}

TEST_F(ResortsTest, EscOnAnUntouchedFormLeavesAtOnce) {
  addResort(4, "Same");
  term.key(key::Enter).key(key::Enter).key(key::Esc).key(key::F1).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].window, "RESTU");
}

TEST_F(ResortsTest, AChangeOfTheMemoAloneCountsAsAChange) {
  addResort(4, "Same");
  term.key(key::Enter);
  for (int i = 0; i < 10; ++i) term.key(key::Enter);
  term.type("Sauna").key(key::Enter).key(key::Esc).key(key::F1);
  term.key(key::F7).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "BackedOut");
  EXPECT_TRUE(resort(4).AMENITIES.blank());
}

TEST_F(ResortsTest, TheBackedOutWindowDoesWhatEachChoiceSays) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // in the window, then whatever leaves the form
    const char* stored;
  };
  const Case cases[] = {
      {"return, then save", {key::Enter, key::F2}, "X"},
      {"Esc returns", {key::Esc, key::F2}, "X"},
      {"save", {key::Down, key::Enter}, "X"},
      {"F2 saves", {key::F2}, "X"},
      {"abort", {key::Down, key::Down, key::Enter}, "Same"},
      {"F7 aborts", {key::F7}, "Same"},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(replaceResort(4, "Same"));
    shots.clear();
    term.key(key::Enter).type("X").key(key::Esc).key(key::F1);
    for (int k : c.keys) term.key(k);
    term.key(key::Esc);
    run(RESTU);
    ASSERT_EQ(shots.size(), 1U) << c.what;
    EXPECT_EQ(shots[0].item, "BackedOut") << c.what;
    EXPECT_EQ(shots[0].at(9, 33, 13), "-- CAUTION --") << c.what;
    EXPECT_EQ(resort(4).NAME.str(), c.stored) << c.what;
  }
}

TEST_F(ResortsTest, UpOutOfAChangedFirstFieldAsksLikeEsc) {
  addResort(4, "Same");
  term.key(key::Enter).type("X").key(key::Up).key(key::F1).key(key::F7).key(key::Esc);
  run(RESTU);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "BackedOut");
  EXPECT_EQ(resort(4).NAME.str(), "Same");
}

// --- RESTUQK and RESSO ------------------------------------------------------

TEST_F(ResortsTest, QuickLookupShowsNumbersAndNamesAndEnterChooses) {
  addResort(7, "Harbour", "Bay");
  addResort(3, "Glen");
  term.key(key::F1).key(key::Down).key(key::Enter);
  EXPECT_EQ(lookupResortQuick(app, 0), std::optional<std::int16_t>(7));
  ASSERT_EQ(shots.size(), 1U);
  const Shot& s = shots[0];
  EXPECT_EQ(s.window, "RESTUQK");
  EXPECT_EQ(s.at(2, 34, 14), "Resort Look-UP");
  EXPECT_EQ(s.at(5, 25, 31), "(Enter Partial Resort Name Key)");
  EXPECT_EQ(s.at(7, 25, 16), "Num  Resort Name");
  EXPECT_EQ(s.at(8, 25, 9), "  3 Glen ");
  EXPECT_EQ(s.at(9, 25, 11), "  7 Harbour");
  EXPECT_EQ(app.RES.CITY.str(), "Bay");
}

TEST_F(ResortsTest, QuickLookupsShowTheNoticeAndChangeNothing) {
  addResort(1, "Alpha");
  addResort(2, "Beta");
  addCourse(1, 1, "Links");
  addCourse(1, 2, "Parkland");
  struct Case {
    const char* what;
    void (*lookup)(data::App&);
  };
  for (const Case& c : {Case{"RESTUQK", RESTUQK}, Case{"COUTUQK", COUTUQK}}) {
    for (int k : {key::Del, key::F2, key::Ins}) {
      shots.clear();
      app.COU.RESORTNO = 1;
      app.COU.NUMBER = 1;
      app.GLO.ACTION = data::action::Lookup;
      // F1 while the notice is up; Esc then closes it and leaves the lookup.
      term.key(k).key(key::F1).key(key::Esc);
      c.lookup(app);
      EXPECT_EQ(term.pending(), 0U) << c.what << " " << test::keyName(k);
      EXPECT_EQ(app.GLO.ACTION, data::action::Lookup) << c.what;
      EXPECT_EQ(resorts().size(), 2U) << c.what;
      EXPECT_EQ(courses().size(), 2U) << c.what;
      ASSERT_EQ(shots.size(), 1U) << c.what;
      if (k == key::Ins) {
        EXPECT_EQ(shots[0].item, "Lookup") << c.what;
        continue;
      }
      const Shot& s = shots[0];
      EXPECT_EQ(s.window, "RESSO") << c.what;
      EXPECT_EQ(s.item, "Notice") << c.what;
      EXPECT_EQ(s.keyword, "VOR_Generic") << c.what;
      EXPECT_EQ(s.at(10, 27, 29), "Resort & Course Update Notice");
      EXPECT_EQ(s.at(12, 20, 41), "Note:  Resort and Course records may only");
      EXPECT_EQ(s.at(13, 27, 33), "be created using the \"Courses\" or");
      EXPECT_EQ(s.at(14, 27, 35), "\"Resorts\" section of the main menu.");
    }
  }
  EXPECT_EQ(app.GLO.HELPWINDOW.str(), "COUTUQK");
  EXPECT_EQ(app.GLO.HELPKEYWORD.str(), "LogixTable");
}

TEST_F(ResortsTest, TheKeyThatClosesTheNoticeReachesTheLookup) {
  addResort(1, "Alpha");
  addResort(2, "Beta");
  term.key(key::Del).key(key::Down).key(key::Enter);
  EXPECT_EQ(lookupResortQuick(app, 1), std::optional<std::int16_t>(2));
}

TEST_F(ResortsTest, AnEmptyQuickLookupStillShowsTheNoticeAndLeavesOnEsc) {
  term.key(key::Enter).key(key::Del).key(key::F1).key(key::Ins).key(key::Esc);
  EXPECT_EQ(lookupResortQuick(app, 0), std::nullopt);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].keyword, "VOR_Generic");
  EXPECT_TRUE(resorts().empty());
}

// --- COUTUQK ----------------------------------------------------------------

TEST_F(ResortsTest, QuickCourseLookupListsOneResortsCoursesByNumber) {
  addResort(2, "Twin Lakes", "Duluth");
  app.RES.NUMBER = 2;
  ASSERT_TRUE(app.RESORTS.get(data::ResortRecord::NUMBERKEY));
  app.RES.STATE = "MN";
  ASSERT_TRUE(app.RESORTS.put(app.RESORTS.pointer()));
  addCourse(1, 1, "Elsewhere");
  addCourse(2, 5, "North", "Blue", 6890);
  addCourse(2, 1, "South", "Red", 5210);
  addCourse(3, 1, "Further");
  term.key(key::F1).key(key::Down).key(key::Enter);
  EXPECT_EQ(lookupCourse(app, 2, 0), std::optional<std::int16_t>(5));
  EXPECT_EQ(app.COU.NAME.str(), "North");
  ASSERT_EQ(shots.size(), 1U);
  const Shot& s = shots[0];
  EXPECT_EQ(s.window, "COUTUQK");
  EXPECT_EQ(s.at(2, 31, 20), "Quick Course Look-UP");
  EXPECT_EQ(s.at(4, 27, 10), "Twin Lakes");
  EXPECT_EQ(s.at(5, 32, 18), "Duluth          MN");
  EXPECT_EQ(s.at(7, 18, 45), "No      Course Name            Tees     Yards");
  auto row = [](const char* number, std::string name, std::string tee, const char* yards) {
    name.resize(25, ' ');
    tee.resize(10, ' ');
    return std::string(number) + "  " + name + " " + tee + " " + yards;
  };
  EXPECT_EQ(s.at(8, 17, 46), row("  1", "South", "Red", "5210"));
  EXPECT_EQ(s.at(9, 17, 46), row("  5", "North", "Blue", "6890"));
  EXPECT_EQ(s.at(10, 17, 46), std::string(46, ' '));
}

TEST_F(ResortsTest, QuickCourseLookupOpensOnTheCurrentCourseAndEscChoosesNothing) {
  addResort(2, "Twin Lakes");
  for (std::int16_t c = 1; c <= 4; ++c) addCourse(2, c);
  term.key(key::Enter);
  EXPECT_EQ(lookupCourse(app, 2, 3), std::optional<std::int16_t>(3));
  term.key(key::Esc);
  EXPECT_EQ(lookupCourse(app, 2, 3), std::nullopt);
  EXPECT_EQ(app.GLO.ACTION, data::action::Lookup);
  // A resort without courses: nothing to choose, Esc leaves.
  term.key(key::Enter).key(key::Esc);
  EXPECT_EQ(lookupCourse(app, 9, 1), std::nullopt);
}

// --- the Handicapping pull-down ---------------------------------------------

TEST_F(ResortsTest, TheMenuRunsTheResortAndPlayerTablesInUpdateMode) {
  addResort(1, "Alpha");
  app.PLAYER.clear();
  app.PLA.NUMBER = 1;
  app.PLA.LASTNAME = "Able";
  ASSERT_TRUE(app.PLAYER.add());
  for (const char* name : {"RESTU", "PLATU"}) {
    shots.clear();
    app.GLO.ACTION = data::action::Lookup;  // as a lookup may leave it
    term.key(key::F1).key(key::Esc);
    shell::procedure(app, name)(app);
    EXPECT_EQ(term.pending(), 0U) << name;
    ASSERT_EQ(shots.size(), 1U) << name;
    EXPECT_EQ(shots[0].window, name);
    EXPECT_EQ(shots[0].item, "Update") << name;
  }
}

}  // namespace
}  // namespace screens

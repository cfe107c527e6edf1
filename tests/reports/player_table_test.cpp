// The player report table on the headless terminal: its window, the tag keys,
// the locator and the report keys.
#include "reports/player_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "reports/report_club.h"
#include "support/key_names.h"

namespace reports {
namespace {

namespace key = platform::key;

const std::string Sun(1, '\x0F');

struct PlayerTableTest : ::testing::Test, test::ReportClub {
  struct Shot {
    std::string item, window;
    platform::Screen screen;
    std::string text(int row, int col, int width) const { return screen.text(row, col, width); }
  };
  std::vector<Shot> shots;           // taken on F1
  std::vector<data::RecNo> players;  // "Name01, Al" ..., none tagged

  PlayerTableTest() {
    app.help = [this](const std::string& item) {
      shots.push_back({item, app.GLO.HELPWINDOW.str(), con.screen()});
    };
  }
  data::RecNo player(int i) const { return players[static_cast<std::size_t>(i - 1)]; }
  std::set<data::RecNo> tags() const {
    const auto tagged = app.GLO.TAGLIST.entries();
    return {tagged.begin(), tagged.end()};
  }
  std::set<data::RecNo> playersNumbered(std::initializer_list<int> is) const {
    std::set<data::RecNo> out;
    for (int i : is) out.insert(player(i));
    return out;
  }
  void run() {
    term.key(key::Esc);
    SCORPMEM(app);
  }
};

TEST_F(PlayerTableTest, ShowsThePlayersByNameTheReportKeysAndTheSelector) {
  add({.number = 1, .last = "Palmer", .first = "Arnold"});
  add({.number = 2, .last = "Nicklaus", .first = "Jack"});
  add({.number = 3, .last = "Hogan", .first = ""});
  term.key(key::F1);
  run();
  ASSERT_EQ(shots.size(), 1U);
  const Shot& s = shots[0];
  EXPECT_EQ(s.window, "SCORPMEM");
  EXPECT_EQ(s.item, "Update");
  EXPECT_EQ(s.text(2, 11, 12), "Player Table");
  EXPECT_EQ(s.text(2, 42, 29), "Tag the Players for Reporting");
  const std::vector<std::string> keys = {
      "Alt-F1 Print Player Demographics",    "Alt-F2 Print Player Analysis Report",
      "Alt-F3 Print Handicap Cards",         "Alt-F4 Print Player Course Handicaps",
      "Alt-F5 Print Player Summary Listing", "Alt-F6 Print Score Card"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(s.text(5 + static_cast<int>(i), 38, static_cast<int>(keys[i].size())), keys[i]);
  }
  EXPECT_EQ(s.text(15, 4, 9), "Selector:");
  EXPECT_EQ(s.text(4, 2, 28), " Hogan,                     ")
      << "the comma stays without a first name";
  EXPECT_EQ(s.screen.at(4, 3).attr, platform::palette::Active);
  EXPECT_EQ(s.text(5, 2, 28), " Nicklaus, Jack             ");
  EXPECT_EQ(s.text(6, 2, 28), " Palmer, Arnold             ");
  EXPECT_EQ(s.text(7, 2, 28), std::string(28, ' '));
  EXPECT_EQ(s.screen.cursorRow(), 15);
  EXPECT_EQ(s.screen.cursorCol(), 14);
}

TEST_F(PlayerTableTest, GreyKeysTagReverseAndUntagTheCurrentPlayerAndMoveDown) {
  players = addNumbered(3, "Name");
  term.key(key::GreyPlus).key(key::F1);                                     // 1 tagged, on 2
  term.key(key::GreyStar).key(key::F1);                                     // 2 tagged, on 3
  term.key(key::GreyStar).key(key::Home).key(key::GreyMinus).key(key::F1);  // 3 tagged, 1 untagged
  run();
  ASSERT_EQ(shots.size(), 3U);
  EXPECT_EQ(shots[0].text(4, 2, 8), Sun + "Name01,");
  EXPECT_EQ(shots[0].text(5, 2, 2), " N");
  EXPECT_EQ(shots[0].screen.at(5, 3).attr, platform::palette::Active);
  EXPECT_EQ(shots[1].text(5, 2, 1), Sun);
  EXPECT_EQ(shots[1].screen.at(6, 3).attr, platform::palette::Active);
  EXPECT_EQ(shots[2].text(4, 2, 1), " ");
  EXPECT_EQ(shots[2].text(6, 2, 1), Sun);
  EXPECT_EQ(shots[2].screen.at(5, 3).attr, platform::palette::Active);
  EXPECT_EQ(tags(), playersNumbered({2, 3}));
}

// The course report table tags in a list of its own: courses tagged there
// mark no player with the same record number.
TEST_F(PlayerTableTest, TaggedCoursesMarkNoPlayer) {
  players = addNumbered(3, "Name");
  app.GLO.COURSETAGS = {player(1), player(2)};
  term.key(key::F1);
  run();
  ASSERT_EQ(shots.size(), 1U);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(shots[0].text(3 + i, 2, 1), " ") << i;
  EXPECT_TRUE(tags().empty());
}

TEST_F(PlayerTableTest, AltFReversesEveryTagAltTTagsEveryPlayerAltUUntagsAll) {
  players = addNumbered(5, "Name");
  struct Case {
    int key;
    std::set<data::RecNo> tagged;
  };
  for (const Case& c :
       {Case{key::alt('F'), playersNumbered({2, 4})},
        Case{key::alt('T'), playersNumbered({1, 2, 3, 4, 5})}, Case{key::alt('U'), {}}}) {
    SCOPED_TRACE(::test::keyName(c.key));
    shots.clear();
    app.GLO.TAGLIST = {player(1), player(3), player(5)};
    term.key(key::F1).key(c.key).key(key::F1);
    run();
    EXPECT_EQ(tags(), c.tagged);
    ASSERT_EQ(shots.size(), 2U);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(shots[1].text(3 + i, 2, 1), c.tagged.count(player(i)) ? Sun : " ") << i;
    }
    EXPECT_EQ(shots[1].text(12, 30, 20), shots[0].text(12, 30, 20)) << "the Working! box is gone";
  }
}

TEST_F(PlayerTableTest, GreyPlusOnTheLastRowTagsThatPlayerAndScrollsOneRow) {
  players = addNumbered(12, "Name");
  term.key(key::End).key(key::GreyPlus).key(key::F1);
  run();
  ASSERT_EQ(shots.size(), 1U);
  const Shot& s = shots[0];
  EXPECT_EQ(tags(), playersNumbered({10}));
  EXPECT_EQ(s.text(4, 2, 7), " Name02");
  EXPECT_EQ(s.text(12, 2, 7), Sun + "Name10");
  EXPECT_EQ(s.text(13, 2, 7), " Name11");
  EXPECT_EQ(s.screen.at(13, 3).attr, platform::palette::Active);
  EXPECT_EQ(s.text(4, 30, 1), "\x18") << "records before the page";
  EXPECT_EQ(s.text(13, 30, 1), "\x19") << "and after it";
}

TEST_F(PlayerTableTest, TheSelectorFindsANameInsEnterAndDelChangeNothing) {
  players = addNumbered(12, "Name");
  term.type("name1").pause(600).key(key::F1);
  term.key(key::Ins).key(key::Enter).key(key::Del).key(key::F1);
  run();
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_EQ(shots[0].text(4, 3, 6), "Name03") << "the page fills back from the last player";
  EXPECT_EQ(shots[0].screen.at(11, 3).attr, platform::palette::Active);
  EXPECT_EQ(shots[0].text(11, 3, 6), "Name10");
  EXPECT_EQ(shots[1].window, "SCORPMEM");
  EXPECT_EQ(app.PLAYER.records(), 12);
  EXPECT_TRUE(app.GLO.TAGLIST.empty());
}

// Each report key prints the tagged players and empties the tag list; the
// table comes back without markers and with the record action it had. The
// scorecard's course is chosen in the pop-up first.
TEST_F(PlayerTableTest, AReportKeyPrintsTheTaggedPlayersAndTheTableShowsNoMarkersAfterwards) {
  addResort(1, "Pine Valley");
  addCourse(1, 1, "Championship", "Blue", 130);
  players = addNumbered(3, "Name");
  struct Case {
    int n;
    const char* title;
  };
  for (const Case& c : {Case{1, "Player Listing"}, Case{2, "Player Scoring Analysis"},
                        Case{3, "Player Handicap Cards"}, Case{4, "Player Course Handicaps"},
                        Case{5, "Summary Player Listing"}, Case{6, "Players' Scorecard"}}) {
    SCOPED_TRACE(c.title);
    shots.clear();
    app.GLO.ACTION = data::action::Lookup;
    term.key(key::GreyPlus).key(key::GreyPlus).key(key::altF(c.n));
    if (c.n == 6) term.type("1").key(key::Enter).type("1").key(key::Enter).key(key::Enter);
    answerRoutingWithEsc();
    term.key(key::F1);
    run();
    EXPECT_NE(bytes.find(c.title), std::string::npos);
    EXPECT_NE(bytes.find("Name02"), std::string::npos);
    EXPECT_EQ(bytes.find("Name03"), std::string::npos);
    EXPECT_TRUE(app.GLO.TAGLIST.empty());
    EXPECT_FALSE(workFileExists());
    EXPECT_EQ(app.GLO.ACTION, data::action::Lookup);
    ASSERT_EQ(shots.size(), 1U);
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(shots[0].text(row, 2, 1), " ") << row;
    EXPECT_EQ(shots[0].screen.at(6, 3).attr, platform::palette::Active);
  }
}

TEST_F(PlayerTableTest, AnEmptyPlayerFileStillGivesHelpAndAnEmptyReport) {
  term.key(key::F1).key(key::altF(5));
  answerRoutingWithEsc();
  run();
  EXPECT_EQ(term.pending(), 0U);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].item, "Empty");
  EXPECT_TRUE(routed);
  EXPECT_NE(bytes.find("Summary Player Listing"), std::string::npos);
  EXPECT_FALSE(workFileExists());
}

}  // namespace
}  // namespace reports

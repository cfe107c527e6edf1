#include "shell/menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/menus.h"
#include "shell/procedures.h"
#include "shell_fixture.h"
#include "support/key_names.h"

namespace shell {
namespace {

namespace key = platform::key;
using shelltest::ShellTest;

// Columns of the bar items on row 3.
constexpr int BarCols[] = {5, 21, 32, 51};
constexpr platform::Attr LitText = platform::attr(platform::Black, platform::LightGrey);

// The bar item shown highlighted (1 to 4); 0 for none.
int barHighlight(const platform::Screen& s) {
  int found = 0;
  for (int i = 0; i < 4; ++i) {
    if (s.at(3, BarCols[i]).attr == LitText) {
      if (found != 0) return -1;
      found = i + 1;
    }
  }
  return found;
}

// The row on which `text` stands, if any.
std::optional<int> rowOf(const platform::Screen& s, const std::string& text) {
  for (int r = 1; r <= platform::Screen::Rows; ++r) {
    if (s.text(r).find(text) != std::string::npos) return r;
  }
  return std::nullopt;
}

bool handicappingOpen(const platform::Screen& s) {
  return s.text(5, 5, 8) == " Scoring";
}
bool reportsOpen(const platform::Screen& s) {
  return s.text(5, 21, 15) == "   Player Repor";
}
bool setupOpen(const platform::Screen& s) {
  return s.text(5, 32, 15) == " Control Record";
}

// Every pull-down item runs a recorder in the place of its procedure.
struct MenuTest : ShellTest {
  static constexpr const char* Names[] = {"SCOTU",   "FINDSCOR", "PLATU",   "RESTU",   "COUTU",
                                          "SCOTUMF", "SCORPMEM", "COUSEL",  "CONFE_H", "SLOPER",
                                          "REVISE",  "BACKUP",   "RESTORE", "PCCTU"};
  struct Ran {
    std::string name, window, keyword;
  };

  MenuTest() {
    for (const char* name : Names) {
      app.procedures[name] = [this, name](data::App& a) {
        ran.push_back({name, a.GLO.HELPWINDOW.str(), a.GLO.HELPKEYWORD.str()});
      };
    }
  }

  std::vector<Ran> ran;
};

TEST_F(MenuTest, BarShowsItsItemsClockDateVersionAndKeyHelp) {
  term.key(key::Esc);
  MAINMENU(app);
  const platform::Screen& s = term.atKey(0);
  EXPECT_EQ(text(s, 3, 5, 14), " Handicapping ");
  EXPECT_EQ(text(s, 3, 21, 9), " Reports ");
  EXPECT_EQ(text(s, 3, 32, 17), " Setup/Utilities ");
  EXPECT_EQ(text(s, 3, 51, 7), " About ");
  EXPECT_EQ(text(s, 1, 1, 7), " 1:48pm");
  EXPECT_EQ(text(s, 1, 73, 8), "03/14/26");
  EXPECT_EQ(text(s, 25, 35, 12), "Version 1.00");
  EXPECT_EQ(text(s, 22, 1, 9), "F1=Help\xB3 ");
  EXPECT_NE(text(s, 22).find("or press first letter \xB3 Esc=cancel"), std::string::npos);
  EXPECT_EQ(barHighlight(s), 1);
  // Hot letters: yellow on the highlighted item, yellow on blue elsewhere.
  EXPECT_EQ(s.at(3, 6).attr, platform::attr(platform::Yellow, platform::LightGrey));
  EXPECT_EQ(s.at(3, 7).attr, LitText);
  EXPECT_EQ(s.at(3, 22).attr, platform::attr(platform::Yellow, platform::Blue));
  EXPECT_EQ(s.at(3, 23).attr, platform::attr(platform::White, platform::Blue));
}

TEST_F(MenuTest, BarHotLettersOpenTheirPullDownsAtOnce) {
  const struct {
    int letter;
    int item;
    bool (*open)(const platform::Screen&);
  } cases[] = {{'h', 1, handicappingOpen},
               {'R', 2, reportsOpen},
               {'s', 3, setupOpen},
               {key::alt('r'), 2, reportsOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test::keyName(c.letter));
    shelltest::RecordingTerminal t;
    platform::Console console(t, clock);
    data::App a(console, club.path);
    t.keys({c.letter, key::Esc, key::Esc});
    MAINMENU(a);
    EXPECT_TRUE(c.open(t.atKey(1)));
    EXPECT_EQ(barHighlight(t.atKey(1)), c.item);
    EXPECT_FALSE(c.open(t.atKey(2)));
    EXPECT_EQ(barHighlight(t.atKey(2)), c.item);
  }
}

TEST_F(MenuTest, ALetterRunsAboutAtOnce) {
  term.keys({'a', key::Enter, key::Esc});
  MAINMENU(app);
  EXPECT_EQ(text(term.atKey(1), 4, 32, 17), "Fairway Scorebook");
  EXPECT_EQ(rowOf(term.atKey(2), "Fairway Scorebook"), std::nullopt);
  EXPECT_EQ(barHighlight(term.atKey(2)), 4);
}

TEST_F(MenuTest, MovingRightFromAboutWrapsToHandicapping) {
  term.keys({key::End, key::Right, key::Left, key::Home, key::Esc});
  MAINMENU(app);
  EXPECT_EQ(barHighlight(term.atKey(1)), 4);
  EXPECT_EQ(barHighlight(term.atKey(2)), 1);
  EXPECT_EQ(barHighlight(term.atKey(3)), 4);
  EXPECT_EQ(barHighlight(term.atKey(4)), 1);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(handicappingOpen(term.atKey(i)));
  EXPECT_EQ(term.beeps(), 0);
}

TEST_F(MenuTest, ALetterThatIsNoHotLetterBeepsAndChangesNothing) {
  term.keys({key::Right, 'x', '7', key::F3, key::Esc});
  MAINMENU(app);
  EXPECT_EQ(term.beeps(), 3);
  for (std::size_t i = 2; i <= 4; ++i) {
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      for (int c = 1; c <= platform::Screen::Cols; ++c) {
        ASSERT_EQ(term.atKey(i).at(r, c), term.atKey(1).at(r, c)) << i << ": " << r << "," << c;
      }
    }
  }
}

TEST_F(MenuTest, DownOpensHandicappingAndRightMovesToReports) {
  term.keys({key::Down, key::Right, key::Right, key::Left, key::Esc, key::Esc});
  MAINMENU(app);
  EXPECT_TRUE(handicappingOpen(term.atKey(1)));
  EXPECT_TRUE(reportsOpen(term.atKey(2)));
  EXPECT_FALSE(handicappingOpen(term.atKey(2)));
  EXPECT_EQ(barHighlight(term.atKey(2)), 2);
  EXPECT_TRUE(setupOpen(term.atKey(3)));
  EXPECT_TRUE(reportsOpen(term.atKey(4)));
  EXPECT_FALSE(reportsOpen(term.atKey(5)));
  EXPECT_EQ(barHighlight(term.atKey(5)), 2);
}

TEST_F(MenuTest, EscInAPullDownKeepsTheBarItemAndEndsPullDownMode) {
  term.keys({'r', key::Esc, key::Right, key::Esc});
  MAINMENU(app);
  EXPECT_TRUE(reportsOpen(term.atKey(1)));
  EXPECT_EQ(barHighlight(term.atKey(2)), 2);
  EXPECT_FALSE(reportsOpen(term.atKey(2)));
  EXPECT_EQ(barHighlight(term.atKey(3)), 3);
  EXPECT_FALSE(setupOpen(term.atKey(3)));
}

TEST_F(MenuTest, PullDownMovesCyclicallyAndHandsBarAltLettersBack) {
  constexpr platform::Attr PullDownLit = platform::attr(platform::Black, platform::LightGrey);
  term.keys({key::Down, key::Up, key::Down, key::alt('x'), key::alt('s'), key::Esc, key::Esc});
  MAINMENU(app);
  EXPECT_EQ(term.atKey(1).at(5, 5).attr, PullDownLit);   // Scoring
  EXPECT_EQ(term.atKey(2).at(10, 5).attr, PullDownLit);  // Up from Scoring: Multi-Form Scoring
  EXPECT_EQ(term.atKey(3).at(5, 5).attr, PullDownLit);
  EXPECT_EQ(term.beeps(), 1);  // Alt-X is no bar letter
  EXPECT_TRUE(setupOpen(term.atKey(5)));
  EXPECT_EQ(barHighlight(term.atKey(5)), 3);
}

TEST_F(MenuTest, EveryPullDownItemRunsItsProcedureAndComesBackToItsMenu) {
  const struct {
    int bar;
    int letter;
    const char* procedure;
    const char* menu;
    int row;  // of the item
    int col;  // of the pull-down's items
  } cases[] = {
      {'h', 's', "SCOTU", "HMENUPD", 5, 5},     {'h', 'a', "FINDSCOR", "HMENUPD", 6, 5},
      {'h', 'p', "PLATU", "HMENUPD", 7, 5},     {'h', 'r', "RESTU", "HMENUPD", 8, 5},
      {'h', 'c', "COUTU", "HMENUPD", 9, 5},     {'h', 'm', "SCOTUMF", "HMENUPD", 10, 5},
      {'r', 'p', "SCORPMEM", "RMENUPD", 5, 21}, {'r', 'c', "COUSEL", "RMENUPD", 6, 21},
      {'s', 'c', "CONFE_H", "SMENUPD", 5, 32},  {'s', 's', "SLOPER", "SMENUPD", 6, 32},
      {'s', 'h', "REVISE", "SMENUPD", 7, 32},   {'s', 'b', "BACKUP", "SMENUPD", 8, 32},
      {'s', 'r', "RESTORE", "SMENUPD", 9, 32},  {'s', 'p', "PCCTU", "SMENUPD", 10, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.procedure);
    ran.clear();
    shelltest::RecordingTerminal t;
    platform::Console console(t, clock);
    data::App a(console, club.path);
    a.procedures = app.procedures;
    t.keys({c.bar, c.letter, key::Esc, key::Esc});
    MAINMENU(a);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].name, c.procedure);
    EXPECT_EQ(ran[0].window, c.menu);
    EXPECT_EQ(ran[0].keyword, "PreLogixMenu");
    // Back in its pull-down, on the same item.
    EXPECT_EQ(t.atKey(2).at(c.row, c.col).attr, LitText);
    EXPECT_EQ(t.beeps(), 0);
  }
}

TEST_F(MenuTest, HotLettersOfPullDownsAreTheMarkedLetters) {
  constexpr platform::Attr Hot = platform::attr(platform::Yellow, platform::Blue);
  constexpr platform::Attr Text = platform::attr(platform::White, platform::Blue);
  term.keys({'h', key::Down, key::Esc, 's', key::Esc, 'r', key::Esc, key::Esc});
  MAINMENU(app);
  const platform::Screen& analysis = term.atKey(2);
  EXPECT_EQ(text(analysis, 6, 5, 14), " Game Analysis");
  EXPECT_EQ(analysis.at(6, 11).attr, platform::attr(platform::Yellow, platform::LightGrey));
  EXPECT_EQ(analysis.at(6, 7).attr, LitText);
  // Items not highlighted: the hot letter stands out although the colours of
  // these pull-downs give it the pair of the text.
  EXPECT_EQ(analysis.at(5, 6).attr, Hot);  // the S of Scoring
  EXPECT_EQ(analysis.at(5, 7).attr, Text);
  EXPECT_EQ(analysis.at(10, 6).attr, Hot);  // the M of Multi-Form Scoring
  const platform::Screen& reports = term.atKey(6);
  EXPECT_EQ(text(reports, 6, 21, 18), "  Course HCP Table");
  EXPECT_EQ(reports.at(6, 23).attr, Hot);
  EXPECT_EQ(reports.at(6, 24).attr, Text);
  const platform::Screen& setup = term.atKey(4);
  EXPECT_EQ(text(setup, 6, 32, 15), " Course Sloping");
  EXPECT_EQ(setup.at(6, 40).attr, Hot);
  EXPECT_EQ(setup.at(6, 33).attr, Text);
}

TEST_F(MenuTest, HelpContextFollowsTheMenuAndTheItem) {
  struct Seen {
    std::string window, keyword, item;
  };
  std::vector<Seen> seen;
  app.help = [&](const std::string& item) {
    seen.push_back({app.GLO.HELPWINDOW.str(), app.GLO.HELPKEYWORD.str(), item});
  };
  term.keys({key::Right, key::F1, key::Down, key::Down, key::F1, key::Enter, key::Esc, key::Esc});
  MAINMENU(app);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].window, "MAINMENU");
  EXPECT_EQ(seen[0].keyword, "LogixSAAMenu");
  EXPECT_EQ(seen[0].item, "Choice2");
  EXPECT_EQ(seen[1].window, "RMENUPD");
  EXPECT_EQ(seen[1].keyword, "LogixSAAMenu");
  EXPECT_EQ(seen[1].item, "Choice2");
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].name, "COUSEL");
  EXPECT_EQ(ran[0].keyword, "PreLogixMenu");
}

TEST_F(MenuTest, BarRegisterHoldsTheBarWhileItRuns) {
  app.GLO.BAROWNER = "OLDBAR";
  data::BarEntry other;
  other.HOTLETTER = "X";
  other.OWNER = "OLDBAR";
  app.GLO.BARREGISTER.push_back(other);
  std::vector<data::BarEntry> during;
  std::string owner;
  term.afterRead = [&] {
    if (!during.empty()) return;
    during = app.GLO.BARREGISTER;
    owner = app.GLO.BAROWNER.str();
  };
  term.keys({key::Esc});
  MAINMENU(app);
  EXPECT_EQ(owner, "MAINMENU");
  ASSERT_EQ(during.size(), 5u);
  const struct {
    const char* hot;
    int col, width;
  } bar[] = {{"H", 5, 14}, {"R", 21, 9}, {"S", 32, 17}, {"A", 51, 7}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(during[i + 1].HOTLETTER.str(), bar[i].hot);
    EXPECT_EQ(during[i + 1].OWNER.str(), "MAINMENU");
    EXPECT_EQ(during[i + 1].ROW, 3);
    EXPECT_EQ(during[i + 1].COL, bar[i].col);
    EXPECT_EQ(during[i + 1].WIDTH, bar[i].width);
  }
  ASSERT_EQ(app.GLO.BARREGISTER.size(), 1u);
  EXPECT_EQ(app.GLO.BARREGISTER[0].OWNER.str(), "OLDBAR");
  EXPECT_EQ(app.GLO.BAROWNER.str(), "OLDBAR");
}

TEST_F(MenuTest, IdleProcedureKeepsTheClockCurrentWhileTheBarWaits) {
  term.afterRead = [&] {
    if (term.monotonicMs() >= 500) clock.fixTime(13 * 60 + 49);
  };
  term.pause(600).key(key::Esc);
  MAINMENU(app);
  EXPECT_EQ(text(term.atKey(0), 1, 1, 7), " 1:49pm");
}

TEST(MenuClock, ShowsHoursAndMinutesWithAmOrPmInSevenCharacters) {
  const struct {
    int minute;
    const char* shown;
  } cases[] = {{0, "12:00am"},           {5, "12:05am"},
               {9 * 60 + 7, " 9:07am"},  {11 * 60 + 59, "11:59am"},
               {12 * 60, "12:00pm"},     {13 * 60 + 48, " 1:48pm"},
               {23 * 60 + 59, "11:59pm"}};
  for (const auto& c : cases) EXPECT_EQ(clockText(c.minute), c.shown) << c.minute;
}

}  // namespace
}  // namespace shell

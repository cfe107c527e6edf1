#include "screens/scores/stroke_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/club.h"
#include "platform/keys.h"
#include "rules/stroke_control_cases.h"

namespace screens {
namespace {

using handicap::test::Club;
using platform::key::Esc;

using rules::classic::test::CountCase;

// The check stores the rule's figures and brings up the notice when a hole is over.
class StrokeControlCheck : public ::testing::TestWithParam<CountCase> {};

TEST_P(StrokeControlCheck, StoresTheFiguresAndShowsTheNoticeWhenAHoleIsOver) {
  const CountCase& c = GetParam();
  Club club;
  const auto holes = c.holes();
  for (int h = 1; h <= 18; ++h) club.app.SCO.SCORE(h) = holes[static_cast<std::size_t>(h - 1)];
  club.app.X_T.COURSEHCP = c.courseHcp;
  if (c.count > 0) club.term.keys({'x', Esc});  // the notice waits for Esc
  const data::ScoreRecord before = club.app.SCO;

  checkStrokeControl(club.app);

  EXPECT_EQ(club.app.X_T.ESCMAX, c.maximum);
  EXPECT_EQ(club.app.X_T.ESCCOUNT, c.count);
  EXPECT_EQ(club.term.pending(), 0u) << "the notice shows exactly when a hole is over";
  EXPECT_TRUE(club.app.SCO.SCORE == before.SCORE) << "no score is changed";
}

INSTANTIATE_TEST_SUITE_P(Table, StrokeControlCheck,
                         ::testing::ValuesIn(rules::classic::test::countCases()),
                         [](const auto& c) { return std::string(c.param.name); });

// The screen while the notice waits, caught each time it asks for a key.
class Notice : public ::testing::Test {
 protected:
  void show(std::int16_t courseHcp, std::uint8_t count, std::uint8_t maximum) {
    club.app.X_T.COURSEHCP = courseHcp;
    club.app.X_T.ESCCOUNT = count;
    club.app.X_T.ESCMAX = maximum;
    platform::IdleScope idle(club.con, [this] { shots.push_back(club.con.screen()); });
    ESCERROR(club.app);
  }
  std::string at(int row, int col, std::size_t width) const {
    return shots.front().text(row, col, static_cast<int>(width));
  }
  void expectText(int row, int col, const std::string& text) const {
    EXPECT_EQ(at(row, col, text.size()), text) << "row " << row << " col " << col;
  }
  Club club;
  std::vector<platform::Screen> shots;
};

TEST_F(Notice, ShowsEveryTextAtItsPlace) {
  club.term.key(Esc);
  show(-12, 2, 7);
  ASSERT_EQ(shots.size(), 1u);
  expectText(3, 31, "Equitable Stroke Control");
  expectText(5, 7, "For handicapping purposes, the U.S.G.A. has specified the \"equitable");
  expectText(6, 7, "stroke control\" system for determining the maximum allowable reported");
  expectText(7, 7, "score per hole.  The following is a table of scoring limitations:");
  expectText(9, 24, "Course Handicap  Maximum Score/Hole");
  const char* bands[] = {"9 or less", "10 - 19", "20 - 29", "30 - 39", "40 - 49", "50 plus"};
  const char* maxima[] = {" 6", " 7", " 8", " 9", "10", "11"};
  for (int i = 0; i < 6; ++i) {
    expectText(10 + i, 27, bands[i]);
    expectText(10 + i, 50, maxima[i]);
    EXPECT_EQ(at(10 + i, 52, 9), std::string(9, ' ')) << "the maximum ends in column 51";
  }
  expectText(18, 4, "Your Course Handicap is =");
  expectText(18, 29, " -12 ");
  expectText(18, 41, "However, You Have Reported");
  expectText(18, 67, "  2 Holes");
  expectText(19, 41, "with a Score of");
  expectText(19, 56, "  7 or Greater.");
  expectText(21, 3, "Note: Players with less than five posted scores will automatically see this");
  expectText(22, 9, "Screen until a USGA Handicap is valid.");
  expectText(24, 54, "Press Esc to Continue...");
}

TEST_F(Notice, DrawsTheFrameAndTheTableBox) {
  club.term.key(Esc);
  show(-3, 1, 6);
  const platform::Screen& s = shots.front();
  EXPECT_EQ(s.at(1, 1).ch, 201);
  EXPECT_EQ(s.at(1, 80).ch, 187);
  EXPECT_EQ(s.at(25, 1).ch, 200);
  EXPECT_EQ(s.at(25, 80).ch, 188);
  EXPECT_EQ(s.at(8, 21).ch, 218);
  EXPECT_EQ(s.at(8, 61).ch, 191);
  EXPECT_EQ(s.at(16, 21).ch, 192);
  EXPECT_EQ(s.at(16, 61).ch, 217);
  EXPECT_EQ(s.at(12, 21).ch, 179);
  EXPECT_EQ(s.at(12, 61).ch, 179);
  EXPECT_EQ(s.at(17, 21).ch, ' ');
  EXPECT_NE(platform::fgOf(s.at(3, 31).attr), platform::fgOf(s.at(5, 7).attr))
      << "the title stands out";
  EXPECT_NE(platform::fgOf(s.at(5, 7).attr), platform::bgOf(s.at(5, 7).attr));
}

TEST_F(Notice, CourseHandicapKeepsItsSignInThreePlaces) {
  const std::pair<std::int16_t, const char*> cases[] = {
      {-9, " -9"}, {0, "  0"}, {5, "  5"}, {-55, "-55"}};
  for (auto [hcp, shown] : cases) {
    shots.clear();
    club.term.key(Esc);
    show(hcp, 1, 6);
    expectText(18, 30, shown);
  }
}

TEST_F(Notice, OnlyEscClosesItAndTheScreenIsPutBack) {
  club.con.screen().put(10, 30, "the score form underneath",
                        platform::attr(platform::Black, platform::Cyan));
  club.con.screen().setCursor(13, 19);
  club.app.GLO.HELPWINDOW = "SCOFE";
  const platform::Screen before = club.con.screen();
  club.term.keys({'a', platform::key::Enter, platform::key::F2, platform::key::CtrlEnter, Esc});

  show(-12, 2, 7);

  EXPECT_EQ(shots.size(), 5u) << "every key before Esc was read and ignored";
  EXPECT_EQ(club.term.pending(), 0u);
  for (int r = 1; r <= platform::Screen::Rows; ++r) {
    for (int c = 1; c <= platform::Screen::Cols; ++c) {
      ASSERT_EQ(club.con.screen().at(r, c), before.at(r, c)) << r << "," << c;
    }
  }
  EXPECT_TRUE(club.con.screen().cursorVisible());
  EXPECT_EQ(club.con.screen().cursorRow(), 13);
  EXPECT_EQ(club.con.screen().cursorCol(), 19);
  EXPECT_EQ(club.app.GLO.HELPWINDOW.str(), "SCOFE");
}

TEST_F(Notice, F1AsksForTheHelpOfTheNotice) {
  std::vector<std::string> contexts;
  club.app.help = [&](const std::string&) { contexts.push_back(club.app.GLO.HELPWINDOW.str()); };
  club.term.keys({platform::key::F1, Esc});
  show(-12, 2, 7);
  EXPECT_EQ(contexts, std::vector<std::string>{"ESCERROR"});
}

}  // namespace
}  // namespace screens

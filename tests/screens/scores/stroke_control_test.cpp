#include "screens/scores/stroke_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handicap/club.h"
#include "platform/keys.h"

namespace screens {
namespace {

using handicap::test::Club;
using platform::key::Esc;

TEST(StrokeControl, MaximumByBandOfTheAbsoluteCourseHandicap) {
  const std::pair<int, int> cases[] = {{0, 6},    {-9, 6},     {9, 6},    {-10, 7},  {10, 7},
                                       {-19, 7},  {-20, 8},    {29, 8},   {-29, 8},  {-30, 9},
                                       {39, 9},   {-40, 10},   {-49, 10}, {-50, 11}, {50, 11},
                                       {-99, 11}, {-32768, 11}};
  for (auto [hcp, maximum] : cases)
    EXPECT_EQ(escMaximum(hcp), maximum) << "course handicap " << hcp;
}

struct CountCase {
  const char* name;
  std::int16_t courseHcp;
  std::vector<std::uint8_t> scores;  // holes 1.. ; the rest 4
  int maximum;
  int count;
};

class StrokeControlCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(StrokeControlCount, CountsHolesStrictlyAboveTheMaximum) {
  const CountCase& c = GetParam();
  Club club;
  for (int h = 1; h <= 18; ++h) {
    club.app.SCO.SCORE(h) = h <= static_cast<int>(c.scores.size()) ? c.scores[h - 1] : 4;
  }
  club.app.X_T.COURSEHCP = c.courseHcp;
  if (c.count > 0) club.term.keys({'x', Esc});  // the notice waits for Esc
  const data::ScoreRecord before = club.app.SCO;

  checkStrokeControl(club.app);

  EXPECT_EQ(club.app.X_T.ESCMAX, c.maximum);
  EXPECT_EQ(club.app.X_T.ESCCOUNT, c.count);
  EXPECT_EQ(club.term.pending(), 0u) << "the notice shows exactly when a hole is over";
  EXPECT_TRUE(club.app.SCO.SCORE == before.SCORE) << "no score is changed";
}

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrokeControlCount,
    ::testing::Values(CountCase{"NineAllowsSix", -9, {6, 6}, 6, 0},
                      CountCase{"NineCountsSeven", -9, {7, 6}, 6, 1},
                      CountCase{"TenAllowsSeven", -10, {7}, 7, 0},
                      CountCase{"NineteenAllowsSeven", -19, {7, 8}, 7, 1},
                      CountCase{"TwentyAllowsEight", -20, {8, 9}, 8, 1},
                      CountCase{"TwentyNineAllowsEight", -29, {8, 9, 9}, 8, 2},
                      CountCase{"ThirtyAllowsNine", -30, {9, 10}, 9, 1},
                      CountCase{"ThirtyNineAllowsNine", -39, {9}, 9, 0},
                      CountCase{"FortyAllowsTen", -40, {10, 11}, 10, 1},
                      CountCase{"FortyNineAllowsTen", -49, {11, 11}, 10, 2},
                      CountCase{"FiftyAllowsEleven", -50, {11, 12}, 11, 1},
                      CountCase{"ZeroAllowsSix", 0, {7}, 6, 1},
                      CountCase{"EightNineSevenOverSeven", -14, {8, 9, 7}, 7, 2},
                      CountCase{"PlusHandicapUsesItsSize", 12, {8}, 7, 1},
                      CountCase{"EveryHoleOver", -5, std::vector<std::uint8_t>(18, 9), 6, 18},
                      CountCase{"NoHoleOver", -25, std::vector<std::uint8_t>(18, 8), 8, 0},
                      CountCase{"TotalOnlyRoundHasNoHoles", -5, std::vector<std::uint8_t>(18, 0), 6,
                                0}),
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

#include "reports/analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "report_club.h"
#include "reports/scorecard.h"

namespace reports {
namespace {

namespace key = platform::key;

using Page = std::vector<std::string>;

// The last line of a page footer: "Page:" at 72, or at 73 on a page that the
// course lines of the course handicaps ended.
std::string foot(int page, int pageCol = 72) {
  std::string line = "12/22/26                        Fairway Scorebook";
  line.resize(static_cast<std::size_t>(pageCol - 1), ' ');
  line += "Page:";
  line.resize(77, ' ');
  return line + "  " + std::to_string(page);
}

// 80 horizontal lines, as the report holds them in UTF-8.
std::string rule80() {
  std::string r;
  for (int i = 0; i < 80; ++i) r += "─";
  return r;
}
const std::string kRule = rule80();

struct AnalysisTest : ::testing::Test, test::ReportClub {
  AnalysisTest() {
    addResort(1, "Augusta Pines");
    addResort(2, "Bay Hill Club");
  }
  // Two courses of Augusta Pines, named so that East comes before North, and
  // one of Bay Hill.
  void addThreeCourses() {
    addCourse(1, 1, "North", "White", 130.0, 71.0);
    addCourse(1, 2, "East", "Red", 118.0, 69.5);
    addCourse(2, 1, "Lakes", "Blue", 125.0, 72.3);
  }
};

TEST_F(AnalysisTest, CourseHandicapsListEveryCourseByResortForEachPlayer) {
  addThreeCourses();
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);  // -12.3 x 130 / 113 = -14.15
  addPlayer(12, "Bob", "Eighteen", 1.5, -14.0);
  answerRoutingWithEsc();
  PLAHR_CH(app);
  EXPECT_TRUE(routed);
  const std::string top = R"(                             Player Course Handicaps


  7 Ann Zero                      -12.3
  Resort/Course             Tee Color     Par  Yards  Rating  Slope  COURSE HCP
  ─────────────────────────────────────────────────────────────────────────────
  Augusta Pines
    East                      Red          72   6573   69.5   118.0    -13
    North                     White        72   6573   71.0   130.0    -14
  Bay Hill Club
    Lakes                     Blue         72   6573   72.3   125.0    -14

 12 Bob Eighteen                    1.5
  Resort/Course             Tee Color     Par  Yards  Rating  Slope  COURSE HCP
  ─────────────────────────────────────────────────────────────────────────────
  Augusta Pines
    East                      Red          72   6573   69.5   118.0      2
    North                     White        72   6573   71.0   130.0      2
  Bay Hill Club
    Lakes                     Blue         72   6573   72.3   125.0      2
)";
  EXPECT_EQ(report, top + std::string(37, '\n') + kRule + "\n" + foot(1) + "\n<FF>");
}

// Under the World rules: index x slope / 113 + (rating - par). Ann, 12.3:
// 12.84 - 2.5, 14.15 - 1.0 and 13.61 + 0.3; Bob, a plus 1.5: -1.57 - 2.5,
// -1.73 - 1.0 and -1.66 + 0.3.
TEST_F(AnalysisTest, UnderTheWorldRulesCourseHandicapsHaveTheRatingLessPar) {
  keepWorldRules();
  addThreeCourses();
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);
  addPlayer(12, "Bob", "Eighteen", 1.5, -14.0);
  answerRoutingWithEsc();
  PLAHR_CH(app);
  const std::vector<std::string> lines = pages().at(0);
  auto handicaps = [&lines](const std::string& course) {
    std::string out;
    for (const std::string& l : lines)
      if (l.starts_with("    " + course)) out += l.substr(71) + "|";
    return out;
  };
  EXPECT_EQ(handicaps("East"), "-10|  4|");
  EXPECT_EQ(handicaps("North"), "-13|  3|");
  EXPECT_EQ(handicaps("Lakes"), "-14|  1|");
}

TEST_F(AnalysisTest, CourseHandicapsEndAPageWhenTheNextCourseLineAndTheFooterNoLongerFit) {
  for (int c = 1; c <= 49; ++c) {
    addCourse(1, static_cast<std::int16_t>(c),
              (c < 10 ? "Course 0" : "Course ") + std::to_string(c), "White", 113.0, 71.0);
  }
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);
  answerRoutingWithEsc();
  PLAHR_CH(app);
  const std::vector<Page> pages = this->pages();
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].size(), 59U);
  const std::string course48 =
      "    Course 48                 White        72   6573   71.0   113.0    -12";
  // The course line on line 55 leaves the counter at 56 > 59 - (1 + 3).
  EXPECT_EQ(Page(pages[0].begin() + 54, pages[0].end()),
            (Page{course48, "", "", kRule, foot(1, 73)}));
  ASSERT_EQ(pages[1].size(), 59U);
  EXPECT_EQ(Page(pages[1].begin(), pages[1].begin() + 3),
            (Page{"                             Player Course Handicaps", "",
                  "    Course 49                 White        72   6573   71.0   113.0    -12"}));
  EXPECT_EQ(pages[1].back(), foot(2));
}

TEST_F(AnalysisTest, ScoringAnalysisGroupsAPlayersRoundsByResortAndCourse) {
  addThreeCourses();
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);
  addPlayer(12, "Bob", "Eighteen", 1.5, -14.0);  // no rounds
  const std::int32_t today = clock.today();
  addRound(7, 2, 1, today - 5, 2);
  addRound(7, 1, 2, today - 1);
  addRound(7, 1, 1, today - 3);
  addRound(7, 1, 1, today - 10, 1);
  answerRoutingWithEsc();
  SCORP_A(app);
  const std::vector<Page> pages = this->pages();
  ASSERT_EQ(pages.size(), 3U);
  // The averages of Lakes run past line 58; the footer follows them directly.
  const std::string first = R"(                             Player Scoring Analysis


{EMP}                                            ┌───────────────────────────────┐
 Current U.S.G.A. Handicap Index -12.3      │ Ann Zero                      │
            Trend Handicap Index  -1.0      └───────────────────────────────┘{/EMP}

Augusta Pines
{EMP}       North                      Slope: 130.0  Rating: 71.0    White
     Index:-12.3   Course HCP: -14   Trend Index: -1.0  Course Trend HCP:  -1
     Hole: 1  2  3  4  5  6  7  8  9 FR9  10 11 12 13 14 15 16 17 18 BK9  TOT
          ── ── ── ── ── ── ── ── ──  ──  ── ── ── ── ── ── ── ── ──  ──  ───{/EMP}
12/19/26   5  4  5  4  5  4  5  4  5  41   4  5  4  5  4  5  4  5  4  40   81
   Putts:36  GIR: 7 Eagles: 0 Birdies: 1 Pars: 9 Bogeys: 8 Doubles: 0 Other: 0
12/12/26   4  5  4  5  4  5  4  5  4  40   5  4  5  4  5  4  5  4  5  41   81
   Putts:36  GIR: 7 Eagles: 0 Birdies: 1 Pars: 9 Bogeys: 8 Doubles: 0 Other: 0
{EMP}
Course Analysis Averages                                 Rounds Analyzed:   2
     Hole:   1    2    3    4    5    6    7    8    9    FR9    BK9   TOTAL
 FRONT 9    ───  ───  ───  ───  ───  ───  ───  ───  ───  ────   ────   ─────{/EMP}
Avg Score:  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5  40.5   40.5    81.0
    Putts:  2.5  2.0  1.5  2.5  2.0  1.5  2.5  2.0  1.5  18.0   18.0    36.0

{EMP}            10   11   12   13   14   15   16   17   18
 BACK  9    ───  ───  ───  ───  ───  ───  ───  ───  ───{/EMP}
Avg Score:  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5
    Putts:  2.5  2.0  1.5  2.5  2.0  1.5  2.5  2.0  1.5

{EMP}       East                       Slope: 118.0  Rating: 69.5    Red
     Index:-12.3   Course HCP: -13   Trend Index: -1.0  Course Trend HCP:  -1
     Hole: 1  2  3  4  5  6  7  8  9 FR9  10 11 12 13 14 15 16 17 18 BK9  TOT
          ── ── ── ── ── ── ── ── ──  ──  ── ── ── ── ── ── ── ── ──  ──  ───{/EMP}
12/21/26   5  4  5  4  5  4  5  4  5  41   4  5  4  5  4  5  4  5  4  40   81
   Putts:36  GIR: 7 Eagles: 0 Birdies: 1 Pars: 9 Bogeys: 8 Doubles: 0 Other: 0
{EMP}
Course Analysis Averages                                 Rounds Analyzed:   1
     Hole:   1    2    3    4    5    6    7    8    9    FR9    BK9   TOTAL
 FRONT 9    ───  ───  ───  ───  ───  ───  ───  ───  ───  ────   ────   ─────{/EMP}
Avg Score:  5.0  4.0  5.0  4.0  5.0  4.0  5.0  4.0  5.0  41.0   40.0    81.0
    Putts:  2.0  3.0  1.0  2.0  3.0  1.0  2.0  3.0  1.0  18.0   18.0    36.0

{EMP}            10   11   12   13   14   15   16   17   18
 BACK  9    ───  ───  ───  ───  ───  ───  ───  ───  ───{/EMP}
Avg Score:  4.0  5.0  4.0  5.0  4.0  5.0  4.0  5.0  4.0
    Putts:  2.0  3.0  1.0  2.0  3.0  1.0  2.0  3.0  1.0

Bay Hill Club
{EMP}       Lakes                      Slope: 125.0  Rating: 72.3    Blue
     Index:-12.3   Course HCP: -14   Trend Index: -1.0  Course Trend HCP:  -1
     Hole: 1  2  3  4  5  6  7  8  9 FR9  10 11 12 13 14 15 16 17 18 BK9  TOT
          ── ── ── ── ── ── ── ── ──  ──  ── ── ── ── ── ── ── ── ──  ──  ───{/EMP}
12/17/26   5  4  5  4  5  4  5  4  5  41   4  5  4  5  4  5  4  5  4  40   81
   Putts:36  GIR: 7 Eagles: 0 Birdies: 1 Pars: 9 Bogeys: 8 Doubles: 0 Other: 0
{EMP}
Course Analysis Averages                                 Rounds Analyzed:   1
     Hole:   1    2    3    4    5    6    7    8    9    FR9    BK9   TOTAL
 FRONT 9    ───  ───  ───  ───  ───  ───  ───  ───  ───  ────   ────   ─────{/EMP}
Avg Score:  5.0  4.0  5.0  4.0  5.0  4.0  5.0  4.0  5.0  41.0   40.0    81.0
    Putts:  1.0  2.0  3.0  1.0  2.0  3.0  1.0  2.0  3.0  18.0   18.0    36.0

{EMP}            10   11   12   13   14   15   16   17   18
 BACK  9    ───  ───  ───  ───  ───  ───  ───  ───  ───{/EMP}
Avg Score:  4.0  5.0  4.0  5.0  4.0  5.0  4.0  5.0  4.0
    Putts:  1.0  2.0  3.0  1.0  2.0  3.0  1.0  2.0  3.0
)";
  EXPECT_EQ(report.substr(0, report.find("<FF>")), first + "\n" + kRule + "\n" + foot(1) + "\n");
  // The page the last block ended holds the title alone; the player after
  // starts a page of his own.
  EXPECT_EQ(pages[1].front(), "{EMP}                             Player Scoring Analysis");
  EXPECT_EQ(pages[1][1], "{/EMP}");
  EXPECT_EQ(pages[1].back(), foot(2));
  EXPECT_EQ(
      Page(pages[2].begin(), pages[2].begin() + 8),
      (Page{
          "                             Player Scoring Analysis",
          "",
          "",
          "{EMP}                                            ┌───────────────────────────────┐",
          " Current U.S.G.A. Handicap Index   1.5      │ Bob Eighteen                  │",
          "            Trend Handicap Index -14.0      └───────────────────────────────┘{/EMP}",
          "",
          "",
      }));
  EXPECT_EQ(pages[2].size(), 58U);
  EXPECT_EQ(pages[2].back(), foot(3));
}

TEST_F(AnalysisTest, ScoringAnalysisStartsEveryPlayerAfterTheFirstOnANewPage) {
  addCourse(1, 1, "North", "White", 130.0, 71.0);
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);
  addPlayer(12, "Bob", "Eighteen", 1.5, -14.0);
  addRound(7, 1, 1, clock.today() - 3);
  answerRoutingWithEsc();
  SCORP_A(app);
  const std::vector<Page> pages = this->pages();
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].size(), 58U);
  EXPECT_EQ(pages[0][24], "    Putts:  2.0  3.0  1.0  2.0  3.0  1.0  2.0  3.0  1.0");
  EXPECT_EQ(Page(pages[0].begin() + 25, pages[0].begin() + 56), Page(31, ""));
  EXPECT_EQ(pages[0][56], kRule);
  EXPECT_EQ(pages[0][57], foot(1));
  EXPECT_EQ(pages[1][4],
            " Current U.S.G.A. Handicap Index   1.5      │ Bob Eighteen                  │");
  EXPECT_EQ(pages[1].back(), foot(2));
}

TEST_F(AnalysisTest, ScoringAnalysisEndsAPageWhenTheNextRoundAndTheFooterNoLongerFit) {
  addCourse(1, 1, "North", "White", 130.0, 71.0);
  addPlayer(7, "Ann", "Zero", -12.3, -1.0);
  for (int i = 1; i <= 21; ++i) addRound(7, 1, 1, clock.today() - i, i);
  answerRoutingWithEsc();
  SCORP_A(app);
  const std::vector<Page> pages = this->pages();
  ASSERT_EQ(pages.size(), 2U);
  ASSERT_EQ(pages[0].size(), 58U);
  // The 21st round on lines 53 and 54 leaves the counter at 55 > 58 - (2 + 2).
  EXPECT_EQ(Page(pages[0].begin() + 52, pages[0].end()),
            (Page{
                "12/01/26   4  5  4  5  4  5  4  5  4  40   5  4  5  4  5  4  5  4  5  41   81",
                "   Putts:36  GIR: 7 Eagles: 0 Birdies: 1 Pars: 9 Bogeys: 8 Doubles: 0 Other: 0",
                "",
                "",
                kRule,
                foot(1),
            }));
  EXPECT_EQ(Page(pages[1].begin(), pages[1].begin() + 4),
            (Page{
                "{EMP}                             Player Scoring Analysis",
                "{/EMP}",
                "{EMP}",
                "Course Analysis Averages                                 Rounds Analyzed:  21",
            }));
  EXPECT_EQ(pages[1][6],
            "Avg Score:  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5  4.5  40.5   40.5    81.0");
  ASSERT_EQ(pages[1].size(), 58U);
  EXPECT_EQ(pages[1].back(), foot(2));
}

TEST_F(AnalysisTest, EscCancelsEveryPlayerReportWithoutRoutingAndLeavesNoWorkFile) {
  addThreeCourses();
  addRound(7, 1, 1, clock.today());
  const std::pair<const char*, void (*)(data::App&)> reports[] = {
      {"PLASCARD", PLASCARD}, {"PLAHR_CH", PLAHR_CH}, {"SCORP_A", SCORP_A}};
  std::int16_t number = 0;
  for (const auto& [name, run] : reports) {
    addPlayer(++number, "Ann", "Zero", -12.3, -1.0);
    term.key(key::Esc);  // read by the report as it starts; routing would want another key
    run(app);
    EXPECT_EQ(term.pending(), 0U) << name;
    EXPECT_FALSE(workFileExists()) << name;
    EXPECT_TRUE(app.GLO.TAGLIST.empty()) << name;
  }
}

}  // namespace
}  // namespace reports

#include "reports/scorecard.h"

#include <gtest/gtest.h>

#include <string>

#include "report_club.h"

namespace reports {
namespace {

// The card of the fixture's course printed on December 22, 2026.
const std::string kHeader =
    R"({COND}──────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────
                                                       Players' Scorecard

                                       Resort: Pine Valley Golf Club
                      12/22/26         Course: Championship                Tee: Blue         Slope: 130.0
         ┌──────────────────────┬─────┬───┬───┬───┬───┬───┬───┬───┬───┬───┬────┬───┬───┬───┬───┬───┬───┬───┬───┬───┬────┬────┐
         │                 Hole │USGA/│ 1 │ 2 │ 3 │ 4 │ 5 │ 6 │ 7 │ 8 │ 9 │OUT │10 │11 │12 │13 │14 │15 │16 │17 │18 │ IN │TOT │
         │                Yards │Trend│385│410│165│520│395│180│430│545│400│3430│372│158│441│530│388│405│176│420│253│3143│6573│
         │                  Par │Crse │ 4 │ 4 │ 3 │ 5 │ 4 │ 3 │ 4 │ 5 │ 4 │ 36 │ 4 │ 3 │ 4 │ 5 │ 4 │ 4 │ 3 │ 4 │ 5 │ 36 │ 72 │
         │                  HCP │HCPs │ 7 │11 │ 1 │15 │ 3 │17 │ 9 │13 │ 5 │    │ 8 │12 │ 2 │16 │ 4 │18 │10 │14 │ 6 │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘

)";

const std::string kClosing =
    R"(         ┌──────────────────────┬─────┬───┬───┬───┬───┬───┬───┬───┬───┬───┬────┬───┬───┬───┬───┬───┬───┬───┬───┬───┬────┬────┐
         │            Gross +/- │     │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         ├──────────────────────┼─────┼───┼───┼───┼───┼───┼───┼───┼───┼───┼────┼───┼───┼───┼───┼───┼───┼───┼───┼───┼────┼────┤
         │                  Net │     │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘
──────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────────

PLAY DATE: _____/_____/_____     SCORER:___________________________________         ATTEST:___________________________________

                                                       Fairway Scorebook  {PICA}
<FF>)";

struct ScorecardTest : ::testing::Test, test::ReportClub {
  ScorecardTest() {
    addResort(3, "Pine Valley Golf Club");
    addCourse(3, 1, "Championship", "Blue", 130.0);
    app.GLO.SELRESORT = 3;
    app.GLO.SELCOURSE = 1;
    answerRoutingWithEsc();
  }
};

TEST_F(ScorecardTest, WithNoPlayerTaggedPrintsTheHeaderTheClosingPartAndTheLastLine) {
  PLASCARD(app);
  EXPECT_TRUE(routed);
  EXPECT_EQ(report, kHeader + kClosing);
  EXPECT_EQ(bytes.substr(0, 4), "\r\a\x05\xC4") << "condensed print first";
  // The product line closes the last sheet: no sheet holds it alone.
  EXPECT_EQ(bytes.substr(bytes.size() - 79),
            std::string(55, ' ') + "Fairway Scorebook  \a\x03\r\n\f");
  EXPECT_FALSE(workFileExists());
}

TEST_F(ScorecardTest, SpreadsEachPlayersStrokesOverTheHolesByHoleHandicap) {
  // Course handicaps at slope 130: 0, -18, +2 and -20; trend 1, -16, 1 and 0.
  addPlayer(1, "Ann", "Zero", 0.3, -1.0);
  addPlayer(2, "Bob", "Eighteen", -15.6, -14.0);
  app.GLO.TAGLIST.add(999);  // no such player: left out
  addPlayer(3, "Cy", "Plus", 1.7, 0.5);
  addPlayer(4, "Dee", "Twenty", -17.4, 0);
  PLASCARD(app);
  const std::string players =
      R"(         │Ann             U  0.3│   0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │  0 │  0 │
         │Zero            T -1.0│  -1 │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘
         │Bob             U-15.6│ -18 │(1)│(1)│(1)│(1)│(1)│(1)│(1)│(1)│(1)│ (9)│(1)│(1)│(1)│(1)│(1)│(1)│(1)│(1)│(1)│ (9)│(18)│
         │Eighteen        T-14.0│ -16 │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘
         │Cy              U  1.7│   2 │ 0 │ 0 │ 0 │ 0 │ 0 │ 1 │ 0 │ 0 │ 0 │  1 │ 0 │ 0 │ 0 │ 0 │ 0 │ 1 │ 0 │ 0 │ 0 │  1 │  2 │
         │Plus            T  0.5│   1 │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘
         │Dee             U-17.4│ -20 │(1)│(1)│(2)│(1)│(1)│(1)│(1)│(1)│(1)│(10)│(1)│(1)│(2)│(1)│(1)│(1)│(1)│(1)│(1)│(10)│(20)│
         │Twenty          T  0.0│   0 │   │   │   │   │   │   │   │   │   │    │   │   │   │   │   │   │   │   │   │    │    │
         └──────────────────────┴─────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴───┴───┴───┴───┴───┴───┴───┴───┴───┴────┴────┘
)";
  EXPECT_EQ(report, kHeader + players + kClosing);
  EXPECT_TRUE(app.GLO.TAGLIST.empty());
}

// Under the World rules on tees rated 70.0 at slope 113: Bob's 15.6 plays to
// 13.6, 14 strokes, on the holes of stroke index 1 to 14; Ann's 0.3 to a plus
// 2, given back on stroke indexes 18 and 17 (holes 15 and 6).
TEST_F(ScorecardTest, UnderTheWorldRulesTheCourseHandicapHasTheRatingLessPar) {
  keepWorldRules();
  addCourse(3, 2, "Short", "Red", 113.0, 70.0);
  app.GLO.SELCOURSE = 2;
  addPlayer(1, "Ann", "Zero", 0.3, -1.0);
  addPlayer(2, "Bob", "Fourteen", -15.6, -14.0);
  PLASCARD(app);
  EXPECT_NE(
      report.find(
          "│Ann             U  0.3│   2 │ 0 │ 0 │ 0 │ 0 │ 0 │ 1 │ 0 │ 0 │ 0 │  1 │ 0 │ 0 │ 0 │"
          " 0 │ 0 │ 1 │ 0 │ 0 │ 0 │  1 │  2 │"),
      std::string::npos)
      << report;
  EXPECT_NE(
      report.find("│Bob             U-15.6│ -14 │(1)│(1)│(1)│ 0 │(1)│ 0 │(1)│(1)│(1)│ (7)│(1)│"
                  "(1)│(1)│ 0 │(1)│ 0 │(1)│(1)│(1)│ (7)│(14)│"),
      std::string::npos)
      << report;
  EXPECT_NE(report.find("│Fourteen        T-14.0│ -12 │"), std::string::npos);
}

}  // namespace
}  // namespace reports

// The control record's "Printed indexes:" over every printed report's
// indexes and course handicaps: a 12.5 player (stored -12.5, course handicap
// -14 on slope 130.0) and a plus 1.5 (stored 1.5, course handicap 2).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "reports/analysis.h"
#include "reports/course_hcp_table.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/report_club.h"
#include "reports/scorecard.h"

namespace reports {
namespace {

struct Case {
  const char* name;
  void (*print)(data::App&);
  bool courseHcps;
};

const std::vector<Case> kReports = {
    {"HandicapCards", PLAHCARD, true},  {"SummaryListing", PLALST, false},
    {"PlayerListing", PLAYRLST, false}, {"CourseHandicaps", PLAHR_CH, true},
    {"ScoringAnalysis", SCORP_A, true}, {"Scorecard", PLASCARD, true},
};

struct PrintedIndexesTest : test::ReportClub, ::testing::TestWithParam<Case> {
  PrintedIndexesTest() {
    addResort(3, "Pine Valley Golf Club");
    addCourse(3, 1, "Championship", "Blue", 130.0);
    app.GLO.SELRESORT = 3;
    app.GLO.SELCOURSE = 1;
    app.GLO.TAGLIST.add(add({.number = 1,
                             .last = "High",
                             .first = "Al",
                             .index = -12.5,
                             .trend = -12.5,
                             .courseHcp = -14}));
    app.GLO.TAGLIST.add(add(
        {.number = 2, .last = "Plus", .first = "Bo", .index = 1.5, .trend = 1.5, .courseHcp = 2}));
    addRound(1, 3, 1, 82000);
    addRound(2, 3, 1, 82000);
  }
  void printIndexes(std::uint8_t how) {
    app.CONTROL.clear();
    app.CON.PRINTEDINDEX = how;
    ASSERT_TRUE(app.CONTROL.add(1));
  }
  void print(void (*run)(data::App&)) {
    answerRoutingWithEsc();
    run(app);
    ASSERT_TRUE(routed);
  }
};

TEST_P(PrintedIndexesTest, AsGolfersReadThemA12Point5PrintsAs12Point5AndAPlusWithItsSign) {
  printIndexes(data::ControlRecord::AsGolfersRead);
  print(GetParam().print);
  EXPECT_NE(report.find(" 12.5"), std::string::npos) << report;
  EXPECT_EQ(report.find("-12.5"), std::string::npos) << report;
  EXPECT_NE(report.find(" +1.5"), std::string::npos) << report;
  if (GetParam().courseHcps) {
    EXPECT_NE(report.find(" +2"), std::string::npos) << report;
    EXPECT_NE(report.find(" 14"), std::string::npos) << report;
    EXPECT_EQ(report.find("-14"), std::string::npos) << report;
  }
}

TEST_P(PrintedIndexesTest, AsStoredTheyKeepTheStoredSign) {
  printIndexes(data::ControlRecord::AsStored);
  print(GetParam().print);
  EXPECT_NE(report.find("-12.5"), std::string::npos) << report;
  EXPECT_EQ(report.find("+1.5"), std::string::npos) << report;
  if (GetParam().courseHcps) {
    EXPECT_NE(report.find("-14"), std::string::npos) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, PrintedIndexesTest, ::testing::ValuesIn(kReports),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::string(p.param.name);
                         });

struct PrintedTableTest : test::ReportClub, ::testing::Test {
  PrintedTableTest() {
    addResort(3, "Pine Valley Golf Club");
    addCourse(3, 1, "Championship", "Blue", 130.0);
  }
  // The table's lines of ranges, in print order.
  std::vector<std::string> rows(std::uint8_t how) {
    const bool kept = app.CONTROL.get(data::RecNo{1});
    app.CON.PRINTEDINDEX = how;
    EXPECT_TRUE(kept ? app.CONTROL.put(1) : app.CONTROL.add(1));
    TPCPROC(app);
    answerRoutingWithEsc();
    EXPECT_TRUE(TPCCOU_S(app));
    const std::regex range("^ +[+-]?[0-9]+\\.[0-9] +to ");
    std::vector<std::string> out;
    for (const auto& page : pages())
      for (const auto& line : page)
        if (std::regex_search(line, range)) out.push_back(line);
    return out;
  }
};

// The table pinned on the board runs from +4 down to the highest handicap.
TEST_F(PrintedTableTest, AsGolfersReadThemRunsFromPlus4ToTheHighest) {
  const std::vector<std::string> golfers = rows(data::ControlRecord::AsGolfersRead);
  ASSERT_FALSE(golfers.empty());
  EXPECT_EQ(golfers.front().substr(29, 3), " +4") << golfers.front();
  EXPECT_NE(golfers.front().find('+', 7), std::string::npos);
  for (const std::string& line : golfers)
    EXPECT_FALSE(std::regex_search(line, std::regex("-[0-9]"))) << line;

  const std::vector<std::string> stored = rows(data::ControlRecord::AsStored);
  ASSERT_EQ(stored.size(), golfers.size());
  EXPECT_EQ(stored.front().substr(29, 3), "  4") << stored.front();
  EXPECT_NE(stored.back().find("-"), std::string::npos) << stored.back();
}

}  // namespace
}  // namespace reports

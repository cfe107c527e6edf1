// No printed report wastes a sheet: every page of every report, at the
// player counts that end a page early, late or exactly, holds more than
// blank lines, and more than the product line alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/date.h"
#include "reports/analysis.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/report_club.h"
#include "reports/scorecard.h"

namespace reports {
namespace {

struct Report {
  const char* name;
  void (*print)(data::App&);
};

struct SheetsTest : ::testing::TestWithParam<Report>, test::ReportClub {
  SheetsTest() {
    addResort(3, "Pine Valley Golf Club");
    addCourse(3, 1, "Championship", "Blue", 130.0);
    addCourse(3, 2, "Lakes", "White", 118.0);
    app.GLO.SELRESORT = 3;
    app.GLO.SELCOURSE = 1;
  }
};

// A page with something on it other than blanks, tokens and the product line.
bool holdsSomething(const std::vector<std::string>& page) {
  for (std::string line : page) {
    for (const char* token : {"{PICA}", "{COND}", "{EMP}", "{/EMP}"}) {
      for (std::size_t at; (at = line.find(token)) != std::string::npos;) line.erase(at, 6);
    }
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.find_first_not_of(' ') == line.find("Fairway Scorebook") &&
        line.find_last_not_of(' ') + 1 == line.find("Fairway Scorebook") + 17) {
      continue;
    }
    return true;
  }
  return false;
}

TEST_P(SheetsTest, NoPageHoldsOnlyBlankLinesOrTheProductLine) {
  const std::int32_t day = platform::date::fromYmd(2026, 12, 1);
  int added = 0;
  for (const int players : {1, 3, 4, 5, 12, 13, 14, 26, 27, 40, 52, 53}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    // Players with 0 to 6 rounds, so that their blocks end pages at every line.
    for (; added < players; ++added) {
      const auto p = static_cast<std::int16_t>(added + 1);
      addPlayer(p, "Al", "Player" + std::to_string(p), -10.5, -9.8);
      for (int r = 0; r < added % 7; ++r)
        addRound(p, 3, static_cast<std::int16_t>(1 + r % 2), day - r, r);
    }
    app.GLO.TAGLIST.clear();
    for (data::RecNo r = 1; r <= static_cast<data::RecNo>(players); ++r) app.GLO.TAGLIST.add(r);
    answerRoutingWithEsc();
    GetParam().print(app);
    ASSERT_TRUE(routed);
    const std::vector<std::vector<std::string>> sheets = pages();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_TRUE(holdsSomething(sheets[i])) << "page " << i + 1 << " of " << sheets.size();
    }
    routed = false;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryReport, SheetsTest,
    ::testing::Values(Report{"HandicapCards", PLAHCARD}, Report{"PlayerListing", PLAYRLST},
                      Report{"SummaryListing", PLALST}, Report{"Scorecard", PLASCARD},
                      Report{"CourseHandicaps", PLAHR_CH}, Report{"ScoringAnalysis", SCORP_A}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace reports

// Work files as the reports write them, for the renderers that read them:
// the handicap cards, the player listing and the scorecard of a few
// players, each run through its report and taken from the routing menu.
// A fixture runs one of them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/report_club.h"
#include "reports/scorecard.h"

namespace reports::test {

struct SampleReports : ReportClub {
  SampleReports() {
    addResort(3, "Pine Valley Golf Club");
    addCourse(3, 1, "Championship", "Blue", 130.0);
    app.GLO.SELRESORT = 3;
    app.GLO.SELCOURSE = 1;
  }

  // Four cards to a page, after the cover.
  std::string cards(int players) { return run(PLAHCARD, players); }
  // 13 players to a page, the title and its rule emphasised.
  std::string playerListing(int players) { return run(PLAYRLST, players); }
  // 126 columns, condensed.
  std::string scorecard(int players) { return run(PLASCARD, players); }

 private:
  std::string run(void (*print)(data::App&), int players) {
    for (const data::RecNo r : addNumbered(players, "Player", -10.5, -9.8)) {
      app.GLO.TAGLIST.add(r);
    }
    answerRoutingWithEsc();
    print(app);
    EXPECT_TRUE(routed);
    return bytes;
  }
};

}  // namespace reports::test

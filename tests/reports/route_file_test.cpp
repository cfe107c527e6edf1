#include "reports/route_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/keys.h"
#include "support/test_club.h"
#include "ui/ask_ok.h"

namespace reports {
namespace {

namespace key = platform::key;

// The menu's frame starts at row 10, column 17 of the screen.
constexpr int Top = 10;
constexpr int Left = 17;

struct RouteFileTest : ::testing::Test {
  RouteFileTest() { std::ofstream(club.dir / "VOR1234.TMP") << "report\r\n\f"; }

  testsupport::TestClub club;
  data::App& app = club.app;
  const std::function<std::string(int, int, int)> text = club.windowText(Top, Left);
};

TEST_F(RouteFileTest, OffersScreenPrinterAndDiskWithTheirDescriptions) {
  club.term.then([this] {
    EXPECT_EQ(text(3, 6, 38), "Send report to:  Screen, Printer, Disk");
    EXPECT_EQ(text(4, 8, 33), "Send Report to Screen for Viewing");
    EXPECT_EQ(text(6, 4, 7), "F1 Help");
    EXPECT_EQ(text(6, 37, 8), "ESC Quit");
    EXPECT_EQ(club.con.screen().at(Top + 2, Left + 22).attr, platform::palette::Active);
    EXPECT_EQ(app.GLO.HELPKEYWORD.str(), "ROUTE");
  });
  club.term.key(key::Right).then([this] {
    EXPECT_EQ(text(4, 8, 38), " Print the Report on the Printer      ");
  });
  club.term.key(key::Right).then([this] {
    EXPECT_EQ(text(4, 8, 38), "   Print the report to a file         ");
  });
  club.term.key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_FALSE(club.workFileExists());
}

TEST_F(RouteFileTest, ScreenShowsTheReportAndComesBackToTheMenu) {
  club.term.key(key::Enter).then([this] { EXPECT_EQ(club.row(1).substr(0, 7), "report "); });
  club.term.key(key::Esc).then([this] {
    EXPECT_EQ(text(3, 6, 15), "Send report to:");
    EXPECT_TRUE(club.workFileExists());
  });
  club.term.key(key::Esc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_FALSE(club.workFileExists());
}

TEST_F(RouteFileTest, TheWorkFileGoesByEveryRoadOut) {
  club.term.key(key::CtrlEsc);
  ROUTE_FILE(app, "VOR1234.TMP");
  EXPECT_FALSE(club.workFileExists());

  std::ofstream(club.dir / "VOR1234.TMP") << "report\r\n\f";
  club.term.key(key::Right);  // then the script runs out: the menu is left by an exception
  EXPECT_THROW(ROUTE_FILE(app, "VOR1234.TMP"), platform::ScriptExhausted);
  EXPECT_FALSE(club.workFileExists());
}

TEST(AskOk, AnswersYesOnlyWhenYesIsChosen) {
  struct Case {
    std::vector<int> keys;
    bool yes;
  };
  testsupport::TestClub club;
  for (const Case& c :
       {Case{{key::Enter}, true}, Case{{key::Right, key::Enter}, false}, Case{{'y'}, true},
        Case{{'N'}, false}, Case{{key::Esc}, false}, Case{{key::CtrlEsc}, false}}) {
    for (int k : c.keys) club.term.key(k);
    club.term.then(
        [&] { EXPECT_NE(club.row(11).find("Quit Printing Report"), std::string::npos); });
    EXPECT_EQ(ui::ASK_OK(club.con, "Quit Printing Report"), c.yes) << c.keys.size();
    EXPECT_EQ(club.row(11).find("Quit Printing Report"), std::string::npos);
  }
}

}  // namespace
}  // namespace reports

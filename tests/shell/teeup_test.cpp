#include "shell/teeup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "shell_fixture.h"
#include "support/faulty_vfs.h"
#include "support/outside.h"

namespace shell {
namespace {

namespace key = platform::key;

struct TeeupTest : shelltest::ShellTest {
  // The exit box stands at rows 8 to 18, columns 13 to 67.
  static bool exitBoxShown(const platform::Screen& s) {
    return s.text(10, 24, 25) == "You have selected to exit";
  }
};

TEST_F(TeeupTest, StartsWithOnlyTheHelpPageFileAndEndsOnYes) {
  std::vector<std::string> openOnTheBar;
  term.afterRead = [&] {
    if (term.keysRead() != 1) return;
    for (data::RecordFileBase* f : app.all()) {
      if (f->isOpen()) openOnTheBar.push_back(f->fileName());
    }
  };
  term.keys({key::Esc, key::Enter});
  EXPECT_EQ(TEEUP(app), 0);
  EXPECT_EQ(openOnTheBar, std::vector<std::string>{"LDC_HELP.dat"});
  EXPECT_TRUE(fileExists("LDC_HELP.dat"));
  for (const auto& entry : std::filesystem::directory_iterator(club.path)) {
    EXPECT_EQ(entry.path().filename(), "LDC_HELP.dat");
  }
  EXPECT_TRUE(std::regex_match(app.GLO.REPORTFILE.str(), std::regex("VOR[1-9][0-9]{3}\\.TMP")))
      << app.GLO.REPORTFILE.str();
  EXPECT_EQ(app.GLO.BOTTOMMARGIN, 2);
  EXPECT_EQ(app.GLO.BREAKFLAG, 0);
  EXPECT_FALSE(app.LDC_HELP.isOpen());
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(TeeupTest, ExitBoxShowsItsTextsAndNoOrEscGoesBackToTheBarWithTheBand) {
  std::vector<std::pair<std::string, std::string>> context;
  term.afterRead = [&] {
    context.emplace_back(app.GLO.HELPWINDOW.str(), app.GLO.HELPKEYWORD.str());
  };
  term.keys({key::Esc, key::Down, key::Enter, key::Esc, key::Esc, key::Esc, key::Enter});
  EXPECT_EQ(TEEUP(app), 0);

  const platform::Screen& box = term.atKey(1);
  ASSERT_TRUE(exitBoxShown(box));
  EXPECT_EQ(box.at(8, 13).ch, platform::cp437::FullBlock);
  EXPECT_EQ(box.at(18, 67).ch, platform::cp437::FullBlock);
  EXPECT_EQ(box.text(8, 15, 9), " Caution ");
  EXPECT_EQ(box.text(10, 50, 8), "TEEUP   ");
  EXPECT_EQ(box.text(11, 20, 41), "Are you certain that you want to do this?");
  EXPECT_EQ(box.text(14, 18, 45), "     Yes.  I'm ready to exit the program.    ");
  EXPECT_EQ(box.text(16, 18, 45), "         No.  I'm not finished yet.          ");
  EXPECT_EQ(box.at(14, 18).attr, platform::palette::Active);
  EXPECT_EQ(term.atKey(2).at(16, 18).attr, platform::palette::Active);  // after Down
  EXPECT_EQ(context.at(1), std::make_pair(std::string(), std::string("Global")));

  // "No": the bar again, band and key-help line in place.
  const platform::Screen& back = term.atKey(3);
  EXPECT_FALSE(exitBoxShown(back));
  EXPECT_EQ(back.text(3, 5, 13), " Handicapping");
  EXPECT_EQ(back.text(22, 1, 8), "F1=Help\xB3");
  EXPECT_EQ(back.text(25, 35, 12), "Version 1.00");
  for (int r = 22; r <= 25; ++r) EXPECT_EQ(back.at(r, 80).attr, platform::palette::Band) << r;

  EXPECT_TRUE(exitBoxShown(term.atKey(4)));
  EXPECT_FALSE(exitBoxShown(term.atKey(5)));  // Esc in the box: back to the bar
  EXPECT_TRUE(exitBoxShown(term.atKey(6)));
}

TEST_F(TeeupTest, TheExitBoxOpensOverTheMenuScreenWithTheBandAndItsLines) {
  term.keys({key::Esc, key::Enter});
  EXPECT_EQ(TEEUP(app), 0);
  const platform::Screen& bar = term.atKey(0);
  const platform::Screen& box = term.atKey(1);
  ASSERT_TRUE(exitBoxShown(box));
  ASSERT_EQ(bar.text(25, 35, 12), "Version 1.00");
  ASSERT_EQ(bar.text(22, 1, 8), "F1=Help\xB3");
  int differ = 0;
  for (int r = 1; r <= platform::Screen::Rows; ++r) {
    for (int c = 1; c <= platform::Screen::Cols; ++c) {
      const bool underBox = r >= 8 && r <= 18 && c >= 13 && c <= 67;
      if (!underBox && !(box.at(r, c) == bar.at(r, c))) ++differ;
    }
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(TeeupTest, InitVorRegistersTheFilesAndSetsTheGlobalHelpContext) {
  Session session;
  session.helpFile = "TEEUP.HLP";
  INIT_VOR(app, session);
  EXPECT_EQ(app.GLO.HELPWINDOW.str(), "(Global)");
  EXPECT_EQ(app.GLO.HELPKEYWORD.str(), "(Global)");
  EXPECT_TRUE(app.help);
  EXPECT_FALSE(app.GLO.REPORTFILE.blank());
  const std::string workFile = app.GLO.REPORTFILE.str();
  EXPECT_TRUE(fileExists(workFile)) << "made when its name is chosen, so no other copy draws it";
  data::FileScope files(app, "TEST");
  EXPECT_TRUE(files.check(app.LDC_HELP, "LDC_Help"));
  // The exit procedure is CKBREAK, which leaves PROGEXIT to close the files.
  runExitProcedures(session);
  EXPECT_EQ(app.GLO.BREAKFLAG, 1);
  EXPECT_FALSE(app.LDC_HELP.isOpen());
  EXPECT_FALSE(fileExists(workFile));
}

TEST_F(TeeupTest, TheStartRemovesWorkFilesNoRunningCopyHolds) {
  platform::WorkFile running;  // another copy's, while it runs
  ASSERT_TRUE(running.hold((club.path / "VOR3333.TMP").string()));
  for (const char* left : {"VOR1000.TMP", "VOR2222.TMP", "VOR9999.TMP"})
    std::ofstream(club.path / left) << std::string(1000, 'x');
  Session session;
  INIT_VOR(app, session);
  for (const char* left : {"VOR1000.TMP", "VOR2222.TMP", "VOR9999.TMP"})
    EXPECT_FALSE(fileExists(left)) << left;
  EXPECT_TRUE(running.holds((club.path / "VOR3333.TMP").string()));
  EXPECT_NE(app.GLO.REPORTFILE.str(), "VOR3333.TMP");
  runExitProcedures(session);
}

TEST_F(TeeupTest, ABreakEndsTheProgramThroughTheExitProcedures) {
  const struct {
    std::vector<int> keys;
    int breakFlag;
  } cases[] = {
      {{key::Break}, 1},            // on the bar: CKBREAK, then PROGEXIT
      {{'h', key::Break}, 1},       // in a pull-down
      {{key::Esc, key::Break}, 0},  // in the exit box: PROGEXIT only
  };
  for (const auto& c : cases) {
    shelltest::RecordingTerminal t;
    platform::Console console(t, clock);
    data::App a(console, club.path);
    for (int k : c.keys) t.key(k);
    EXPECT_EQ(TEEUP(a), 0);
    EXPECT_EQ(a.GLO.BREAKFLAG, c.breakFlag);
    EXPECT_FALSE(a.LDC_HELP.isOpen());
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      EXPECT_EQ(console.screen().text(r), std::string(80, ' ')) << r;
    }
  }
}

TEST_F(TeeupTest, AFileErrorShowsTheProgramStopBoxAndEndsAfterEscOrEnter) {
  for (int endKey : {key::Enter, key::Esc}) {
    {
      std::ofstream damaged(club.path / "LDC_HELP.dat", std::ios::binary | std::ios::trunc);
      damaged << "this is no record file at all, only some text in its place";
    }
    shelltest::RecordingTerminal t;
    platform::Console console(t, clock);
    data::App a(console, club.path);
    t.keys({'x', endKey});
    EXPECT_EQ(TEEUP(a), 1);
    EXPECT_EQ(t.beeps(), 1);  // only Esc or Enter end the box
    bool title = false, error = false, prompt = false;
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      const std::string row = t.atKey(0).text(r);
      title = title || row.find(" Program Stop ") != std::string::npos;
      error = error || row.find("File Error: LDC_Help: ") != std::string::npos;
      prompt =
          prompt || row.find("Press Esc to quit program, Enter to continue") != std::string::npos;
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(error);
    EXPECT_TRUE(prompt);
    EXPECT_EQ(console.screen().text(22), std::string(80, ' '));  // the band is closed
  }
}

// The help-page file kept busy by another program: at start-up and under F1
// the File In Use box comes up, and Cancel goes on with the program, to the
// exit box at start-up and back to the bar under F1.
TEST_F(TeeupTest, ABusyHelpPageFileIsGivenUpWithoutEndingTheProgram) {
  testsupport::FaultyVfsScope vfs;
  vfs.onWait({});
  ASSERT_TRUE(app.LDC_HELP.open(club.path, true));
  app.LDC_HELP.close();
  testsupport::Outside other(club / "LDC_HELP.dat");
  other.exec("BEGIN EXCLUSIVE");
  term.pause(1).key(key::Esc);                                     // 0: Cancel at start-up
  term.key(key::Down).then([&] { other.exec("COMMIT"); });         // 1: the exit box
  term.key(key::Enter);                                            // 2: No
  term.then([&] { other.exec("BEGIN EXCLUSIVE"); }).key(key::F1);  // 3: the bar
  term.pause(1).key(key::Esc);                                     // 4: Cancel under F1
  term.then([&] { other.exec("COMMIT"); }).key(key::Esc);          // 5: the bar
  term.key(key::Enter);                                            // 6: Yes
  EXPECT_EQ(TEEUP(app), 0);
  auto boxUp = [](const platform::Screen& s) {
    return s.text(8).find("-- File In Use --") != std::string::npos &&
           s.text(10).find("The LDC_HELP file is in use by") != std::string::npos;
  };
  EXPECT_TRUE(boxUp(term.atKey(0)));
  EXPECT_TRUE(exitBoxShown(term.atKey(1)));
  EXPECT_TRUE(boxUp(term.atKey(4)));
  EXPECT_FALSE(boxUp(term.atKey(5)));
  EXPECT_FALSE(exitBoxShown(term.atKey(5)));
  EXPECT_EQ(text(term.atKey(5), 3, 5, 13), " Handicapping");
  EXPECT_TRUE(exitBoxShown(term.atKey(6)));
  EXPECT_EQ(term.pending(), 0U);
}

}  // namespace
}  // namespace shell

#include "shell/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/filemgr.h"
#include "data/setup.h"
#include "shell/teeup.h"
#include "shell_fixture.h"

namespace shell {
namespace {

namespace key = platform::key;

TEST(HelpSection, FindsASectionByItsKeywordAndSharedHeaders) {
  const std::string file =
      "; notes\n[First]\none\r\ntwo\n\n[Second]\n[Third]\nthree\n; a note\n\n[Empty]\n";
  const struct {
    const char* keyword;
    std::optional<std::vector<std::string>> lines;
  } cases[] = {
      {"First", std::vector<std::string>{"one", "two"}},
      {"first", std::vector<std::string>{"one", "two"}},
      {"Second", std::vector<std::string>{"three"}},
      {"THIRD", std::vector<std::string>{"three"}},
      {"Empty", std::vector<std::string>{}},
      {"Fourth", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(helpSection(file, c.keyword), c.lines) << c.keyword;
}

TEST(DeliveredHelp, TheHelpFileExplainsEveryKeywordInLinesThatFitItsWindow) {
  for (const char* keyword : {"Global", "(Global)", "LogixSAAMenu", "PreLogixMenu", "LogixTable",
                              "LogixForm", "ROUTE", "PRNT_ERR", "VOR_Generic", "Internal"}) {
    const auto lines = helpSection(data::setup::helpFileText(), keyword);
    ASSERT_TRUE(lines) << keyword;
    EXPECT_FALSE(lines->empty()) << keyword;
    for (const std::string& l : *lines) EXPECT_LE(l.size(), 68u) << keyword << ": " << l;
  }
}

TEST(DeliveredHelp, PagesCoverEveryMenuChoiceAndTheAboutScreen) {
  std::set<std::pair<std::string, std::string>> keys;
  for (const data::setup::HelpPage& p : data::setup::deliveredHelpPages()) {
    EXPECT_TRUE(keys.emplace(p.procName, p.labelName).second) << p.procName << " " << p.labelName;
    EXPECT_LE(p.procName.size(), 12u);
    EXPECT_LE(p.labelName.size(), 18u);
    EXPECT_LE(p.lines[0].size(), 79u) << p.lines[0];
    EXPECT_LE(p.lines[1].size(), 79u) << p.lines[1];
    EXPECT_LE(p.lines[2].size(), 77u) << p.lines[2];
  }
  const struct {
    const char* menu;
    int choices;
  } menus[] = {{"MAINMENU", 4}, {"HMENUPD", 6}, {"RMENUPD", 2}, {"SMENUPD", 6}};
  for (const auto& m : menus) {
    for (int i = 1; i <= m.choices; ++i) {
      EXPECT_TRUE(keys.count({m.menu, "Choice" + std::to_string(i)})) << m.menu << " " << i;
    }
  }
  EXPECT_TRUE(keys.count({"ABOUT", "Field1"}));
}

struct HelpTest : shelltest::ShellTest {
  void writeHelpFile() {
    std::ofstream out(club.path / data::setup::HelpFileName, std::ios::binary);
    out << data::setup::helpFileText();
  }
  // The row of the screen on which `text` stands; 0 for none.
  static int rowOf(const platform::Screen& s, const std::string& text) {
    for (int r = 1; r <= platform::Screen::Rows; ++r) {
      if (s.text(r).find(text) != std::string::npos) return r;
    }
    return 0;
  }
};

TEST_F(HelpTest, AHelpPageIsWrittenSavedAndShownAgain) {
  writeHelpFile();
  term.keys({key::Right, key::F1, key::F2})
      .type("Reports of tagged players")
      .keys({key::Enter})
      .type("and courses")
      .keys({key::F2, key::Esc, key::F1, key::Esc, key::Esc, key::Enter});
  EXPECT_EQ(TEEUP(app), 0);

  const platform::Screen& none = term.atKey(2);
  EXPECT_EQ(none.text(16, 1, 24), " Help:  MAINMENU  Choice");
  EXPECT_EQ(rowOf(none, "There is no help page for this item yet."), 17);
  EXPECT_EQ(rowOf(term.atKey(3), "Help page editor:  MAINMENU  Choice2"), 15);

  const std::size_t saved = 3 + 25 + 1 + 11 + 1;  // the key after F2
  const platform::Screen& shown = term.atKey(saved);
  EXPECT_EQ(shown.text(17, 1, 25), "Reports of tagged players");
  EXPECT_EQ(shown.text(18, 1, 11), "and courses");
  EXPECT_EQ(shown.at(17, 1).attr, platform::attr(platform::Black, platform::Cyan));
  EXPECT_EQ(rowOf(shown, "F2=Edit this page"), 20);

  const platform::Screen& again = term.atKey(saved + 2);
  EXPECT_EQ(again.text(17, 1, 25), "Reports of tagged players");

  data::FileScope files(app, "TEST");
  ASSERT_TRUE(files.check(app.LDC_HELP, "LDC_Help"));
  app.LDH.PROCNAME = "MAINMENU";
  app.LDH.LABELNAME = "Choice2";
  ASSERT_TRUE(app.LDC_HELP.get(data::HelpRecord::K_HELP));
  EXPECT_EQ(app.LDH.LINE1.str(), "Reports of tagged players");
  EXPECT_EQ(app.LDH.LINE2.str(), "and courses");
  EXPECT_EQ(app.LDH.LINE3.str(), "");
  EXPECT_EQ(app.LDH.UPDATED.units(), clock.today());
  EXPECT_EQ(app.LDH.EXPORT, 1);
  EXPECT_EQ(app.LDC_HELP.records(), 1);
}

struct OpenHelpTest : HelpTest {
  OpenHelpTest() {
    writeHelpFile();
    data::C_FILMGR(app, 0, 0);
    app.GLO.HELPWINDOW = "HMENUPD";
    app.GLO.HELPKEYWORD = "LogixSAAMenu";
  }
  ~OpenHelpTest() override { app.filemgr.closeAll(); }

  void storePage(std::uint8_t fg, std::uint8_t bg, const std::string& line1) {
    data::FileScope files(app, "TEST");
    ASSERT_TRUE(files.check(app.LDC_HELP, "LDC_Help"));
    app.LDC_HELP.clear();
    app.LDH.PROCNAME = "HMENUPD";
    app.LDH.LABELNAME = "Choice3";
    app.LDH.COLORFG = fg;
    app.LDH.COLORBG = bg;
    app.LDH.LINE1 = line1;
    ASSERT_TRUE(app.LDC_HELP.add());
  }
  std::filesystem::path helpFile() const { return club.path / data::setup::HelpFileName; }
};

TEST_F(OpenHelpTest, APageShowsInItsOwnColours) {
  storePage(platform::Yellow, platform::Blue, "Players: the club's players.");
  term.keys({key::Esc});
  LOGIXHELP(app, "Choice3", helpFile());
  const platform::Screen& s = term.atKey(0);
  EXPECT_EQ(s.text(17, 1, 28), "Players: the club's players.");
  EXPECT_EQ(s.at(17, 1).attr, platform::attr(platform::Yellow, platform::Blue));
  EXPECT_EQ(s.at(16, 1).attr, platform::attr(platform::Blue, platform::Brown));
}

TEST_F(OpenHelpTest, ColoursThatWouldHideThePageGiveWayToTheDefault) {
  storePage(platform::Blue, platform::Blue, "Players: the club's players.");
  term.keys({key::Esc});
  LOGIXHELP(app, "Choice3", helpFile());
  EXPECT_EQ(term.atKey(0).at(17, 1).attr, platform::attr(platform::Black, platform::Cyan));
}

TEST_F(OpenHelpTest, EditingAPageRewritesItAndEscLeavesItAsItWas) {
  storePage(platform::Yellow, platform::Blue, "old text");
  term.keys({key::F2}).type("cancelled").keys({key::Esc});
  term.keys({key::F2}).type("new").keys({key::Enter, key::Enter, key::Enter, key::Esc});
  LOGIXHELP(app, "Choice3", helpFile());
  data::FileScope files(app, "TEST");
  ASSERT_TRUE(files.check(app.LDC_HELP, "LDC_Help"));
  EXPECT_EQ(app.LDC_HELP.records(), 1);
  app.LDH.PROCNAME = "HMENUPD";
  app.LDH.LABELNAME = "Choice3";
  ASSERT_TRUE(app.LDC_HELP.get(data::HelpRecord::K_HELP));
  EXPECT_EQ(app.LDH.LINE1.str(), "new");  // typing replaced the marked line
  EXPECT_EQ(app.LDH.COLORFG, platform::Yellow);
  EXPECT_EQ(app.LDH.EXPORT, 1);
  EXPECT_EQ(term.atKey(11).text(17, 1, 8), "old text");  // after the cancelled edit
}

TEST_F(OpenHelpTest, F1InTheHelpWindowShowsTheGeneralHelpOfTheKeyword) {
  term.keys({key::F1, key::PgDn, key::Esc, key::Esc});
  LOGIXHELP(app, "Choice1", helpFile());
  const platform::Screen& general = term.atKey(1);
  EXPECT_GT(rowOf(general, " Help: LogixSAAMenu "), 0);
  EXPECT_GT(rowOf(general, "The menu bar and its pull-down menus."), 0);
  EXPECT_GT(rowOf(term.atKey(2), "The clock and today's date"), 0);  // scrolled down
  EXPECT_EQ(rowOf(term.atKey(3), " Help: LogixSAAMenu "), 0);
}

TEST_F(OpenHelpTest, GeneralHelpOfAnUnknownKeywordIsTheGlobalHelp) {
  term.keys({key::Esc});
  generalHelp(app, "Nowhere", helpFile());
  EXPECT_GT(rowOf(term.atKey(0), " Help: Global "), 0);
}

TEST_F(OpenHelpTest, AMissingHelpFileIsSaid) {
  std::filesystem::remove(helpFile());
  term.keys({key::Esc});
  generalHelp(app, "LogixForm", helpFile());
  EXPECT_GT(rowOf(term.atKey(0), "The help file TEEUP.HLP cannot be read."), 0);
}

TEST_F(HelpTest, F1InTheExitBoxShowsTheGlobalHelp) {
  writeHelpFile();
  term.keys({key::Esc, key::F1, key::Esc, key::Enter});
  EXPECT_EQ(TEEUP(app), 0);
  EXPECT_GT(rowOf(term.atKey(2), " Help: Global "), 0);
}

}  // namespace
}  // namespace shell

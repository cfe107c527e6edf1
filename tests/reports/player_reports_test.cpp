// The handicap cards and the two player listings, byte for byte in the work
// file as it is bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reports/analysis.h"
#include "reports/handicap_cards.h"
#include "reports/player_lists.h"
#include "reports/player_run.h"
#include "reports/report_club.h"

namespace reports {
namespace {

namespace key = platform::key;

const char VLine = '\xB3';
const std::string Single(80, '\xC4');
const std::string Double(80, '\xCD');

// An 80-column line with texts placed at their columns.
struct Cols {
  std::string s = std::string(80, ' ');
  Cols& put(int col, const std::string& text) {
    s.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return *this;
  }
};

std::string lines(const std::vector<std::string>& ls) {
  std::string out;
  for (std::size_t i = 0; i < ls.size(); ++i) out += ls[i] + (i + 1 < ls.size() ? "\n\r" : "\r\n");
  return out;
}

std::string format(const char* fmt, auto... args) {
  char buf[200];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

struct PlayerReportsTest : ::testing::Test, test::ReportClub {
  // The run looks at the keyboard whenever it may, so that a key a test types
  // in the middle of a report is read at the next look.
  PlayerReportsTest() { app.keyCheckMs = 0; }
  void run(void (*print)(data::App&)) {
    answerRoutingWithEsc();
    print(app);
    EXPECT_TRUE(routed);
    EXPECT_FALSE(workFileExists());
    EXPECT_TRUE(app.GLO.TAGLIST.empty());
  }
};

// --- The summary listing ----------------------------------------------------

std::string summaryHeader() {
  return lines({std::string(29, ' ') + "Summary Player Listing", "",
                std::string(38, ' ') + "HCP Index",
                "Num  Player                          USGA  Trend  Home Phone    Work Phone",
                std::string(4, '\xC4') + " " + std::string(29, '\xC4') + "   " +
                    std::string(4, '\xC4') + "  " + std::string(5, '\xC4') + "  " +
                    std::string(12, '\xC4') + " " + std::string(13, '\xC4')});
}

std::string listingFooter(const std::string& rule, int productCol, int page) {
  return lines({rule, Cols()
                          .put(1, "12/22/26")
                          .put(productCol, "  Fairway Scorebook  ")
                          .put(72, "Page:")
                          .put(78, format("%3d", page))
                          .s}) +
         "\f";
}

std::string listingHeader() {
  return lines({"\a\x0F" + std::string(33, ' ') + "Player Listing",
                std::string(70, ' ') + "USGA/Trend",
                "Player                                                   Home Phone    Handicap",
                "Number          Player                                   Work Phone     Index",
                Double + "\a\x10"});
}

TEST_F(PlayerReportsTest, FiftyThreePlayersInTheSummaryListingTakeTwoPages) {
  addTagged(53);
  app.PLAYER.get(app.GLO.TAGLIST.entries()[1]);
  app.PLA.FIRSTNAME = "";
  app.PLA.HOMEPHONE = "(555)123-4567";
  app.PLA.WORKPHONE = "(555)765-4321";
  ASSERT_TRUE(app.PLAYER.put(app.PLAYER.pointer()));
  run(PLALST);

  auto detail = [](int n) {
    const std::string name = n == 2 ? "Player02" : format("Player%02d, Al", n);
    const char* home = n == 2 ? "(555)123-4567" : "";
    const char* work = n == 2 ? "(555)765-4321" : "";
    return format("%4d %-29s  -10.5   -9.8 %-13s %-13s", n, name.c_str(), home, work) + "\r\n";
  };
  std::string expected = "\r" + summaryHeader();
  for (int n = 1; n <= 52; ++n) expected += detail(n);
  expected += "\r" + listingFooter(Single, 31, 1);
  expected += summaryHeader() + detail(53) + "\r" + std::string(51, '\n');
  expected += listingFooter(Single, 31, 2);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(app.GLO.REPORTPAGES, 2);
}

TEST_F(PlayerReportsTest, NoPlayerTaggedGivesOneEmptyPage) {
  add({1, "Palmer", "Arnold"});
  struct Case {
    void (*report)(data::App&);
    std::string expected;
  };
  const std::string emptyBody = "\r" + std::string(52, '\n');
  const std::string cover =
      lines({std::string(80, '*'), "",
             "Greenside Software Co" + std::string(38, ' ') + "Player Handicap Cards", "",
             "     Handicap Cards should be updated at least monthly to accurately reflect",
             std::string(32, ' ') + "player performance", "",
             "     To distribute wallet-sized cards, cut along dotted line and fold in half", "",
             std::string(80, '*')}) +
      "\f";
  for (const Case& c :
       {Case{PLALST, "\r" + summaryHeader() + emptyBody + listingFooter(Single, 31, 1)},
        Case{PLAYRLST, "\r" + listingHeader() + emptyBody + listingFooter(Double, 30, 1)},
        Case{PLAHCARD, cover + "\r"}}) {
    run(c.report);
    EXPECT_EQ(bytes, c.expected);
    EXPECT_EQ(app.GLO.REPORTPAGES, 1);
  }
}

// --- The player listing -----------------------------------------------------

TEST_F(PlayerReportsTest, FourteenPlayersInThePlayerListingPutTheLastOnPageTwo) {
  const std::vector<data::RecNo> tagged = addTagged(14);
  app.PLAYER.get(tagged[0]);
  app.PLA.ADDRESS1 = "12 Fairway Lane";
  app.PLA.ADDRESS2 = "Apartment 4";
  app.PLA.CITY = "Springfield";
  app.PLA.STATE = "IL";
  app.PLA.ZIP = "62704-1234";
  app.PLA.HOMEPHONE = "(555)123-4567";
  app.PLA.WORKPHONE = "(555)765-4321";
  ASSERT_TRUE(app.PLAYER.put(tagged[0]));
  run(PLAYRLST);

  auto block = [](int n) {
    if (n == 1) {
      return lines({"   1  Player01, Al                                     (555)123-4567    -10.5",
                    "      12 Fairway Lane; Apartment 4                     (555)765-4321     -9.8",
                    "      Springfield    , IL 62704-1234", ""});
    }
    return lines(
        {format("%4d  %-29s%20s%-13s    -10.5", n, format("Player%02d, Al", n).c_str(), "", ""),
         format("      %-45s    %-13s     -9.8", "; ", ""),
         std::string(21, ' ') + "," + std::string(14, ' '), ""});
  };
  std::string expected = "\r" + listingHeader();
  for (int n = 1; n <= 13; ++n) expected += block(n);
  expected += "\r" + listingFooter(Double, 30, 1);
  expected += listingHeader() + block(14) + "\r" + std::string(48, '\n');
  expected += listingFooter(Double, 30, 2);
  EXPECT_EQ(bytes, expected);
}

// --- The handicap cards -----------------------------------------------------

struct CardOf {
  std::string name;
  int number;
  const char* index = "  0.0";
  const char* courseHcp = "  0";
  const char* trend = "  0.0";
  std::vector<std::string> scores = {};  // "ggt dddd" as they print, newest first
  bool reduced = false;
};

std::string card(const CardOf& c) {
  auto framed = [](Cols l) {
    l.put(1, std::string(1, VLine)).put(80, std::string(1, VLine));
    return l.s;
  };
  std::vector<std::string> ls = {"\xDA" + std::string(78, '\xC4') + "\xBF"};
  ls.push_back(framed(Cols().put(3, "Player:").put(11, c.name)));
  ls.push_back(framed(Cols()
                          .put(7, "ID:")
                          .put(11, format("%3d", c.number))
                          .put(48, "Prepared in Accordance with the")));
  ls.push_back(
      framed(Cols().put(5, "Date:").put(11, "12/22/26").put(49, "Rules and Regulations of the")));
  ls.push_back(framed(Cols()));
  ls.push_back(framed(Cols().put(3, "USGA Handicap Index:").put(25, c.index)));
  ls.push_back(framed(Cols()
                          .put(7, "Home Course HCP:")
                          .put(25, c.courseHcp)
                          .put(48, "United States Golf Association")));
  ls.push_back(framed(Cols().put(4, "League Trend Index:").put(25, c.trend)));
  ls.push_back(framed(Cols().put(61, "by")));
  ls.push_back(framed(Cols().put(4, "Last Twenty Scores & Differentials:")));
  ls.push_back(framed(
      Cols().put(3, "(Tournament Scores indicated by \"T\")").put(51, "Greenside Software Co")));
  for (int l = 0; l < 5; ++l) {
    Cols scores;
    for (int s = 0; s < 4; ++s) {
      const std::size_t i = static_cast<std::size_t>(l * 4 + s);
      scores.put(3 + 11 * s, i < c.scores.size() ? c.scores[i] : "  0   0.0");
    }
    ls.push_back(framed(scores));
  }
  ls.push_back(framed(Cols().put(3, c.reduced ? "*Note:Handicap Reduced by Tournament Play" : "")));
  ls.push_back("\xC0" + std::string(78, '\xC4') + "\xD9");
  ls.push_back(std::string(80, '-'));
  return lines(ls);
}

TEST_F(PlayerReportsTest, FourCardsFillPageOneAndStartPageTwoInTheOrderOfThePlayerFile) {
  const data::RecNo palmer = add({.number = 7,
                                  .last = "Palmer",
                                  .first = "Arnold",
                                  .index = -12.3,
                                  .trend = -11.0,
                                  .courseHcp = -14,
                                  .reduced = 1});
  const data::RecNo player = add({8, "Player", "Gary"});
  const data::RecNo nicklaus = add({.number = 9,
                                    .last = "Nicklaus",
                                    .first = "Jack",
                                    .index = 1.5,
                                    .trend = 0.4,
                                    .courseHcp = 2});
  const data::RecNo snead = add({10, "Snead", ""});
  // Newest first: a tournament round, a round, a round below the course rating.
  addPosted(7, {.differential = -1.5, .daysAgo = 3, .total = 70});
  addPosted(7, {.differential = 12.7, .daysAgo = 1, .tourney = true, .total = 85});
  addPosted(7, {.differential = 9.3, .daysAgo = 2, .total = 80});
  addPosted(9, {.differential = 0.4, .daysAgo = 1, .total = 72});
  app.GLO.TAGLIST = {snead, nicklaus, player, palmer};
  run(PLAHCARD);

  const std::string first = card(
      {"Arnold Palmer", 7, "-12.3", "-14", "-11.0", {" 85T 12.7", " 80   9.3", " 70  -1.5"}, true});
  const std::string second = card({"Gary Player", 8});
  const std::string third = card({"Jack Nicklaus", 9, "  1.5", "  2", "  0.4", {" 72   0.4"}});
  const std::string fourth = card({" Snead", 10});
  const std::size_t cover = bytes.find('\f') + 1;
  ASSERT_NE(cover, 0U);
  EXPECT_EQ(bytes.substr(cover),
            first + second + third + "\r\f" + fourth + "\r\r" + std::string(38, '\n') + "\f")
      << "the final carriage return, then the end of the last page";
  EXPECT_EQ(app.GLO.REPORTPAGES, 3) << "the cover and two pages of cards";
}

TEST_F(PlayerReportsTest, EscWhileTheCardsArePrintedRoutesNothingAndLeavesNoWorkFile) {
  addTagged(3);
  term.key(key::Esc);  // read as soon as the cover is written
  PLAHCARD(app);
  EXPECT_FALSE(workFileExists());
  EXPECT_TRUE(app.GLO.TAGLIST.empty());
  EXPECT_EQ(app.GLO.REPORTFILE.str(), "VOR1234.TMP");
}

TEST_F(PlayerReportsTest, EscTypedBetweenPlayersStopsTheRunBeforeTheNext) {
  addTagged(3);
  std::vector<std::string> printed;
  PlayerReport names;
  names.player = [&](ReportWriter& w) {
    printed.push_back(app.PLA.LASTNAME.str());
    w.block({app.PLA.LASTNAME.str()});
    if (printed.size() == 1) term.key(key::Esc);  // after the block has read what was typed
  };
  runPlayerReport(app, names);
  EXPECT_EQ(printed, std::vector<std::string>{"Player01"});
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_FALSE(workFileExists());
  EXPECT_TRUE(app.GLO.TAGLIST.empty());
}

TEST_F(PlayerReportsTest, ATaggedPlayerThatCannotBeReadIsLeftOut) {
  const std::vector<data::RecNo> tagged = addTagged(3);
  ASSERT_TRUE(app.PLAYER.del(tagged[1]));
  app.GLO.TAGLIST.add(999);
  run(PLALST);
  EXPECT_NE(bytes.find("Player01, Al"), std::string::npos);
  EXPECT_EQ(bytes.find("Player02"), std::string::npos);
  EXPECT_NE(bytes.find("Player03, Al"), std::string::npos);
  EXPECT_NE(bytes.find(summaryHeader() + "   1 "), std::string::npos);
  EXPECT_NE(bytes.find("\r\n   3 "), std::string::npos) << "the next line is player 3's";
}

// A four-digit player number takes the blank column beside the three
// positions of the layout, the one before them where there is one; a ZIP code
// without its extension prints without the hyphen.
TEST_F(PlayerReportsTest, FourDigitNumbersAndFiveDigitZipCodesPrintWhole) {
  const data::RecNo p = add({.number = 1234,
                             .last = "Oneill",
                             .first = "Pat",
                             .index = -12.3,
                             .city = "Shelby",
                             .state = "NC",
                             .zip = "28150-    "});
  struct Case {
    const char* what;
    void (*report)(data::App&);
    std::string line;
  };
  for (const Case& c : {
           Case{"summary listing", PLALST, "\r\n1234 Oneill, Pat  "},
           Case{"player listing", PLAYRLST, "\r\n1234  Oneill, Pat  "},
           Case{"player listing's city line", PLAYRLST, "\r      Shelby         , NC 28150     \n"},
           Case{"handicap card", PLAHCARD, "\xB3     ID:1234" + std::string(34, ' ') + "Prepared"},
           // Nothing stands before the number: the fourth digit takes the blank after it.
           Case{"course handicaps", PLAHR_CH,
                "\n\r1234Oneill, Pat" + std::string(19, ' ') + "-12.3"},
       }) {
    app.GLO.TAGLIST = {p};
    run(c.report);
    EXPECT_NE(bytes.find(c.line), std::string::npos) << c.what << ":\n" << report;
    EXPECT_EQ(bytes.find("###"), std::string::npos) << c.what;
    EXPECT_EQ(bytes.find("28150-"), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace reports

// The player report table in the real program under tmux: players tagged
// with the grey keys and the Selector, the summary listing copied to a disk
// file, the handicap cards viewed and searched on the screen and then copied
// to disk, and no work file left in the club.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "data/files.h"
#include "e2e/program.h"
#include "platform/date.h"
#include "support/files.h"
#include "support/outside.h"

namespace {

using e2e::PullDownKeys;

struct PlayerReportsEndToEnd : e2e::ProgramEndToEnd {
  // Printer A is the one the set-up gives a new club.
  void prepareClub() override {
    data::Files f(club);
    struct P {
      std::int16_t number;
      const char* last;
      const char* first;
      double index;
    };
    for (const P& p : {P{1, "Palmer", "Arnold", -12.3}, P{2, "Nicklaus", "Jack", -4.1},
                       P{3, "Player", "Gary", -7.7}}) {
      f.PLAYER.clear();
      f.PLA.NUMBER = p.number;
      f.PLA.LASTNAME = p.last;
      f.PLA.FIRSTNAME = p.first;
      f.PLA.NAME = std::string(p.last) + ", " + p.first;
      f.PLA.HCPINDEX = p.index;
      ASSERT_TRUE(f.PLAYER.add());
    }
    addRound(f, 1,
             {.date = platform::date::fromYmd(2026, 5, 1),
              .total = 85,
              .differential = 12.7,
              .tourney = true});
  }
};

TEST_F(PlayerReportsEndToEnd, TagsPlayersCopiesTheListingThenViewsSearchesAndCopiesTheCards) {
  term->type("rp");
  expect("Tag the Players for Reporting");
  expect("Nicklaus, Jack");
  term->keys({"KP+", "KP+"});  // Nicklaus and Palmer
  expect("\u263cPalmer, Arnold");
  term->keys({"M-F5"});
  expect("Send report to:");
  term->keys({"Right", "Right", "Enter"});  // Disk
  expect("File Name  :");
  term->type("roster.txt\r");
  expect("File will be created");
  term->keys({"Enter"});  // printer A
  expectGone("File Name  :");
  esc("Tag the Players for Reporting");
  expectGone("Send report to:");

  const std::string roster = testsupport::readFile(club / "roster.txt");
  EXPECT_NE(roster.find("Summary Player Listing"), std::string::npos);
  EXPECT_NE(roster.find("   2 Nicklaus, Jack                  -4.1"), std::string::npos);
  EXPECT_NE(roster.find("   1 Palmer, Arnold                 -12.3"), std::string::npos);
  EXPECT_EQ(roster.find("Player, Gary"), std::string::npos);
  // Through Text Only the copy is readable text: LF line ends, the page's
  // form feed on a line of its own.
  EXPECT_EQ(roster.substr(roster.size() - 2), "\f\n");
  EXPECT_EQ(roster.find('\r'), std::string::npos);

  term->type("pa");  // the Selector: Palmer, once typing has paused half a second
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  term->keys({"KP+"});
  expect("\u263cPalmer, Arnold");
  term->keys({"M-F3"});
  expect("Send report to:");
  term->keys({"Enter"});  // Screen
  expect("Player Handicap Cards");
  expect("Player: Arnold Palmer");
  expect("USGA Handicap Index:  -12.3");
  expect(" 85T 12.7    0   0.0");
  term->keys({"C-s"});
  expect("Search for:");
  term->type("tournament\r");
  term->keys({"Enter"});  // not case sensitive
  expect("Line: 21 ");    // the file's line: the cover's form feed ends none
  esc("Send report to:");
  term->keys({"Right", "Right", "Enter"});  // then to Disk
  expect("File Name  :");
  term->type("cards.txt\r");
  expect("File will be created");
  term->keys({"Enter"});
  expectGone("File Name  :");
  esc("Tag the Players for Reporting");
  expectGone("Send report to:");
  esc(PullDownKeys);

  const std::string text = testsupport::readFile(club / "cards.txt");
  EXPECT_NE(text.find("Player: Arnold Palmer"), std::string::npos);
  EXPECT_EQ(text.find("Jack Nicklaus"), std::string::npos);
  for (const auto& entry : std::filesystem::directory_iterator(club)) {
    EXPECT_FALSE(entry.path().extension() == ".TMP") << entry.path() << " left behind";
  }
}

// The club night: another program holds PLAYER.dat with BEGIN EXCLUSIVE.
// Reports, Player Reports waits for it, then asks: Cancel goes back to the
// menu, and Retry once the other program is done opens the table. The
// program never stops.
TEST_F(PlayerReportsEndToEnd, ALockedPlayerFileAsksRetryOrCancelAndNeverStops) {
  testsupport::Outside other(club / "PLAYER.dat");
  other.exec("BEGIN EXCLUSIVE");
  term->type("rp");
  expect("The PLAYER file is in use by");
  esc("Player Reports");
  expectGone("-- File In Use --");
  term->type("p");
  expect("The PLAYER file is in use by");
  other.exec("COMMIT");
  term->keys({"Enter"});
  expect("Tag the Players for Reporting");
  expect("Nicklaus, Jack");
  EXPECT_EQ(term->screen().find("Program Stop"), std::string::npos);
}

}  // namespace

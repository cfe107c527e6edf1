// The handicap picture of the real program on a terminal without colour:
// the counting rounds stand out by their glyph alone.
#include <string>

#include "data/files.h"
#include "e2e/program.h"
#include "platform/date.h"

namespace {

struct PictureEndToEnd : e2e::ProgramEndToEnd {
  void prepareClub() override {
    data::Files f(club);
    f.PLAYER.clear();
    f.PLA.NUMBER = 1;
    f.PLA.NAME = "Palmer, Arnold";
    f.PLA.SEX = "M";
    ASSERT_TRUE(f.PLAYER.add());
    // Six rounds: the lowest, 9.0 on May 3, is the one the index counts.
    int day = 1;
    for (double differential : {14.0, 12.0, 9.0, 15.0, 11.0, 13.0}) {
      addRound(f, 1,
               {.date = platform::date::fromYmd(2026, 5, day++),
                .total = 85,
                .differential = differential});
    }
  }
  std::string command() const override {
    return std::string("TERM=xterm-mono '") + FAIRWAY_TEEUP_BIN + "'";
  }
};

TEST_F(PictureEndToEnd, AltGShowsThePictureInGlyphsAndEscClosesIt) {
  term->type("hs");
  expect("Player Scoring");
  term->type("1\r");
  expect("USGA HCP Index:  -8.6");  // 9.0 x 0.96 = 8.64
  term->keys({"M-g"});
  expect("Handicap Picture");
  expect("Index = average of the best 1 of the last 6 differentials x 0.96 = 8.6");
  const std::string picture = term->screen();
  EXPECT_NE(picture.find("\u2588\u2588"), std::string::npos) << picture;  // the counting round
  EXPECT_NE(picture.find("\u2591\u2591"), std::string::npos) << picture;  // the others
  esc("Total Rounds Played:");
  expectGone("Handicap Picture");
  leaveScoreTable();
}

}  // namespace

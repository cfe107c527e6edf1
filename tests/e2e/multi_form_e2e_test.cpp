// The real program under tmux posting a round through the multi-page entry:
// Multi-Form Scoring, a player, the strokes on page one, drives, greens and
// putts hole by hole on page two, and the round in the table and the file.
#include <ctime>
#include <string>

#include "data/files.h"
#include "e2e/program.h"

namespace {

// Yesterday as the program shows dates (mm/dd/yy); the session runs on UTC.
std::string yesterday() {
  const std::time_t t = std::time(nullptr) - 24 * 60 * 60;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[9];
  std::strftime(text, sizeof text, "%m/%d/%y", &tm);
  return text;
}

struct MultiFormEndToEnd : e2e::ProgramEndToEnd {
  // A resort with one course (four par 3s, par 72) and a player, written
  // straight into the club's files.
  void prepareClub() override {
    data::Files files(club);
    files.RESORTS.clear();
    files.RES.NUMBER = 1;
    files.RES.NAME = "Pine Valley Club";
    ASSERT_TRUE(files.RESORTS.add());
    files.COURSES.clear();
    files.COU.RESORTNO = 1;
    files.COU.NUMBER = 1;
    files.COU.NAME = "North";
    files.COU.RATING = 70.0;
    files.COU.SLOPE = 130.0;
    const int pars[18] = {4, 4, 3, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5};
    for (int h = 1; h <= 18; ++h) files.COU.PAR(h) = static_cast<std::uint8_t>(pars[h - 1]);
    files.COU.TOTALPAR = 72;
    ASSERT_TRUE(files.COURSES.add());
    files.PLAYER.clear();
    files.PLA.NUMBER = 1;
    files.PLA.LASTNAME = "Hogan";
    files.PLA.FIRSTNAME = "Ben";
    files.PLA.NAME = "Hogan, Ben";
    files.PLA.SEX = "M";
    files.PLA.HCPINDEX = -12.3;
    ASSERT_TRUE(files.PLAYER.add());
  }
};

TEST_F(MultiFormEndToEnd, ARoundPostedThroughBothPagesIsListedAndStored) {
  term->type("hm");
  expect("Multi-Form");
  term->type("1\r");  // a player without rounds: the entry opens at once
  expect("Drives, GIR, Putts Stats");

  // Page one: the date, resort, course and 18 holes of 4; hole 18 brings
  // the menu back on page two.
  const std::string date = yesterday();
  std::string strokes = "\r" + date + "\r1\r1\r";
  for (int h = 1; h <= 18; ++h) strokes += "4\r";
  term->type(strokes);

  // Page two: hole 1 in the fairway and on the green, two putts a hole; the
  // last putts save the round.
  term->type("\r");
  expect("PAGE 2");
  std::string stats = "y\ry\r2\r";
  for (int h = 2; h <= 18; ++h) stats += "\r\r2\r";
  term->type(stats);

  // (72 - 70) x 113 / 130 = 1.7; 1 green of 18, 1 drive of 14.
  expect("  " + date + "  36  36    72   1.7   36   5.6   7.1 Pine Valley Club");
  expect("Total Rounds Played:              1");
  expect("USGA HCP Index:   0.0");  // one round: no index yet

  leaveScoreTable();

  data::Files files(club);
  ASSERT_TRUE(files.SCORES.open(club));
  files.SCORES.setFirst(data::ScoreRecord::DATEKEY);
  ASSERT_TRUE(files.SCORES.next());
  const data::ScoreRecord& s = files.SCO;
  EXPECT_EQ(s.FAIRWAY(1).str(), "Y");
  EXPECT_EQ(s.GIR(1).str(), "Y");
  EXPECT_EQ(s.PUTTS(18), 2);
  EXPECT_EQ(s.DIF, 1);
  EXPECT_EQ(s.TOTALGIR, 1);
  EXPECT_EQ(s.TOTALPUTTS, 36);
  EXPECT_DOUBLE_EQ(s.DIFPCT.value(), 7.1);
  EXPECT_DOUBLE_EQ(s.DIFFERENTIAL.value(), 1.7);
  EXPECT_EQ(s.PARS, 10);
  EXPECT_EQ(s.BOGEYS, 4);
  files.SCORES.close();
}

}  // namespace

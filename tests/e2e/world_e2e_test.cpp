// A club changes to the World Handicap System in the real program under
// tmux: the control record takes the rules, every player is recalculated,
// and a round with a blow-up hole is posted; the files then hold its adjusted
// gross, its World differential and the index they give.
#include <chrono>
#include <string>
#include <thread>

#include "data/files.h"
#include "e2e/program.h"
#include "platform/date.h"

namespace {

using e2e::PullDownKeys;

// Resort 1 with course 1, North: rated 70.0 at slope 113, par 72 of fours,
// stroke index h on hole h. Arnold Palmer has three rounds of 90 posted
// before the club's files knew the World rules: their World figures were
// never worked out.
struct WorldEndToEnd : e2e::ProgramEndToEnd {
  void prepareClub() override {
    data::Files f(club);
    startPineValley(f, "North", "White", 70.0, 113.0);
    if (HasFatalFailure()) return;
    for (int h = 1; h <= 18; ++h) {
      f.COU.PAR(h) = f.COU.PARS(h) = 4;
      f.COU.HCP(h) = static_cast<std::uint8_t>(h);
      f.COU.HCPHOLE(h) = static_cast<std::uint8_t>(h);
    }
    f.COU.TOTALPAR = 72;
    ASSERT_TRUE(f.COURSES.add());
    f.PLAYER.clear();
    f.PLA.NUMBER = 1;
    f.PLA.NAME = "Palmer, Arnold";
    f.PLA.LASTNAME = "Palmer";
    f.PLA.FIRSTNAME = "Arnold";
    f.PLA.SEX = "M";
    f.PLA.HOMERESORT = 1;
    f.PLA.HOMECOURSE = 1;
    ASSERT_TRUE(f.PLAYER.add());
    for (int day = 1; day <= 3; ++day) {
      addRound(f, 1,
               {.date = platform::date::fromYmd(2026, 12, day), .total = 90, .differential = 20.0});
    }
  }

  data::ScoreRecord storedRound(std::int32_t date) {
    data::Files f(club);
    f.SCO.PLAYERNO = 1;
    f.SCO.NEGDATE = -date;
    f.SCO.RESORTNO = 1;
    f.SCO.COURSENO = 1;
    EXPECT_TRUE(f.SCORES.get(data::ScoreRecord::DATEKEY));
    return f.SCO;
  }
  data::PlayerRecord storedPlayer() {
    data::Files f(club);
    f.PLA.NUMBER = 1;
    EXPECT_TRUE(f.PLAYER.get(data::PlayerRecord::NUMBERKEY));
    return f.PLA;
  }
};

TEST_F(WorldEndToEnd, TheClubSwitchesToTheWorldRulesAndPostsARoundWithABlowUpHole) {
  // Setup/Utilities, Control Record: the trend settings as they are, W.
  term->type("sc");
  expect("Fairway Scorebook Control Defaults");
  expect("Rules: C Classic USGA rules");
  term->type("\r\r\rW\r\r");
  expect("Recalculate every player now?");
  expect("Rules: W World Handicap System");
  term->type("y");
  expectGone("Fairway Scorebook Control Defaults");
  expect(PullDownKeys);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  term->keys({"Escape"});  // the pull-down closes
  expectGone("Playing Conditions");

  // The three rounds now count 20.0 each: 20.0 less 2.0. His course handicap
  // on North is 18.0 - 2.0 = 16, a stroke on stroke indexes 1 to 16.
  term->type("hs");
  expect("Player Scoring");
  term->type("1\r");
  expect("USGA HCP Index: -18.0");
  term->keys({"IC"});
  expect("Adding a new record");
  std::string card = "12/10/26\r1\r1\r10\r";  // hole 1, stroke index 1: at most 4 + 2 + 1
  for (int h = 2; h <= 18; ++h) card += "4\r";
  term->type(card);
  expect("Net Double Bogey Holes: 1");
  expect("Adjusted Gross:     75");
  term->type("\r\r\r");
  // 75 - 70.0 = 5.0, 13.0 below 18.0: 2.0 off each. The lowest of four,
  // 3.0, less 1.0.
  expect("USGA HCP Index:  -2.0");
  expect("Note: Exceptional Score Reduction");
  expect("12/10/26 ");
  leaveScoreTable();

  const data::ScoreRecord posted = storedRound(platform::date::fromYmd(2026, 12, 10));
  EXPECT_EQ(posted.TOTAL, 78) << "the strokes as typed";
  EXPECT_EQ(posted.SCORE(1), 10);
  EXPECT_EQ(posted.ADJGROSS, 75);
  EXPECT_EQ(posted.WHSDIFF.units(), 50);
  EXPECT_EQ(posted.DIFFERENTIAL.units(), 80) << "its classic differential beside it";
  EXPECT_EQ(posted.HCPINDEX.units(), -180);
  const data::ScoreRecord old = storedRound(platform::date::fromYmd(2026, 12, 1));
  EXPECT_EQ(old.ADJGROSS, 90) << "worked out by the change of rules";
  EXPECT_EQ(old.WHSDIFF.units(), 200);
  const data::PlayerRecord p = storedPlayer();
  EXPECT_EQ(p.HCPINDEX.units(), -20);
  EXPECT_EQ(p.COURSEHCP.units(), 0) << "2.0 - 2.0 on North";
}

}  // namespace

// The course handicap table, the slope calculator and the game analysis in
// the real program under tmux, each reached from its menu, on a club with a
// resort, a course and a player with two rounds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/files.h"
#include "e2e/program.h"
#include "platform/date.h"

namespace {

using e2e::PullDownKeys;

struct ToolsEndToEnd : e2e::ProgramEndToEnd {
  // Written before the program starts, which finds the files closed.
  void prepareClub() override {
    data::Files f(club);
    startPineValley(f, "Championship", "Blue", 71.5, 113.0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(f.COURSES.add());
    f.PLAYER.clear();
    f.PLA.NUMBER = 1;
    f.PLA.NAME = "Palmer, Arnold";
    ASSERT_TRUE(f.PLAYER.add());
    addRound(f, 1,
             {.date = platform::date::fromYmd(2026, 5, 1),
              .total = 85,
              .differential = 12.7,
              .firstHole = 4});
    addRound(f, 1,
             {.date = platform::date::fromYmd(2026, 5, 2),
              .total = 80,
              .differential = 9.3,
              .firstHole = 5});
  }
};

TEST_F(ToolsEndToEnd, CourseSlopingGivesTheTablesSlopeAndKeepsItForTheNextUse) {
  term->type("ss");
  expect("Temporary Slope Calculator");
  term->type("72.0\r6500\rm\r");
  expect("123.0");
  term->keys({"Enter"});  // "Press Enter to Continue"
  expectGone("Temporary Slope Calculator");
  term->type("s");
  expect("Temporary Slope Calculator");
  expect("Enter the Course Rating:  0.0");
  expect("123.0");
  esc(PullDownKeys);
}

TEST_F(ToolsEndToEnd, GameAnalysisShowsBothPagesOfAPlayersRounds) {
  term->type("ha");
  expect("Player Game Analysis");
  term->type("1\r");
  expect("Total Rounds Analyzed:   2");
  expect("Palmer, Arnold");
  expect(" 4.5");
  term->keys({"NPage"});
  expect("Scoring Summary Per Round:");
  expect("Best Round :   80    05/02/26  Pine Valley Golf Club,Championshi ");
  expect(" Best 18 Diff:   9.0");
  expect("Worst 18 Diff:  12.0");
  term->keys({"Enter"});
  expectGone("Scoring Summary Per Round:");
  esc(PullDownKeys);
}

TEST_F(ToolsEndToEnd, AltPInTheCourseTagTablePrintsTheCourseHandicapTable) {
  term->type("rc");
  expect("Course Report Selection Tag Table");
  term->type("1\r");
  expect("Championship");
  term->keys({"KP+"});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  term->keys({"M-p"});
  expect("Send report to:");
  term->keys({"Enter"});  // Screen
  expect("Course Handicap Table");
  expect("For: WOMEN");
  expect("Course: Championship               Tees: Blue        Slope: 113.0");
  expect("4.4 to   3.5          4             -18.5 to -19.4        -19");
  esc("Send report to:");
  esc("Tag the courses to print");
  expectGone("Send report to:");
  esc("Resort Number:");
  esc(PullDownKeys);
}

}  // namespace

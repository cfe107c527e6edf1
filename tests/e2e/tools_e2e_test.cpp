// The course handicap table, the slope calculator and the game analysis in
// the real program under tmux, each reached from its menu, on a club with a
// resort, a course and a player with two rounds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "data/club_dir.h"
#include "data/files.h"
#include "e2e/tmux.h"
#include "platform/date.h"

namespace {

using e2e::TmuxSession;

const std::string PullDownKeys = "Home End to select then Enter";

struct ToolsEndToEnd : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    club = parent.path / "club";
    const std::string setup =
        std::string("'") + FAIRWAY_SETUP_BIN + "' '" + club.string() + "' > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    fill();
    term = std::make_unique<TmuxSession>(
        std::string("'") + FAIRWAY_TEEUP_BIN + "'; echo \"teeup ended with $?\"; sleep 30", club);
    ASSERT_TRUE(term->waitFor("Version 1.00")) << term->screen();
  }

  // Written before the program starts, which finds the files closed.
  void fill() {
    data::Files f(club);
    f.RESORTS.clear();
    f.RES.NUMBER = 1;
    f.RES.NAME = "Pine Valley Golf Club";
    ASSERT_TRUE(f.RESORTS.add());
    f.COURSES.clear();
    f.COU.RESORTNO = 1;
    f.COU.NUMBER = 1;
    f.COU.NAME = "Championship";
    f.COU.TEE = "Blue";
    f.COU.SLOPE = 113.0;
    f.COU.RATING = 71.5;
    ASSERT_TRUE(f.COURSES.add());
    f.PLAYER.clear();
    f.PLA.NUMBER = 1;
    f.PLA.NAME = "Palmer, Arnold";
    ASSERT_TRUE(f.PLAYER.add());
    for (const auto& [day, total, differential] : {std::tuple{1, 85, 12.7}, {2, 80, 9.3}}) {
      f.SCORES.clear();
      f.SCO.PLAYERNO = 1;
      f.SCO.RESORTNO = 1;
      f.SCO.COURSENO = 1;
      f.SCO.DATE = platform::date::fromYmd(2026, 5, day);
      f.SCO.NEGDATE = -f.SCO.DATE;
      f.SCO.SCORE(1) = static_cast<std::uint8_t>(day == 1 ? 4 : 5);
      f.SCO.TOTAL = static_cast<std::uint8_t>(total);
      f.SCO.DIFFERENTIAL = differential;
      ASSERT_TRUE(f.SCORES.add());
    }
    for (data::RecordFileBase* file : f.all()) file->close();
  }

  void expect(const std::string& text) const {
    ASSERT_TRUE(term->waitFor(text)) << "no \"" << text << "\" on\n" << term->screen();
  }
  // Esc alone, then what it brings up: a key that follows it too closely
  // would make an Alt key of it.
  void esc(const std::string& then) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    term->keys({"Escape"});
    expect(then);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  void waitGone(const std::string& text) const {
    for (int i = 0; i < 100 && term->screen().find(text) != std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(term->screen().find(text), std::string::npos) << term->screen();
  }

  testing_data::ClubDir parent;
  std::filesystem::path club;
  std::unique_ptr<TmuxSession> term;
};

TEST_F(ToolsEndToEnd, CourseSlopingGivesTheTablesSlopeAndKeepsItForTheNextUse) {
  term->type("ss");
  expect("Temporary Slope Calculator");
  term->type("72.0\r6500\rm\r");
  expect("123.0");
  term->keys({"Enter"});  // "Press Enter to Continue"
  waitGone("Temporary Slope Calculator");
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
  waitGone("Scoring Summary Per Round:");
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
  expect("4.5 to   3.6          4             -18.5 to -19.4        -19");
  esc("Send report to:");
  esc("Tag the courses to print");
  waitGone("Send report to:");
  esc("Resort Number:");
  esc(PullDownKeys);
}

}  // namespace

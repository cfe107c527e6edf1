// The real program in a fresh club under tmux: the club made by
// build/teeup-setup and prepared by the test, then build/teeup started in
// it. The shell reports how the program ended and stays a while, so that the
// terminal can be read as the program left it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/club_dir.h"
#include "data/files.h"
#include "e2e/tmux.h"

namespace e2e {

// The key-help line of the menus.
inline const std::string PullDownKeys = "Home End to select then Enter";

struct ProgramEndToEnd : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    club = parent.path / "club";
    const std::string setup =
        std::string("'") + FAIRWAY_SETUP_BIN + "' '" + club.string() + "' > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    prepareClub();
    if (HasFatalFailure()) return;
    term =
        std::make_unique<TmuxSession>(command() + "; echo \"teeup ended with $?\"; sleep 30", club);
    ASSERT_TRUE(term->waitFor("Version 1.00")) << term->screen();
  }

  // What the test puts into the club before the program starts.
  virtual void prepareClub() {}

  // Resort 1, the Pine Valley Golf Club, and in the course buffer its course
  // 1 with this name, tee, rating and slope, for the test to complete and add.
  static void startPineValley(data::Files& f, const char* course, const char* tee, double rating,
                              double slope) {
    f.RESORTS.clear();
    f.RES.NUMBER = 1;
    f.RES.NAME = "Pine Valley Golf Club";
    ASSERT_TRUE(f.RESORTS.add());
    f.COURSES.clear();
    f.COU.RESORTNO = 1;
    f.COU.NUMBER = 1;
    f.COU.NAME = course;
    f.COU.TEE = tee;
    f.COU.RATING = rating;
    f.COU.SLOPE = slope;
  }

  // A round on resort 1, course 1 given by its total and differential; of
  // the holes only the first, when given.
  struct Round {
    std::int32_t date;
    std::uint8_t total;
    double differential;
    bool tourney = false;
    std::uint8_t firstHole = 0;
  };
  static void addRound(data::Files& f, std::int16_t player, const Round& r) {
    f.SCORES.clear();
    f.SCO.PLAYERNO = player;
    f.SCO.RESORTNO = 1;
    f.SCO.COURSENO = 1;
    f.SCO.DATE = r.date;
    f.SCO.NEGDATE = -r.date;
    f.SCO.SCORE(1) = r.firstHole;
    f.SCO.TOTAL = r.total;
    f.SCO.TOURNEY = r.tourney ? 1 : 0;
    f.SCO.DIFFERENTIAL = r.differential;
    ASSERT_TRUE(f.SCORES.add());
  }
  // The shell command that runs the program.
  virtual std::string command() const { return std::string("'") + FAIRWAY_TEEUP_BIN + "'"; }

  // Waits for a text, failing the test with the screen when it does not come.
  void expect(const std::string& text) const {
    ASSERT_TRUE(term->waitFor(text)) << "no \"" << text << "\" on\n" << term->screen();
  }
  // Waits until a text has gone from the screen.
  void expectGone(const std::string& text) const {
    for (int i = 0; i < 100 && term->screen().find(text) != std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(term->screen().find(text), std::string::npos) << term->screen();
  }
  // Esc alone, then what it brings up: a key that follows it too closely
  // would make an Alt key of it.
  void esc(const std::string& then) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    term->keys({"Escape"});
    expect(then);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Out of a score table's list through the exit box: the list, the player
  // number, the pull-down, the bar; the program ends.
  void leaveScoreTable() const {
    esc("Player Number:");
    esc(PullDownKeys);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    term->keys({"Escape"});  // the pull-down closes
    expectGone("Multi-Form Scoring");
    esc("You have selected to exit");
    term->keys({"Enter"});
    ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
  }

  testing_data::ClubDir parent;
  std::filesystem::path club;
  std::unique_ptr<TmuxSession> term;
};

}  // namespace e2e

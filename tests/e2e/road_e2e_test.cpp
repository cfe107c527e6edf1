// A new user's first evening with the real program under tmux: a resort, a
// course and two players entered from the keyboard, a player found again with
// the locator, five rounds posted hole by hole, and the handicap index that
// the rules give for them shown in the score table.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "data/club_dir.h"
#include "e2e/tmux.h"

namespace {

using e2e::TmuxSession;

// The key-help line of the menus.
const std::string PullDownKeys = "Home End to select then Enter";

struct RoadEndToEnd : ::testing::Test {
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    club = parent.path / "club";
    const std::string setup =
        std::string("'") + FAIRWAY_SETUP_BIN + "' '" + club.string() + "' > /dev/null";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    term = std::make_unique<TmuxSession>(
        std::string("'") + FAIRWAY_TEEUP_BIN + "'; echo \"teeup ended with $?\"; sleep 30", club);
    ASSERT_TRUE(term->waitFor("Version 1.00")) << term->screen();
  }

  // Waits for a text, failing the test with the screen when it does not come.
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

  testing_data::ClubDir parent;
  std::filesystem::path club;
  std::unique_ptr<TmuxSession> term;
};

TEST_F(RoadEndToEnd, ANewUserPostsFiveRoundsAndSeesTheIndexTheRulesGive) {
  // Handicapping, Resorts: the empty file opens the resort form at once.
  term->type("hr");
  expect("Adding a new record");
  term->type("Pine Valley Golf Club\rEast Atlantic Ave\r\rPine Valley\rNJ\r08021\r");
  term->keys({"F2"});
  expect("Esc=exit");
  expect("Pine Valley Golf Club");
  esc(PullDownKeys);

  // Courses: resort 1, whose empty list opens the course form.
  term->type("c1\r");
  expect("Enter/Update Course Specifics");
  std::string course = "Championship\r\r130\r71.5\r";
  for (int nine = 0; nine < 2; ++nine) {
    for (int h = 0; h < 9; ++h) course += "400\r";
    for (int h = 0; h < 9; ++h) course += "4\r";
    for (int h = 1; h <= 9; ++h) course += std::to_string(nine * 9 + h) + "\r";
  }
  term->type(course);
  expect("Championship              Champion   130.0  71.5   7200  72");
  term->keys({"F7"});
  expect("Esc=cancel");

  // Players: two of them, then the locator finds the first again.
  term->type("p");
  expect("Enter/Update Player Information");
  term->type("palmer, arnold\r\r\r\r\r\rM");  // the sex picks the index's maximum
  term->keys({"F2"});
  expect("Palmer, Arnold");
  term->keys({"IC"});
  expect("Adding a new record");
  term->type("nicklaus, jack");
  term->keys({"F2"});
  expect("Sex must be M or F");  // the save goes to the sex field
  term->type("M");
  term->keys({"F2"});
  expect("Nicklaus, Jack");
  term->type("pa");
  expect("Player: Palmer, Arnold");
  esc(PullDownKeys);

  // Scoring: player 1, five rounds of 80 to 88 strokes on the course.
  term->type("s");
  expect("Player Scoring");
  term->type("1\r");  // a player without rounds: the score form opens at once
  for (int round = 0; round < 5; ++round) {
    if (round > 0) term->keys({"IC"});
    expect("Adding a new record");
    const int fives = 8 + 2 * round;  // 80, 82, .. 88 on a par of 72
    std::string card = "12/0" + std::to_string(round + 1) + "/26\r1\r1\r";
    for (int h = 1; h <= 18; ++h) card += h <= fives ? "5\r" : "4\r";
    term->type(card + "\r\r\r");
    expect("12/0" + std::to_string(round + 1) + "/26 ");
  }
  // Differentials 7.4, 9.1, 10.9, 12.6, 14.3: the lowest times 0.96 is 7.104,
  // an index of 7.1, stored and shown negated.
  expect("Total Rounds Played:              5");
  expect("USGA HCP Index:  -7.1");

  // Out through the exit box: the list, the player number, the pull-down, the bar.
  esc("Player Number:");
  esc(PullDownKeys);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  term->keys({"Escape"});  // the pull-down closes
  for (int i = 0; i < 100 && term->screen().find("Multi-Form Scoring") != std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  esc("You have selected to exit");
  term->keys({"Enter"});
  ASSERT_TRUE(term->waitFor("teeup ended with 0")) << term->screen();
}

}  // namespace

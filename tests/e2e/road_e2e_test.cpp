// A new user's first evening with the real program under tmux: a resort, a
// course and two players entered from the keyboard, a player found again with
// the locator, five rounds posted hole by hole, and the handicap index that
// the rules give for them shown in the score table.
#include <string>

#include "e2e/program.h"

namespace {

using e2e::PullDownKeys;
using RoadEndToEnd = e2e::ProgramEndToEnd;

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

  leaveScoreTable();
}

}  // namespace

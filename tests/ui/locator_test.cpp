// The locators of the tables, typed in one burst: the highlighted record's
// later key fields must not decide where the table lands.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/keys.h"
#include "screens/lookups.h"
#include "screens/players.h"
#include "screens/resorts.h"
#include "support/test_club.h"

namespace ui {
namespace {

namespace key = platform::key;

struct LocatorTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  void addPlayer(std::int16_t number, const std::string& last, const std::string& first) {
    app.PLAYER.clear();
    app.PLA.NUMBER = number;
    app.PLA.LASTNAME = last;
    app.PLA.FIRSTNAME = first;
    app.PLA.NAME = last + ", " + first;
    ASSERT_TRUE(app.PLAYER.add());
  }
  // Types `word` at once on the top row, waits for the locator and picks the
  // record it lands on.
  void typeAndChoose(const std::string& word) {
    club.term.key(key::Home).type(word).pause(600).key(key::Enter);
  }
};

// The top row's first name (Zed) lies above every first name of the players
// the words name, and each of those has a namesake with a longer last name.
TEST_F(LocatorTest, ThePlayerTableFindsTheFirstPlayerOfTheNameTyped) {
  ASSERT_TRUE(app.PLAYER.open(club.dir));
  addPlayer(1, "Adams", "Zed");
  addPlayer(2, "Oliver", "Kim");
  addPlayer(3, "Okafor", "David");
  addPlayer(4, "Smithers", "Wayne");
  addPlayer(5, "Smith", "Anna");
  addPlayer(6, "Nash", "Ted");
  addPlayer(7, "Murray", "Ian");
  app.PLAYER.close();
  const struct {
    const char* typed;
    std::int16_t found;
  } cases[] = {{"okafor", 3}, {"smith", 5}, {"murray", 7}, {"SMITH", 5}};
  for (const auto& c : cases) {
    app.PLAYER.clear();
    app.GLO.ACTION = data::action::Lookup;
    typeAndChoose(c.typed);
    screens::PLATU(app);
    EXPECT_EQ(app.GLO.ACTION, data::action::Done) << c.typed;
    EXPECT_EQ(app.PLA.NUMBER, c.found) << c.typed;
    EXPECT_EQ(club.term.pending(), 0u) << c.typed;
  }
}

TEST_F(LocatorTest, ACharacterNoLocatorCanHoldBeepsAndTheLocatorStays) {
  ASSERT_TRUE(app.PLAYER.open(club.dir));
  addPlayer(1, "Adams", "Zed");
  addPlayer(2, "Okafor", "David");
  app.PLAYER.close();
  app.PLAYER.clear();
  app.GLO.ACTION = data::action::Lookup;
  club.term.type("oka").key(key::Foreign).type("f").pause(600).key(key::Enter);
  screens::PLATU(app);
  EXPECT_EQ(app.PLA.NUMBER, 2);
  EXPECT_EQ(club.term.beeps(), 1);
}

// Resorts are keyed by name, then city: the top row's city (Zurich) lies
// above the city of the first Pine Valley.
TEST_F(LocatorTest, BothResortTablesFindTheFirstResortOfTheNameTyped) {
  ASSERT_TRUE(app.RESORTS.open(club.dir));
  club.addResort(1, "Aspen Club", "Zurich");
  club.addResort(2, "Pine Valley West", "Austin");
  club.addResort(3, "Pine Valley", "Boston");
  club.addResort(4, "Pine Valley", "Austin");
  app.RESORTS.close();
  const struct {
    const char* table;
    std::optional<std::int16_t> (*lookup)(data::App&, std::int16_t);
  } tables[] = {{"RESTU", screens::lookupResort}, {"RESTUQK", screens::lookupResortQuick}};
  for (const auto& t : tables) {
    typeAndChoose("pine valley");
    EXPECT_EQ(t.lookup(app, 1), std::optional<std::int16_t>(4)) << t.table;
    EXPECT_EQ(club.term.pending(), 0u) << t.table;
  }
}

}  // namespace
}  // namespace ui

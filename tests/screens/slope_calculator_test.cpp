#include "screens/slope_calculator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/keys.h"
#include "platform/screen.h"
#include "support/test_club.h"
#include "ui/bind.h"

namespace screens {
namespace {

namespace key = platform::key;

// The calculator's frame starts at row 5, column 16 of the screen.
constexpr int Top = 5;
constexpr int Left = 16;

struct SloperTest : ::testing::Test {
  testsupport::TestClub club;
  data::App& app = club.app;

  const std::function<std::string(int, int, int)> text = club.windowText(Top, Left);
  std::string shownSlope() { return text(13, 24, 5); }
};

TEST_F(SloperTest, LooksTheSlopeUpWhenTheSexIsLeft) {
  struct Case {
    const char* rating;
    const char* yardage;
    const char* sex;
    const char* slope;  // as shown; "100.0" is the earlier figure, kept
  };
  const Case cases[] = {
      {"64.2", "5000", "M", " 90.0"},
      {"64.3", "5000", "M", " 93.0"},  // a limit opens the next column
      {"68.5", "5525", "M", "123.0"},
      {"68.5", "5526", "M", "122.0"},
      {"72.0", "6500", "M", "123.0"},
      {"72.0", "7200", "M", "111.0"},
      {"70.0", "6975", "M", " 99.0"},
      {"70.0", "6976", "M", " 98.0"},
      {"75.8", "6950", "M", "142.0"},
      {"75.9", "6950", "M", "100.0"},  // beyond every column
      {"72.0", "6500", "m", "123.0"},
      {"", "", "M", " 90.0"},  // rating and yardage 0: the first column of the first band
  };
  for (const Case& c : cases) {
    app.GLO.TEMPSLOPE = 100.0;
    club.term.type(c.rating).key(key::Enter).type(c.yardage).key(key::Enter);
    club.term.type(c.sex).key(key::Enter);
    club.term.then(
        [&] { EXPECT_EQ(shownSlope(), c.slope) << c.rating << " " << c.yardage << c.sex; });
    club.term.key(key::Enter);  // "Press Enter to Continue"
    SLOPER(app);
    EXPECT_EQ(platform::pictures::Slope.format(app.GLO.TEMPSLOPE), c.slope);
    EXPECT_EQ(club.term.pending(), 0U);
  }
}

TEST_F(SloperTest, ShowsItsTextsAndKeepsTheSexAndTheSlopeForTheNextUse) {
  club.term.type("70.5").key(key::Enter).type("6400").key(key::Enter).type("m").key(key::Enter);
  club.term.then([this] {
    EXPECT_EQ(text(2, 13, 26), "Temporary Slope Calculator");
    EXPECT_EQ(text(4, 12, 29), "Enter the Course Rating: 70.5");
    EXPECT_EQ(text(6, 11, 31), "Enter the Course Yardage:  6400");
    EXPECT_EQ(text(8, 7, 39), "Is the Player Male or Female:  M M or F");
    EXPECT_EQ(text(11, 13, 26), "Temporary Course Slope is:");
    EXPECT_EQ(shownSlope(), "115.0");
    EXPECT_EQ(text(15, 15, 23), "Press Enter to Continue");
    EXPECT_EQ(club.con.screen().at(Top + 15, Left + 49).ch, 0xBC);  // 16 x 50
  });
  club.term.key(key::Enter);
  SLOPER(app);

  // The next use starts with rating and yardage at 0 and keeps the rest.
  club.term.then([this] {
    EXPECT_EQ(text(4, 37, 4), " 0.0");
    EXPECT_EQ(text(6, 37, 5), "    0");
    EXPECT_EQ(text(8, 38, 1), "M");
    EXPECT_EQ(shownSlope(), "115.0");
  });
  club.term.key(key::Esc);
  SLOPER(app);
  EXPECT_EQ(club.term.pending(), 0U);
}

// The table is for men: with "F" the figure worked out before is no answer,
// so none is shown and the message says whose table it is; the figure is
// kept, and "M" shows it again. The next use opens as the last one left.
TEST_F(SloperTest, ForAWomanNoSlopeIsShownAndTheMessageSaysTheTableIsForMen) {
  const std::string menOnly = platform::centreOrCut("The slope table is for men only", 48);
  const std::string none(48, ' ');
  auto expectShown = [this](const char* slope, const std::string& message) {
    club.term.then([this, slope, message] {
      EXPECT_EQ(shownSlope(), slope);
      EXPECT_EQ(text(14, 2, 48), message);
    });
  };
  club.term.type("72.0").key(key::Enter).type("6500").key(key::Enter).type("M").key(key::Enter);
  expectShown("123.0", none);
  club.term.key(key::Up).type("F").key(key::Enter);
  expectShown("     ", menOnly);
  club.term.key(key::Up).type("M").key(key::Enter);
  expectShown("123.0", none);
  club.term.key(key::Up).type("F").key(key::Enter).key(key::Enter);
  SLOPER(app);
  EXPECT_EQ(platform::pictures::Slope.format(app.GLO.TEMPSLOPE), "123.0");

  expectShown("     ", menOnly);
  club.term.key(key::Esc);
  SLOPER(app);
  EXPECT_EQ(club.term.pending(), 0U);
}

TEST_F(SloperTest, AYardageOfFiveDigitsAndAnotherSexAreRefused) {
  club.term.key(key::Enter).type("10000").key(key::Enter);
  club.term.then([this] { EXPECT_EQ(club.con.screen().cursorRow(), Top + 5); });
  for (int i = 0; i < 5; ++i) club.term.key(key::Backspace);
  club.term.type("6400").key(key::Enter).type("x").key(key::F1).key(key::Esc);
  std::string item;
  app.help = [&item](const std::string& i) { item = i; };
  const int beeps = club.term.beeps();
  SLOPER(app);
  EXPECT_EQ(club.term.beeps() - beeps, 2);
  EXPECT_EQ(item, "Field3");
  EXPECT_EQ(app.GLO.HELPWINDOW.str(), "SLOPER");
  EXPECT_TRUE(app.GLO.SLOPESEX.blank());
}

}  // namespace
}  // namespace screens

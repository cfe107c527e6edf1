#include "ui/notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen.h"
#include "support/test_club.h"

namespace ui {
namespace {

struct Text {
  int row, col;
  std::string text;
};

struct Notice {
  const char* name;
  void (*show)(data::App&);
  int rows;
  std::vector<Text> texts;
};

const Notice notices[] = {
    {"DIFWINDW",
     DIFWINDW,
     15,
     {{3, 11, "Drives In Fairway"},
      {5, 3, "The total number of Drives hit"},
      {6, 3, "in the fairway should not exceed"},
      {7, 3, "the total number of holes played"},
      {8, 3, "less the number of par 3 holes."},
      {10, 3, "Drives hit in the fairway are"},
      {11, 3, "only counted on par fours and"},
      {12, 3, "par fives."}}},
    {"GIRWINDW",
     GIRWINDW,
     11,
     {{3, 10, "Greens In Regulation"},
      {5, 3, "The total number of Greens hit"},
      {6, 3, "in Regulation cannot exceed the"},
      {7, 3, "18 Greens played."}}},
    {"MEMSOSW",
     MEMSOSW,
     18,
     {{3, 11, "Slope Information"},
      {5, 3, "All courses must have both a"},
      {6, 3, "U.S.G.A. Course Rating and a"},
      {7, 3, "SLOPE Rating."},
      {9, 3, "For those courses that have not"},
      {10, 3, "yet been reviewed for a SLOPE"},
      {11, 3, "rating, the value of 113.0 should"},
      {12, 3, "be used. Handicaps calculated"},
      {13, 3, "using this procedure should be"},
      {14, 3, "rounded off and termed as"},
      {15, 7, "\"USGA Handicap Pre-Slope\""}}},
};

// Each is shown on the terminal and closed again at once: it reads no key
// (none is scripted), and the screen and the cursor are as they were.
TEST(Notices, EachIsShownWithItsTextsAndClosedAtOnce) {
  for (const Notice& n : notices) {
    testsupport::TestClub club;
    platform::Screen& screen = club.con.screen();
    screen.put(12, 40, "under", platform::palette::Desktop);
    screen.setCursor(21, 33);
    std::vector<platform::Screen> shown;
    club.term.onPresent([&](const platform::Screen& s) { shown.push_back(s); });
    EXPECT_NO_THROW(n.show(club.app)) << n.name << " waited for a key";
    ASSERT_EQ(shown.size(), 1U) << n.name;
    const platform::Screen& s = shown.front();
    // 37 columns wide and centred: from column 22, rows as the notice has.
    const int top = (platform::Screen::Rows - n.rows) / 2 + 1;
    EXPECT_EQ(s.at(top, 22).ch, 0xC9) << n.name;
    EXPECT_EQ(s.at(top, 58).ch, 0xBB) << n.name;
    EXPECT_EQ(s.at(top + n.rows - 1, 22).ch, 0xC8) << n.name;
    for (const Text& t : n.texts) {
      EXPECT_EQ(s.text(top + t.row - 1, 21 + t.col, static_cast<int>(t.text.size())), t.text)
          << n.name << " row " << t.row;
    }
    EXPECT_FALSE(s.cursorVisible()) << n.name << ": no cursor in the notice";
    EXPECT_EQ(screen.text(12, 40, 5), "under") << n.name << ": the screen is put back";
    EXPECT_TRUE(screen.cursorVisible()) << n.name;
    EXPECT_EQ(screen.cursorRow(), 21) << n.name;
    EXPECT_EQ(screen.cursorCol(), 33) << n.name;
  }
}

}  // namespace
}  // namespace ui

#include "screens/scores/hcp_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/keys.h"
#include "screens/scores/score_club.h"
#include "screens/scores/scoring.h"

namespace screens {
namespace {

namespace key = platform::key;

// Screen positions of the chart: slot s (0 = oldest) has its bar in columns
// 11 + 3s and 12 + 3s and its gap in 13 + 3s; the chart's lowest row is 16.
int barCol(int slot) {
  return 11 + 3 * slot;
}
constexpr int BottomRow = 16;
constexpr int MarkRow = 18;

struct PictureTest : ::testing::Test {
  test::ScoreClub club;
  data::App& app = club.app;
  platform::Screen table, picture, after;

  void SetUp() override {
    club.addPlayer(1, "Hogan", "Ben", 0);
    club.addResort(1, "Pine Valley Club");
    club.addCourse(1, 1, test::parsOf(4), 70.0, 113.0);
  }
  void snap(platform::Screen& into) {
    club.term.then([this, &into] { into = club.con.screen(); });
  }
  std::uint8_t ch(const platform::Screen& s, int row, int col) const { return s.at(row, col).ch; }
};

// Twenty-two rounds a week apart, oldest first; the two oldest (1.0) are
// beyond the twenty the index looks at. The ten lowest of the twenty drawn
// are slots 1, 3, 5, 7, 8, 10, 12, 14, 16, 18: slot 14 is the more recent of
// the two at 17.0. Slots 1 and 12 are tournament rounds good enough for a
// reduction. Each round was posted with an index 0.2 lower than the last,
// 16.0 at slot 0.
constexpr std::array<double, 20> kDrawn = {20.0, 8.0,  25.0, 14.0, 17.0, 11.0, 22.0,
                                           16.0, 13.0, 24.0, 15.0, 19.0, 7.0,  21.0,
                                           17.0, 23.0, 12.0, 26.0, 14.0, 20.0};
const std::set<int> kCounting = {1, 3, 5, 7, 8, 10, 12, 14, 16, 18};

TEST_F(PictureTest, DrawsTheLastTwentyRoundsWithTheCountingOnesAndTheWorking) {
  club.addRound(1, club.daysAgo(7 * 21), 75, 1.0);
  club.addRound(1, club.daysAgo(7 * 20), 75, 1.0);
  for (int s = 0; s < 20; ++s) {
    club.addRound(1, club.daysAgo(7 * (19 - s)), 90, kDrawn[static_cast<std::size_t>(s)],
                  s == 1 || s == 12, -(16.0 - 0.2 * s));
  }

  club.field("1");
  snap(table);
  club.term.key(key::alt('g'));
  snap(picture);
  club.term.key(key::Esc);
  snap(after);
  club.term.key(key::CtrlEsc);
  SCOTU(app);

  // Ten lowest: 129.0 / 10 x 0.96 = 12.1; the tournament rounds 7.0 and 8.0
  // bring it to 10.5.
  EXPECT_EQ(picture.text(3, 4, 30), "Player Number:   1  Hogan, Ben");
  EXPECT_EQ(picture.text(4, 4, 62),
            "USGA HCP Index: -10.5   Trend HCP Index:   0.0   Reduced: Yes ");
  for (int s = 0; s < 20; ++s) {
    const bool counts = kCounting.count(s) == 1;
    SCOPED_TRACE("slot " + std::to_string(s));
    EXPECT_EQ(ch(picture, BottomRow, barCol(s)), counts ? 219 : 176);
    EXPECT_EQ(ch(picture, BottomRow, barCol(s) + 1), counts ? 219 : 176);
    EXPECT_EQ(platform::fgOf(picture.at(BottomRow, barCol(s)).attr),
              counts ? platform::LightGreen : platform::LightGrey);
    EXPECT_EQ(ch(picture, MarkRow, barCol(s)), s == 1 || s == 12 ? 'T' : ' ');
  }
  // The scale runs from 6.0 in steps of 2.0: 26.0 is ten rows up, and the
  // index of 16.0 posted with slot 0 shows in its gap, five rows up.
  EXPECT_EQ(picture.text(BottomRow, 4, 6), "  6.0\xB4");
  EXPECT_EQ(ch(picture, BottomRow - 10, barCol(17)), 176);
  EXPECT_EQ(ch(picture, BottomRow - 11, barCol(17)), ' ');
  EXPECT_EQ(ch(picture, BottomRow - 5, barCol(0) + 2), 196);
  EXPECT_EQ(picture.text(BottomRow - 2, 72, 5), "\x11 now");
  EXPECT_EQ(picture.text(19, 11, 55),
            "The last 20 rounds, " + platform::date::format(club.daysAgo(7 * 19)) + " (left) to " +
                platform::date::format(club.daysAgo(0)) + " (right)");
  EXPECT_EQ(picture.text(21, 4, 73),
            "Index = average of the best 10 of the last 20 differentials x 0.96 = 12.1");
  EXPECT_EQ(picture.text(22, 4, 74),
            "Reduced: the tournament rounds of the last 365 days set the index to 10.5.");
  EXPECT_EQ(picture.text(25, 1, 17),
            "F1=Help\xB3"
            "Esc=Close");

  for (int r = 1; r <= platform::Screen::Rows; ++r) {
    for (int c = 1; c <= platform::Screen::Cols; ++c) {
      ASSERT_EQ(after.at(r, c), table.at(r, c)) << "row " << r << " column " << c;
    }
  }
}

TEST_F(PictureTest, FewerThanFiveRoundsGiveASentenceAndAltGWithoutAPlayerBeeps) {
  for (int i = 0; i < 4; ++i) club.addRound(1, club.daysAgo(i), 90, 20.0 - i, i == 0);

  club.term.key(key::alt('g'));
  club.field("1");
  club.term.key(key::Esc);  // from the list back to the player number
  club.term.key(key::alt('g'));
  snap(picture);
  club.term.key(key::Esc).key(key::Esc);
  SCOTU(app);

  EXPECT_EQ(club.term.beeps(), 1);
  EXPECT_EQ(picture.text(4, 4, 21), "USGA HCP Index:   0.0");
  EXPECT_EQ(picture.text(11, 4, 72),
            "4 rounds posted: the index needs at least 5, so there is no picture yet.");
  for (int r = 5; r <= 22; ++r) {
    if (r == 11) continue;
    EXPECT_EQ(picture.text(r, 3, 76), std::string(76, ' ')) << "row " << r;
  }
}

}  // namespace
}  // namespace screens

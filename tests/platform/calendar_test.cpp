#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/case_names.h"
#include "support/key_names.h"

namespace platform {
namespace {

using date::fromYmd;

class CalendarPopup : public testing::Test {
 protected:
  CalendarPopup() { clock.fixToday(fromYmd(2026, 12, 22)); }

  // Keeps the screen as it stands at every wait for a key in `screens`.
  void recordScreens() {
    con.setIdle([this] { screens.push_back(con.screen()); });
  }

  HeadlessBackend keys;
  Clock clock;
  Console con{keys, clock};
  std::vector<Screen> screens;
};

TEST_F(CalendarPopup, ShowsTodaysMonthAndReturnsTheHighlightedDay) {
  recordScreens();
  keys.key(key::Enter);
  EXPECT_EQ(calendarPopup(con, 0, 1, 1), fromYmd(2026, 12, 22));

  ASSERT_EQ(screens.size(), 1u);
  const Screen& s = screens[0];
  EXPECT_EQ(s.at(1, 1).ch, 201);  // framed
  EXPECT_EQ(s.text(2, 2, 26), "      December 2026       ");
  EXPECT_EQ(s.text(4, 5, 20), "Su Mo Tu We Th Fr Sa");
  // December 2026 begins on a Tuesday.
  EXPECT_EQ(s.text(5, 5, 20), "       1  2  3  4  5");
  EXPECT_EQ(s.text(8, 5, 20), "20 21 22 23 24 25 26");
  EXPECT_EQ(s.at(8, 11).attr, palette::Active);
  EXPECT_EQ(s.at(8, 12).attr, palette::Active);
  EXPECT_NE(s.at(8, 14).attr, palette::Active);
  EXPECT_NE(s.text(12, 2, 26).find("PgUp"), std::string::npos);
  EXPECT_NE(s.text(13, 2, 26).find("Esc"), std::string::npos);
}

struct MoveCase {
  int startYear, startMonth, startDay;
  std::vector<int> keys;
  int year, month, day;
};

class CalendarMoves : public CalendarPopup, public testing::WithParamInterface<MoveCase> {};

TEST_P(CalendarMoves, KeysMoveTheHighlightedDay) {
  const MoveCase& c = GetParam();
  for (int k : c.keys) keys.key(k);
  keys.key(key::Enter);
  EXPECT_EQ(calendarPopup(con, fromYmd(c.startYear, c.startMonth, c.startDay), 3, 10),
            fromYmd(c.year, c.month, c.day));
  EXPECT_EQ(keys.beeps(), 0);
}

std::string moveKeys(const MoveCase& c, const char* between) {
  std::string out;
  for (int k : c.keys) out += (out.empty() ? "" : between) + test::keyName(k);
  return out;
}

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.startMonth << '/' << c.startDay << '/' << c.startYear << ' ' << moveKeys(c, " ")
      << " -> " << c.month << '/' << c.day << '/' << c.year;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CalendarMoves,
    testing::Values(MoveCase{2026, 12, 22, {key::Right}, 2026, 12, 23},
                    MoveCase{2026, 12, 22, {key::Left, key::Left}, 2026, 12, 20},
                    MoveCase{2026, 12, 22, {key::Down}, 2026, 12, 29},
                    MoveCase{2026, 12, 29, {key::Down}, 2027, 1, 5},
                    MoveCase{2026, 12, 22, {key::Up}, 2026, 12, 15},
                    MoveCase{2026, 12, 22, {key::PgDn}, 2027, 1, 22},
                    MoveCase{2026, 12, 22, {key::PgUp, key::PgUp}, 2026, 10, 22},
                    MoveCase{2026, 1, 31, {key::PgDn}, 2026, 2, 28},
                    MoveCase{2026, 12, 22, {key::CtrlPgDn}, 2027, 12, 22},
                    MoveCase{2024, 2, 29, {key::CtrlPgUp}, 2023, 2, 28},
                    MoveCase{2026, 12, 22, {key::Home}, 2026, 12, 1},
                    MoveCase{2026, 2, 3, {key::End}, 2026, 2, 28},
                    MoveCase{2026, 3, 1, {key::Left}, 2026, 2, 28}),
    [](const auto& p) {
      const MoveCase& c = p.param;
      return std::to_string(c.startYear) + "_" + std::to_string(c.startMonth) + "_" +
             std::to_string(c.startDay) + "_" + test::caseName(moveKeys(c, "_"));
    });

TEST_F(CalendarPopup, TheHighlightFollowsTheMoves) {
  recordScreens();
  keys.keys({key::Right, key::PgDn, key::Enter});
  EXPECT_EQ(calendarPopup(con, 0, 1, 1), fromYmd(2027, 1, 23));
  ASSERT_EQ(screens.size(), 3u);
  // 12/23/2026, a Wednesday in the fourth week.
  EXPECT_EQ(screens[1].at(8, 14).attr, palette::Active);
  EXPECT_NE(screens[1].at(8, 11).attr, palette::Active);
  // 01/23/2027, a Saturday in the fourth week of January.
  EXPECT_EQ(screens[2].text(2, 2, 26), "       January 2027       ");
  EXPECT_EQ(screens[2].text(8, 23, 2), "23");
  EXPECT_EQ(screens[2].at(8, 23).attr, palette::Active);
}

TEST_F(CalendarPopup, CtrlEnterAlsoPlacesTheDay) {
  keys.keys({key::Right, key::F2});
  EXPECT_EQ(calendarPopup(con, 0, 1, 1), fromYmd(2026, 12, 23));
}

TEST_F(CalendarPopup, EscLeavesWithoutADayAndRestoresTheScreen) {
  con.screen().put(5, 5, "a form underneath", palette::Window);
  con.screen().setCursor(5, 9);
  const Screen before = con.screen();
  keys.keys({key::Right, key::PgDn, key::Esc});
  EXPECT_EQ(calendarPopup(con, 0, 2, 2), std::nullopt);
  for (int r = 1; r <= Screen::Rows; ++r) {
    for (int c = 1; c <= Screen::Cols; ++c)
      ASSERT_EQ(con.screen().at(r, c), before.at(r, c)) << r << "," << c;
  }
  EXPECT_TRUE(con.screen().cursorVisible());
  EXPECT_EQ(con.screen().cursorRow(), 5);
  EXPECT_EQ(con.screen().cursorCol(), 9);
}

TEST_F(CalendarPopup, F7CancelsToo) {
  keys.keys({key::F7});
  EXPECT_EQ(calendarPopup(con, 0, 1, 1), std::nullopt);
}

TEST_F(CalendarPopup, OtherKeysBeepAndChangeNothing) {
  keys.keys({'x', key::F5, key::Enter});
  EXPECT_EQ(calendarPopup(con, fromYmd(2026, 5, 5), 1, 1), fromYmd(2026, 5, 5));
  EXPECT_EQ(keys.beeps(), 2);
}

TEST_F(CalendarPopup, StaysOnTheScreenWhereverItIsPlaced) {
  recordScreens();
  keys.key(key::Enter);
  calendarPopup(con, 0, 24, 79);
  const Screen& s = screens.at(0);
  const int top = Screen::Rows - CalendarHeight + 1;
  const int left = Screen::Cols - CalendarWidth + 1;
  EXPECT_EQ(s.at(top, left).ch, 201);
  EXPECT_EQ(s.at(Screen::Rows, Screen::Cols).ch, 188);
}

TEST_F(CalendarPopup, AnUnusableStartDayOpensOnToday) {
  keys.key(key::Enter);
  EXPECT_EQ(calendarPopup(con, -5, 1, 1), fromYmd(2026, 12, 22));
}

TEST_F(CalendarPopup, MovesStopAtTheEndOfTheCalendar) {
  keys.keys({key::Right, key::CtrlPgDn, key::Enter});
  EXPECT_EQ(calendarPopup(con, fromYmd(9999, 12, 31), 1, 1), fromYmd(9999, 12, 31));
  EXPECT_EQ(keys.beeps(), 2);
}

}  // namespace
}  // namespace platform
